/*
 * Checks three unrelated helpers: FileHelpers::copyFile on real files in a temporary folder,
 * CartShortcuts::addOneUnit on a cart built with SalesFixture, and SceneShortcuts::closeScreen on
 * a TestEngine whose time the test moves forward by hand. Each test method creates its own folder,
 * cart or engine as a local object, so nothing is carried over between tests or data rows.
 */
#include "../sales/sales_test_support.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/test_engine.h"
#include "sales/line_insertion.h"
#include "sync/file_helpers.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// WriteOnly empties an existing file on opening, so afterwards it holds just the given content.
// Comparing the count with content.size() also catches a short write.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Gives a marker text when the file cannot be opened, so that a missing file is not taken for an
// empty one. The row "destination folder missing" expects this marker.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// The file copy, the one-unit addition to the cart and the scene shortcut.
class TestFileHelpers : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at separate locations, which keeps the run away from the
    // user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void copyReplacesTheWholeDestinationOrLeavesIt_data()
    {
        QTest::addColumn<QString>("source");        // relative to the folder; "" none
        QTest::addColumn<QByteArray>("sourceBytes");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QByteArray>("destinationAfter");

        // QByteArray("") is empty but not null, so an empty source file is written. The row
        // "missing source" uses QByteArray(), which is null, and then no source is created.
        QTest::newRow("empty file") << "a" << QByteArray("") << "b" << true << QByteArray("");
        // The file "old" holds "previous content", 16 bytes, before the copy. Writing the three
        // new bytes over it without cutting it short would leave "newvious content".
        QTest::newRow("longer destination replaced whole")
            << "a" << QByteArray("new") << "old" << true << QByteArray("new");
        // The length is given because the data begins with a NUL, where a plain C string would
        // already end. The CR LF must also arrive without any line-end conversion.
        QTest::newRow("binary content") << "a" << QByteArray("\x00\xff\r\n\x1a", 5) << "b" << true
                                        << QByteArray("\x00\xff\r\n\x1a", 5);
        QTest::newRow("missing source leaves the destination") << "missing" << QByteArray() << "old" << false
                                                               << QByteArray("previous content");
        QTest::newRow("destination folder missing") << "a" << QByteArray("x") << "no/such/b" << false
                                                    << QByteArray("<unreadable>");
    }
    void copyReplacesTheWholeDestinationOrLeavesIt()
    {
        QFETCH(QString, source);
        QFETCH(QByteArray, sourceBytes);
        QFETCH(QString, destination);
        QFETCH(bool, copied);
        QFETCH(QByteArray, destinationAfter);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("old")), "previous content"));
        if (!sourceBytes.isNull())
            QVERIFY(writeFile(dir.filePath(source), sourceBytes));

        QCOMPARE(FileHelpers::copyFile(dir.filePath(source), dir.filePath(destination)), copied);
        QCOMPARE(readFile(dir.filePath(destination)), destinationAfter);
    }

    // One more unit goes to the first line of the article; an article not in the cart gets a
    // new line priced like any other.
    void oneMoreUnit()
    {
        SalesTestSupport::SalesFixture f;
        f.addTaxGroup(QStringLiteral("G21"), 21, 0);
        f.addArticle(QStringLiteral("A1"), 10);
        f.addArticle(QStringLiteral("A2"), 4);
        // The index passed to addOneUnit counts in this list: 0 is A1, 1 is A2, and 2 lies past
        // its end.
        f.data.dbArticles.append(Article{});
        f.data.dbArticles.last().codic_article = QStringLiteral("A1");
        f.data.dbArticles.append(Article{});
        f.data.dbArticles.last().codic_article = QStringLiteral("A2");
        // The variants keep two separate A1 lines in the cart, with 2 units each, so the checks
        // can tell which of them received the extra unit.
        for (const QString &variant : {QStringLiteral("RED"), QStringLiteral("BLUE")}) {
            LineRequest request;
            request.num_producto = QStringLiteral("A1");
            request.Cantidad = 2;
            request.VARIANTE1 = variant;
            QVERIFY(insertLine(f.context, request));
        }

        // The RED line was added first and goes from 2 to 3 units, 3 x 10 = 30. The BLUE line must
        // stay at 2.
        CartShortcuts::addOneUnit(f.context, 0);
        QCOMPARE(f.data.dbLineas.size(), 2);
        PELLAMO_COMPARE_AMOUNT(f.data.dbLineas.at(0).Cantidad, 3);
        PELLAMO_COMPARE_AMOUNT(f.data.dbLineas.at(0).Importe, 30);
        PELLAMO_COMPARE_AMOUNT(f.data.dbLineas.at(1).Cantidad, 2);

        CartShortcuts::addOneUnit(f.context, 1);
        QCOMPARE(f.data.dbLineas.size(), 3);
        QCOMPARE(f.data.dbLineas.at(2).num_producto, QStringLiteral("A2"));
        PELLAMO_COMPARE_AMOUNT(f.data.dbLineas.at(2).Cantidad, 1);
        PELLAMO_COMPARE_AMOUNT(f.data.dbLineas.at(2).Importe, 4);
        // 30 for the RED line, 20 for the BLUE one and 4 for the new A2 line make 54, with no tax
        // in it.
        PELLAMO_COMPARE_AMOUNT(f.data.dbCabecera.base, 54);

        CartShortcuts::addOneUnit(f.context, 2); // past the list: nothing
        QCOMPARE(f.data.dbLineas.size(), 3);
        f.verifyCartInStep();
    }

    // Without a scene name the shortcut goes back, with the effect's 250 ms or at once.
    void closeScreenGoesBackByDefault_data()
    {
        QTest::addColumn<SceneEffect>("effect");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("arrivedAfterMs");
        QTest::newRow("back with a cross-fade") << SceneEffect::CrossFade << "" << 250;
        QTest::newRow("back at once") << SceneEffect::None << "" << 0;
        QTest::newRow("named scene") << SceneEffect::SlideLeft << "third" << 250;
    }
    void closeScreenGoesBackByDefault()
    {
        QFETCH(SceneEffect, effect);
        QFETCH(QString, target);
        QFETCH(int, arrivedAfterMs);
        TestEngine engine;
        for (const QString &name : {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")})
            engine.scenes().registerScene(name, [] { return std::make_unique<Scene>(); });
        // Going to first and then to second leaves a scene to go back to. Time is advanced after
        // each change so that it is finished before the next one is asked for.
        engine.scenes().gotoScene(QStringLiteral("first"), {SceneEffect::None, 0, {}});
        engine.advance(10);
        engine.scenes().gotoScene(QStringLiteral("second"), {SceneEffect::None, 0, {}});
        engine.advance(10);

        SceneShortcuts::closeScreen(engine.scenes(), effect, target);
        const QString expected = target.isEmpty() ? QStringLiteral("first") : target;
        // For 250 ms the clock moves to 200, where the change must still be running, and then by
        // 60 to 260, where it must be over. For 0 this step is left out and only the 60 ms pass.
        if (arrivedAfterMs > 0) {
            engine.advance(arrivedAfterMs - 50);
            QVERIFY(engine.scenes().isChanging());
        }
        engine.advance(60);
        QVERIFY(!engine.scenes().isChanging());
        QCOMPARE(engine.scenes().currentSceneName(), expected);
    }
};

QTEST_MAIN(TestFileHelpers)
#include "tst_file_helpers.moc"
