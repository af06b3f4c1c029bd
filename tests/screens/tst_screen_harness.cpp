// ctest-label: screen
// The harness itself: the shipped application at the four window sizes, its pictures with their
// index page, the stubs that stand for screens not built yet, a touch and the back key.
#include "modules/scene_params/catalogue_params.h"
#include "modules/scene_params/sale_params.h"

#include "screen_harness.h"

#include <QFile>

class TestScreenHarness : public QObject
{
    Q_OBJECT

private slots:
    void placeholderAtEverySize_data() { ScreenHarness::addWindowSizes(); }
    void placeholderAtEverySize()
    {
        QFETCH(QSize, window);
        ScreenHarness harness(window);

        QVERIFY(harness.open(SceneNames::splash));
        QVERIFY(!harness.stub(SceneNames::splash)); // the splash the app ships, no stub
        // The version is written out here, so this check fails as soon as the splash shows another
        // one.
        QVERIFY(harness.texts().contains(Lang::text(QStringLiteral("common_version")) + QStringLiteral(": 1.2.21")));
        QVERIFY(harness.saveScreen(SceneNames::splash));

        // This rebuilds the name saveScreen gives its file: the scene, then width x height, so a
        // 375 x 667 window ends in "-375x667.png".
        const QString picture =
            QStringLiteral("%1-%2x%3.png").arg(SceneNames::splash).arg(window.width()).arg(window.height());
        const QDir folder(ScreenPictures::folder());
        QImage saved(folder.filePath(picture));
        // A picture that is missing or cannot be read loads as a null image of size 0 x 0, so this
        // comparison catches that too.
        QCOMPARE(saved.size(), window);
        QFile index(folder.filePath(QStringLiteral("index.html")));
        QVERIFY(index.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(index.readAll()).contains(QStringLiteral("src=\"%1\"").arg(picture)));
    }

    void theApplicationRegistersTheKitAndTheLanguageSelector_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("selection overlay") << SceneNames::selection;
        QTest::newRow("text entry overlay") << SceneNames::textEntry;
        QTest::newRow("language selector") << SceneNames::languageSelector;
    }
    void theApplicationRegistersTheKitAndTheLanguageSelector()
    {
        QFETCH(QString, name);
        ScreenHarness harness(QSize(375, 667));
        QVERIFY(harness.open(SceneNames::home));
        // The same parameter goes to all three overlays, which keeps the test to one body.
        QVERIFY(harness.openOverlay(name, {{QStringLiteral("tipo"), QStringLiteral("short")}}));
        QCOMPARE(harness.scenes().overlayName(), name);
        // stub() returning null shows that the application's own overlay opened and no stub took
        // its place.
        QVERIFY(!harness.stub(name));
    }

    void anUnbuiltSceneRecordsItsParams()
    {
        ScreenHarness harness(QSize(375, 667));
        const CatalogueParams search{QStringLiteral("buscar"), QStringLiteral("aceite"), {}, false, {}};
        harness.standInFor({SceneNames::imageViewer}); // built now: a stand-in records in its place
        QVERIFY(harness.open(SceneNames::imageViewer, search.toParams()));
        StubScene *sheet = harness.stub(SceneNames::imageViewer);
        QVERIFY(sheet);
        QCOMPARE(sheet->openings.size(), 1);
        // The parameters make the full round trip, from struct to generic parameters and back, so
        // a field dropped in either direction breaks the equality.
        QCOMPARE(CatalogueParams::fromParams(sheet->openings.first()), search);

        SaleParams sale;
        sale.codi = QStringLiteral("ART1");
        sale.preu = 24.5;
        harness.standInFor({SceneNames::delivery}); // built now: a stand-in records in its place
        QVERIFY(harness.openOverlay(SceneNames::delivery, sale.toParams()));
        StubScene *popup = harness.stub(SceneNames::delivery);
        QVERIFY(popup);
        // value(0) yields empty parameters if nothing was recorded, so the comparison fails
        // instead of reading past the end.
        QCOMPARE(SaleParams::fromParams(popup->openings.value(0)), sale);
    }

    void aTouchReachesTheSceneAndBackLeavesIt()
    {
        ScreenHarness harness(QSize(375, 667));
        harness.standInFor({SceneNames::commercialDocuments});
        QVERIFY(harness.open(SceneNames::home));
        QVERIFY(harness.open(SceneNames::commercialDocuments));
        StubScene *documents = harness.stub(SceneNames::commercialDocuments);
        QVERIFY(documents);

        harness.tap(harness.stage().contentCenter());
        QCOMPARE(documents->taps, 1);

        // From the commercial documents the back key goes home and discards them.
        QVERIFY(harness.pressBack());
        // The change of scene has to finish before the current name is read.
        harness.settle();
        QCOMPARE(harness.scenes().currentSceneName(), SceneNames::home);
        // The scene must be gone from the list of open scenes, not merely covered by home.
        QVERIFY(!harness.scenes().sceneNames().contains(SceneNames::commercialDocuments));
    }
};

QTEST_MAIN(TestScreenHarness)
#include "tst_screen_harness.moc"
