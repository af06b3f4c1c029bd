// ctest-env: ASAN_OPTIONS=new_delete_type_mismatch=0
// Closing the stage's window ends the app's event loop, whatever else is open: a web page
// shown on the stage, or another top-level window left visible.
#include "engine/core/error_hook.h"
#include "engine/core/stage.h"
#include "engine/core/stage_view.h"
#include "engine/testing/test_engine.h"
#include "engine/widgets/web_view_object.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestWindowClosing : public QObject
{
    Q_OBJECT

private:
    static constexpr int webTimeout = 60000; // the web engine starts slowly under the sanitizer
    static constexpr int stuck = 99;

    // Closes the stage's window from inside the event loop; the loop's exit code, or `stuck`
    // when it was still running some seconds later.
    static int closeAndRun(StageView &view)
    {
        QTimer::singleShot(50, &view, [&view] { view.close(); });
        QTimer stuckTimer;
        stuckTimer.setSingleShot(true);
        QObject::connect(&stuckTimer, &QTimer::timeout, [] { QCoreApplication::exit(stuck); });
        stuckTimer.start(10000);
        return QCoreApplication::exec();
    }

private Q_SLOTS:
    void closingTheWindowEndsTheApp_data()
    {
        QTest::addColumn<bool>("pageShown");   // a web page on the stage as the window closes
        QTest::addColumn<bool>("otherWindow"); // another top-level window still visible
        QTest::newRow("a web page on the stage") << true << false;
        QTest::newRow("another window left open") << false << true;
        QTest::newRow("both") << true << true;
    }
    void closingTheWindowEndsTheApp()
    {
        QFETCH(bool, pageShown);
        QFETCH(bool, otherWindow);
        TestEngine engine;
        engine.stage().view().show();
        QTemporaryDir pages;
        std::unique_ptr<WebViewObject> web;
        if (pageShown) {
            QFile page(pages.filePath(QStringLiteral("card.html")));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write("<html><body>card</body></html>");
            page.close();
            bool loaded = false;
            web = std::make_unique<WebViewObject>(engine.stage(), engine.errors(), QRectF(0, 45, 320, 435));
            web->setUrlListener([&loaded](const UrlEvent &event) {
                loaded = loaded || event.kind == UrlEventKind::Loaded;
                return true;
            });
            QVERIFY(web->requestFile(QStringLiteral("card.html"), pages.path()));
            QTRY_VERIFY_WITH_TIMEOUT(loaded, webTimeout);
        }
        QWidget other;
        if (otherWindow)
            other.show();

        QCOMPARE(closeAndRun(engine.stage().view()), 0);
        QVERIFY(!engine.stage().view().isVisible());
    }
};

QTEST_MAIN(TestWindowClosing)
#include "tst_window_closing.moc"
