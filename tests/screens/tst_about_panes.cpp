// ctest-label: screen
// The two-pane information scene `about`: its rows, the right pane's page or data times, the
// policies question with its fixed texts on back, the support gesture and a resize.
#include "engine/testing/recording_opener.h"
#include "screens/home/about_panes_scene.h"

#include "screen_harness.h"

namespace {

// Opens the scene named SceneNames::about, whose class is AboutPanesScene. The name
// SceneNames::aboutPanes belongs to the accordion scene, so the two are easily mixed up.
struct PanesDevice
{
    ScreenHarness harness;

    explicit PanesDevice(QSize window = QSize(375, 667))
        : harness(window)
    {
        harness.standInFor({SceneNames::home, SceneNames::splash});
        harness.firstRun();
        // Gives the settings row, which other platforms lack; a test for another platform changes
        // it before open().
        state().platform = QStringLiteral("ios");
    }
    AppState &state() const { return harness.app().app().state(); }
    bool open() const { return harness.open(SceneNames::about); }
    AboutPanesScene *scene() const
    {
        return dynamic_cast<AboutPanesScene *>(harness.scenes().scene(SceneNames::about));
    }
    // Rows are found by their exact shown text, not by an id, so a changed wording has to be
    // changed in these tests too.
    void tapRow(const QString &text) const
    {
        harness.tap(scene()->rowRect(int(scene()->rowTexts().indexOf(text))).center());
    }
    QString page() const { return scene()->pageView() ? scene()->pageAddress().toString() : QString(); }
    void tapBack() const
    {
        // The button is found by geometry: the centre of a square as high as the bar, in the top
        // left corner of the safe area. A bar 50 high is tapped 25 to the right of that corner and
        // 25 below it.
        const QRectF safe = harness.stage().safeArea();
        harness.tap(QPointF(safe.left() + state().barHeight / 2.0, safe.top() + state().barHeight / 2.0));
    }
};

} // namespace

class TestAboutPanes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsAndTheFirstPage_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("rows");
        // The table is filled before any device exists, so the company's name comes from a fresh
        // AppState. It matches only while the fixture leaves the default name alone.
        const QString title = QStringLiteral("Acerca de ") + AppState().settings.nomEmpresa;
        QTest::newRow("ios, no location")
            << "ios"
            << "" << QStringList{title, "Información", "Términos y condiciones", "Datos", "Configuración iOS"};
        QTest::newRow("android with a location")
            << "android"
            << "http://127.0.0.1:9/mapa"
            << QStringList{title, "Información", "Términos y condiciones", "Datos", "Localización"};
        // The desktop has no settings page of the app to open: no row that leads nowhere.
        QTest::newRow("linux desktop")
            << "linux"
            << "" << QStringList{title, "Información", "Términos y condiciones", "Datos"};
    }
    void rowsAndTheFirstPage()
    {
        QFETCH(QString, platform);
        QFETCH(QString, location);
        QFETCH(QStringList, rows);
        PanesDevice device;
        device.state().platform = platform;
        device.state().settings.ubicacion = location;
        QVERIFY(device.open());
        QCOMPARE(device.scene()->rowTexts(), rows);
        // The right pane is never left blank on opening: the information page is there before any
        // tap.
        QVERIFY(device.page().endsWith(QLatin1String("images/informacion.html")));
        QVERIFY(device.harness.texts().contains(QStringLiteral("Pellamo ") + device.state().settings.appversion));
    }

    void rowsFillTheRightPane()
    {
        // The right pane holds either the times or a page, so each change checks that the one
        // before has gone.
        PanesDevice device;
        QVERIFY(device.open());
        device.tapRow(QStringLiteral("Datos"));
        QVERIFY(device.scene()->showsTimes());
        QVERIFY(device.page().isEmpty());
        QVERIFY(device.harness.texts().contains(QStringLiteral("Última actualización")));
        QVERIFY(device.harness.texts().contains(QStringLiteral("Última comprobación")));
        device.tapRow(QStringLiteral("Términos y condiciones"));
        QVERIFY(!device.scene()->showsTimes());
        QVERIFY(device.page().endsWith(QLatin1String("images/terminos.html")));
        device.tapRow(QStringLiteral("Configuración iOS"));
        QCOMPARE(device.harness.engine().recordingOpener().opened, (QList<QUrl>{QUrl("app-settings:")}));
        // Opening the device's settings is not a choice for the pane: the terms shown before the
        // tap stay.
        QVERIFY(device.page().endsWith(QLatin1String("images/terminos.html")));
    }

    void backAsksWithItsOwnTextsThenGoesHomeAtOnce()
    {
        PanesDevice device;
        device.state().settings.identification = true; // never the splash from here
        QVERIFY(device.open());
        device.tapBack();
        QCOMPARE(device.harness.alerts().shown().size(), 1);
        const Alert question = device.harness.alerts().shown().first();
        QCOMPARE(question.title, QStringLiteral("Políticas"));
        // Literal texts and not keys of the language files, since this scene words the question
        // itself. Index 0 is LEER and index 1 is SI.
        QCOMPARE(question.buttons, (QStringList{"LEER", "SI"}));
        QVERIFY(device.harness.alerts().answer(0));
        device.harness.settle();
        QCOMPARE(device.harness.scenes().currentSceneName(), SceneNames::about);
        // After LEER the scene is still up and nothing is accepted, so a second back asks again
        // and can be answered with SI.
        device.tapBack();
        QVERIFY(device.harness.alerts().answer(1));
        // No time is advanced by hand here, unlike in the accordion's test, which has to wait out
        // AboutScene::leaveDelayMs.
        device.harness.settle();
        // The same marker as the accordion scene's, so accepting in one of them counts for both.
        QVERIFY(PoliciesMarker::accepted(device.harness.engine().directories()));
        QCOMPARE(device.harness.scenes().currentSceneName(), SceneNames::home);
    }

    void supportGestureOnTheTitleRow()
    {
        PanesDevice device;
        QVERIFY(device.open());
        // At 300 ms apart, two neighbouring taps differ by at most one on a whole-second clock, so
        // the series holds wherever in a second it starts.
        for (int tap = 0; tap < 5; ++tap) {
            device.harness.advance(300);
            device.tapRow(device.scene()->rowTexts().first());
        }
        QCOMPARE(device.harness.quitRequests(), 1);
        QVERIFY(QFileInfo::exists(device.harness.engine().directories().filePath(Directories::Base::Caches,
                                                                                 QStringLiteral("easterEgg.txt"))));
    }

    // A resize puts the right pane back to its first page, even from the data times. The accordion
    // scene differs: it keeps its open section.
    void resizeShowsTheInformationAgain()
    {
        PanesDevice device;
        QVERIFY(device.open());
        device.tapRow(QStringLiteral("Datos"));
        device.harness.stage().resizeWindow(QSize(667, 375));
        device.harness.settle();
        QVERIFY(!device.scene()->showsTimes());
        QVERIFY(device.page().endsWith(QLatin1String("images/informacion.html")));
    }

    void pictures_data() { ScreenHarness::addWindowSizes(); }
    void pictures()
    {
        QFETCH(QSize, window);
        PanesDevice device(window);
        QVERIFY(device.open());
        // The picture is taken with the times in the right pane, which need no page to be loaded.
        device.tapRow(QStringLiteral("Datos"));
        QVERIFY(device.harness.saveScreen(SceneNames::about));
    }
};

QTEST_MAIN(TestAboutPanes)
#include "tst_about_panes.moc"
