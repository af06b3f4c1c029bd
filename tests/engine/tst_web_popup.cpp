// ctest-env: ASAN_OPTIONS=new_delete_type_mismatch=0
#include "engine/core/error_hook.h"
#include "engine/core/stage.h"
#include "engine/testing/test_engine.h"
#include "engine/widgets/web_popup.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

// Web popups on local pages: every address is heard before it loads, a listener can stop a
// load, names that leave the base folder are refused, and pages sit where the stage says.
class TestWebPopup : public QObject
{
    Q_OBJECT

private:
    static constexpr int webTimeout = 60000; // the web engine starts slowly under the sanitizer

    std::unique_ptr<TestEngine> m_engine;
    // Declared after the engine and so destroyed before it, as it is built on the engine's stage
    // and error hook.
    std::unique_ptr<WebPopup> m_popup;
    QTemporaryDir m_pages;
    QStringList m_heard;
    QStringList m_reports;

    // A failed QVERIFY returns from this helper only, not from its caller, but Qt still marks the
    // running test function as failed. The file is flushed and closed when `file` goes out of
    // scope.
    static void write(const QString &path, const QByteArray &html)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(html);
    }

    // Listens as the payment page does, noting "kind file"; refuses the file `refused`.
    WebPopup::Options listening(const QString &refused = {})
    {
        WebPopup::Options options;
        options.geometry = QRectF(0, 45, 320, 435);
        options.urlListener = [this, refused](const UrlEvent &event) {
            // Indexed by the value of the event kind, so the order of the words must match that of
            // the enum.
            static const char *kinds[] = {"loading", "loaded", "failed"};
            const QString name = QFileInfo(event.url.path()).fileName();
            m_heard << QStringLiteral("%1 %2").arg(kinds[int(event.kind)], name);
            // The answer depends on the file name alone, whatever the kind of event. The event is
            // noted first, so a refused load still leaves its "loading" entry.
            return name != refused;
        };
        return options;
    }

    // Searches all widgets of the application, not just those of the popup, so a view that is
    // closed but not yet deleted is still found.
    static QList<QWebEngineView *> webViews()
    {
        QList<QWebEngineView *> views;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *view = qobject_cast<QWebEngineView *>(widget))
                views << view;
        }
        return views;
    }

    // The script runs asynchronously in the page. Nothing has happened yet when this returns, so
    // callers wait for an entry in the log.
    void click(const QString &linkId)
    {
        m_popup->view()->webEngineView()->page()->runJavaScript(
            QStringLiteral("document.getElementById('%1').click()").arg(linkId));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_pages.isValid());
        write(m_pages.filePath("start.html"),
              "<html><body><a id='next' href='next.html'>next</a> <a id='other' href='other.html'>other</a>"
              "</body></html>");
        write(m_pages.filePath("next.html"), "<html><body>next</body></html>");
        write(m_pages.filePath("window.html"),
              "<html><body><a id='window' href='next.html' target='_blank'>window</a></body></html>");
        write(m_pages.filePath("other.html"), "<html><body>other</body></html>");
    }
    void init()
    {
        m_engine = std::make_unique<TestEngine>();
        // The handler is in place before the popup is built, so reports made during its
        // construction would be gathered too; the lists are cleared afterwards.
        m_engine->errors().setHandler([this](const QString &message) { m_reports << message; });
        m_popup = std::make_unique<WebPopup>(m_engine->stage(), m_engine->errors());
        m_heard.clear();
        m_reports.clear();
    }
    void cleanup()
    {
        // The popup goes first, because it was given references into the engine.
        m_popup.reset();
        m_engine.reset();
    }

    void followedLinkIsHeardBeforeAndAfterItLoads()
    {
        QVERIFY(m_popup->showFile("start.html", m_pages.path(), listening()));
        // The wait keeps the event loop running, which the page needs in order to load. Clicking
        // earlier could miss the link, as the document might not exist yet.
        QTRY_VERIFY_WITH_TIMEOUT(m_heard.contains("loaded start.html"), webTimeout);
        click("next");
        QTRY_VERIFY_WITH_TIMEOUT(m_heard.contains("loaded next.html"), webTimeout);
        // The whole list is compared, so an event told twice or out of order fails the test.
        QCOMPARE(m_heard,
                 (QStringList{"loading start.html", "loaded start.html", "loading next.html", "loaded next.html"}));
        QCOMPARE(m_popup->view()->url(), QUrl::fromLocalFile(m_pages.filePath("next.html")));
        QVERIFY(m_reports.isEmpty());
    }

    // A window the page opens is not a window of its own: its address is heard and loads here.
    void aWindowThePageOpensComesIntoTheSameView()
    {
        QVERIFY(m_popup->showFile("window.html", m_pages.path(), listening()));
        QTRY_VERIFY_WITH_TIMEOUT(m_heard.contains("loaded window.html"), webTimeout);
        click("window");
        QTRY_VERIFY_WITH_TIMEOUT(m_heard.contains("loaded next.html"), webTimeout);
        // One entry of each kind shows that the address is not told a second time on its way from
        // the new window into this view.
        QCOMPARE(m_heard.filter("next.html"), (QStringList{"loading next.html", "loaded next.html"}));
        QCOMPARE(m_popup->view()->url(), QUrl::fromLocalFile(m_pages.filePath("next.html")));
    }

    // Nothing a page keeps is shared with another view or written to disk.
    void everyViewKeepsItsPagesOffTheRecord()
    {
        WebViewObject first(m_engine->stage(), m_engine->errors(), {0, 0, 320, 240});
        WebViewObject second(m_engine->stage(), m_engine->errors(), {0, 240, 320, 240});
        // Checked against both the default profile and the second view's: being off the record
        // does not by itself rule out that two views share one profile.
        QWebEngineProfile *profile = first.webEngineView()->page()->profile();
        QVERIFY(profile->isOffTheRecord());
        QVERIFY(profile != QWebEngineProfile::defaultProfile());
        QVERIFY(profile != second.webEngineView()->page()->profile());
    }

    void listenerStopsALoad()
    {
        QVERIFY(m_popup->showFile("start.html", m_pages.path(), listening("next.html")));
        QTRY_VERIFY_WITH_TIMEOUT(m_heard.contains("loaded start.html"), webTimeout);
        click("next");
        // Waits until the refusal has been asked for, so that the second click cannot overtake the
        // first.
        QTRY_VERIFY_WITH_TIMEOUT(m_heard.contains("loading next.html"), webTimeout);
        // Navigations are taken in order: once the next link has loaded, the stopped one never will.
        click("other");
        QTRY_VERIFY_WITH_TIMEOUT(m_heard.contains("loaded other.html"), webTimeout);
        QVERIFY2(!m_heard.contains("loaded next.html"), qPrintable(m_heard.join(", ")));
    }

    void listenerMayCloseThePopupThatCallsIt()
    {
        // As a payment page leaves once the gateway names its return address.
        WebPopup::Options options = listening();
        // A copy is needed because the next statement replaces options.urlListener; the new
        // listener calls the old one through it to keep the log.
        const WebViewObject::UrlListener note = options.urlListener;
        options.urlListener = [this, note](const UrlEvent &event) {
            note(event);
            if (event.url.fileName() != "next.html")
                return true;
            // The popup is closed while its own listener is still on the call stack, so the view
            // must outlive this call. Its deletion is awaited further down.
            m_popup->close();
            return false;
        };
        QVERIFY(m_popup->showFile("start.html", m_pages.path(), options));
        QTRY_VERIFY_WITH_TIMEOUT(m_heard.contains("loaded start.html"), webTimeout);
        click("next");
        QTRY_VERIFY_WITH_TIMEOUT(!m_popup->isShowing(), webTimeout);
        // Once its view is deleted the page can tell nothing more.
        QTRY_VERIFY_WITH_TIMEOUT(webViews().isEmpty(), webTimeout);
        // There is neither a "loaded" nor a "failed" entry for next.html: after closing, nothing
        // more is heard.
        QCOMPARE(m_heard, (QStringList{"loading start.html", "loaded start.html", "loading next.html"}));
    }

    void namesOutsideTheBaseFolderAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../start.html";
        // "pages/.." leads back to the base folder and the second ".." leaves it, so checking only
        // the start of the name would not be enough.
        QTest::newRow("parent folder further in") << "pages/../../start.html";
        // This file does lie in the base folder; it is refused because the name is absolute.
        QTest::newRow("absolute path") << m_pages.filePath("start.html");
        QTest::newRow("empty") << "";
    }
    void namesOutsideTheBaseFolderAreRefused()
    {
        QFETCH(QString, name);
        QVERIFY(!m_popup->showFile(name, m_pages.path(), listening()));
        QVERIFY(!m_popup->isShowing());
        // Each row starts with an empty list, as init() runs before every row, so a refusal makes
        // exactly one report.
        QCOMPARE(m_reports.size(), 1);
    }

    void pageFollowsTheStageScaleAndGoesOnClose()
    {
        m_engine->stage().resizeWindow(QSize(640, 960)); // two window pixels per content unit
        m_popup->show(QUrl("about:blank"), listening());
        // The pointer turns null when the widget is deleted, so it can be tested after the popup
        // has let go of the view.
        const QPointer<QWebEngineView> widget = m_popup->view()->webEngineView();
        // The geometry from listening(), (0, 45, 320, 435), times 2. The next check does the same
        // with (10, 0, 100, 50), so a later change is scaled too.
        QCOMPARE(widget->geometry(), QRect(0, 90, 640, 870));
        m_popup->view()->setGeometry({10, 0, 100, 50});
        QCOMPARE(widget->geometry(), QRect(20, 0, 200, 100));
        m_popup->close();
        QVERIFY(!m_popup->isShowing());
        // The widget is hidden as soon as close() returns, while its deletion may need the event
        // loop, hence the wait that follows.
        QVERIFY(!widget->isVisible());
        QTRY_VERIFY(widget.isNull());
    }
};

int main(int argc, char *argv[])
{
    // The attribute has to be set before the application object is built, and QTEST_MAIN would
    // build that object first.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    TestWebPopup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web_popup.moc"
