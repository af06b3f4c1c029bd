// ctest-label: net
// The home's server-defined query against a real HTTP server on loopback: the query text with
// its parameters, a one-value answer in an alert, a longer one in the two-column list (ten
// thousand records included), and the answers that are no answer (empty, not in the query's
// form, an error page, a failed request) each said in an alert.
#include "modules/scene_params/settings_result.h"
#include "ui/selection_overlay.h"

#include "home_test_support.h"
#include "http_fixture.h"
#include "http_settled.h"

#include <QJsonArray>

using namespace HomeTestSupport;

namespace {

// The settings hold only scheme, host and port, so this path has to come from the code under test.
// It is the single route serve() registers.
const QString queryPath = QStringLiteral("/SYNC/DISP1/durvelpc.zip");

// A home with two queries in its tables and the query server on loopback.
struct QueryDevice : HomeDevice
{
    // As a member of the derived struct it is destroyed before the HomeDevice base, so the server
    // stops first.
    HttpFixture http;

    // VENTAS takes two parameters and SALDO none, which lets the tests cover both forms of the
    // query text.
    QueryDevice()
        : HomeDevice(QSize(375, 667))
    {
        run(QStringLiteral("INSERT INTO QUERY (ID, CODE, NAME, TYPE_QUERY) VALUES (1, 'VENTAS', 'Ventas', 'Pellamo')"));
        run(QStringLiteral("INSERT INTO QUERY (ID, CODE, NAME, TYPE_QUERY) VALUES (2, 'SALDO', 'Saldo', 'Pellamo')"));
        // Parameters are tied to a query by its ID, not its code. For VENTAS, CLI goes out as the
        // signed-in customer C1 and FEC as today's date.
        run(QStringLiteral("INSERT INTO QUERY_PARAMS (IDQUERY, NUMPARAM, TYPE) VALUES (1, 1, 'CLI')"));
        run(QStringLiteral("INSERT INTO QUERY_PARAMS (IDQUERY, NUMPARAM, TYPE) VALUES (1, 2, 'FEC')"));
        // Without a signed-in customer the CLI parameter would have no C1 to send.
        signIn(QStringLiteral("C1"));
    }

    // Call it before ask(). When the server doesn't start, it returns false and leaves the
    // settings as they were.
    bool serve(int status, const QByteArray &body)
    {
        QJsonObject route = HttpFixture::route(queryPath, status, QString::fromUtf8(body));
        if (!http.start({route}))
            return false;
        // The port is known only once the server has started, so the address is written last.
        state().settings.hostNdController = QStringLiteral("http://127.0.0.1:%1").arg(http.port());
        return true;
    }

    // Hands the home the same result a query row of the side menu would, so the tests need no
    // menu. Open the home first.
    void ask(const QString &code) const { home()->resumeSettings(SettingsResult{QStringLiteral("query"), code}); }

    // Gives nullptr when no overlay shows or another one does, so it serves as a check as well as
    // an accessor.
    SelectionOverlay *list() const
    {
        return scenes().overlayName() == SceneNames::selection ? dynamic_cast<SelectionOverlay *>(scenes().overlay())
                                                               : nullptr;
    }
    // Waits on the real event loop for the answer, stepping the engine's clock meanwhile.
    bool answered() const
    {
        // Stops at the first alert or list. Otherwise it gives up after 200 rounds, which move the
        // engine's clock by 200 x 25 = 5000 in total.
        for (int wait = 0; wait < 200 && harness->alerts().shown().isEmpty() && !list(); ++wait) {
            // A timeout here is ignored on purpose: the return value depends only on whether an
            // alert or the list came up.
            static_cast<void>(QTest::qWaitFor(httpRequestsSettled, 5000));
            harness->advance(25);
        }
        harness->settle();
        return !harness->alerts().shown().isEmpty() || list();
    }
    // With no alert shown, value(0) yields a default Alert, so a comparison fails on its empty
    // message instead of reading out of range.
    QString alertMessage() const { return harness->alerts().shown().value(0).message; }
};

} // namespace

// Each test builds its own QueryDevice, so the counts of requests and alerts start from zero.
class TestServerQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sendsTheCodeWithItsParameters()
    {
        QueryDevice device;
        QVERIFY2(device.serve(200, "SALDO#10"), qPrintable(device.http.errorString()));
        QVERIFY(device.openHome());
        device.ask(QStringLiteral("VENTAS"));
        QVERIFY(device.answered());
        QCOMPARE(device.http.requests().size(), 1);
        const RecordedHttpRequest sent = device.http.requests().first();
        QCOMPARE(sent.header("Type"), QByteArray("NDQUERY"));
        // The query travels in a header, with code and parameters joined by semicolons: on 31
        // January 2024 it would be VENTAS;C1;20240131.
        QCOMPARE(QString::fromUtf8(sent.header("response_query")),
                 QStringLiteral("VENTAS;C1;") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    }

    void oneValueShowsInAnAlert()
    {
        QueryDevice device;
        // Only the last line is the answer, so the first one must not reach the alert. The mark
        // becomes a space and the number keeps its own punctuation.
        QVERIFY(device.serve(200, "first line\nSALDO#1.250,30"));
        QVERIFY(device.openHome());
        device.ask(QStringLiteral("SALDO"));
        QVERIFY(device.answered());
        QCOMPARE(device.http.requests().first().header("response_query"), QByteArray("SALDO"));
        const Alert alert = device.harness->alerts().shown().first();
        QCOMPARE(alert.title, text("nav_online_inquiry"));
        QCOMPARE(alert.message, QStringLiteral("SALDO 1.250,30"));
        QCOMPARE(alert.buttons, QStringList{text("action_accept")});
        QVERIFY(!device.list());
    }

    // Records are parted by @@, fields by a semicolon, and a field's name from its value by #. In
    // the first case the names MES and IMPORTE become the heading, and EXTRA is dropped because
    // the list has two columns.
    void longerAnswersOpenTheList_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("firstRows"); // heading, then each record's two values
        QTest::newRow("two records") << QByteArray("MES#Enero;IMPORTE#120@@MES#Febrero;IMPORTE#95;EXTRA#1")
                                     << QStringList{"MES", "IMPORTE", "Enero", "120", "Febrero", "95"};
        // A second field is enough to open the list, even with a single record.
        QTest::newRow("one record of two fields")
            << QByteArray("MES#Enero;IMPORTE#120") << QStringList{"MES", "IMPORTE", "Enero", "120"};
        // The empty pieces left by outer separators must add neither a row nor an error.
        QTest::newRow("separators at both ends")
            << QByteArray("@@MES#Enero;IMPORTE#120;@@") << QStringList{"MES", "IMPORTE", "Enero", "120"};
    }
    void longerAnswersOpenTheList()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, firstRows);
        QueryDevice device;
        QVERIFY(device.serve(200, answer));
        QVERIFY(device.openHome());
        device.ask(QStringLiteral("SALDO"));
        QVERIFY(device.answered());
        QVERIFY(device.harness->alerts().shown().isEmpty());
        QVERIFY(device.list());
        QVERIFY(device.home()->homeOverlayOpen());
        // Flattens each row into two strings, so two records and the heading give six. A missing
        // second text counts as an empty string and keeps the pairs aligned.
        QStringList shown;
        for (const SelectionRow &row : device.list()->shownRows())
            shown << row.text << row.secondText.value_or(QString());
        QCOMPARE(shown, firstRows);
    }

    void tenThousandRecordsOpenTheList()
    {
        QByteArray answer;
        for (int record = 1; record <= 10000; ++record)
            answer += "DOC#F" + QByteArray::number(record) + ";TOTAL#" + QByteArray::number(record * 3) + "@@";
        QueryDevice device;
        QVERIFY(device.serve(200, answer));
        QVERIFY(device.openHome());
        device.ask(QStringLiteral("SALDO"));
        QVERIFY(device.answered());
        QVERIFY(device.list());
        // The heading adds one to the 10000 records, and the @@ after the last record adds
        // nothing.
        QCOMPARE(device.list()->shownRows().size(), 10001);
        QCOMPARE(device.list()->shownRows().last().text, QStringLiteral("F10000"));
        // Only the rows in sight are drawn.
        QVERIFY(device.list()->list()->renderedRows().size() < 100);
    }

    void noAnswerIsSaid_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("messageKey");
        QTest::newRow("empty last line") << 200 << QByteArray("header line\n\n") << "online_inquiry_no_data";
        QTest::newRow("empty body") << 200 << QByteArray() << "online_inquiry_no_data";
        // The last line here is the closing html tag, which has no # and so is no field.
        QTest::newRow("error page behind a 200")
            << 200 << QByteArray("<html>\n<body><h1>Internal error</h1></body>\n</html>")
            << "error_online_inquiry_unreadable";
        // One bad field makes the whole answer unreadable; the good one before it is not shown
        // alone.
        QTest::newRow("a field without its name")
            << 200 << QByteArray("MES#Enero;sin nombre") << "error_online_inquiry_unreadable";
        // This body does contain a #, so finding the mark is not enough to accept a field.
        QTest::newRow("a mark in a tag") << 200 << QByteArray("<a href=\"#top\">arriba</a>")
                                         << "error_online_inquiry_unreadable";
        // The status decides here, giving the message for a failed request rather than an
        // unreadable one.
        QTest::newRow("server error page")
            << 500 << QByteArray("<html><body>Internal Server Error</body></html>") << "error_online_inquiry_failed";
    }
    void noAnswerIsSaid()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, messageKey);
        QueryDevice device;
        QVERIFY(device.serve(status, body));
        QVERIFY(device.openHome());
        device.ask(QStringLiteral("SALDO"));
        QVERIFY(device.answered());
        QCOMPARE(device.harness->alerts().shown().size(), 1);
        QCOMPARE(device.harness->alerts().shown().first().title, text("nav_online_inquiry"));
        QCOMPARE(device.alertMessage(), Lang::text(messageKey));
        QVERIFY(!device.list());
        // The user may ask again.
        QVERIFY(device.harness->alerts().answer(0));
        device.ask(QStringLiteral("SALDO"));
        // The second request arrives through the real event loop, so the count is polled.
        QTRY_COMPARE(device.http.requests().size(), 2);
    }

    void unreachableServerIsSaid()
    {
        QueryDevice device;
        // Nothing listens on this port, so the connection itself fails and no HTTP status arrives.
        device.state().settings.hostNdController = QStringLiteral("http://127.0.0.1:%1").arg(HttpFixture::closedPort());
        QVERIFY(device.openHome());
        device.ask(QStringLiteral("SALDO"));
        QVERIFY(device.answered());
        QCOMPARE(device.alertMessage(), text("error_online_inquiry_failed"));
    }

    void unknownCodeSendsNothing()
    {
        QueryDevice device;
        QVERIFY(device.serve(200, "SALDO#1"));
        QVERIFY(device.openHome());
        device.ask(QStringLiteral("OTRA"));
        // Compared straight after ask(), without answered(): the alert has to be up before any
        // network wait.
        QCOMPARE(device.alertMessage(), text("error_online_inquiry_failed"));
        // Lets a request sent by mistake finish first, so that the empty list below means
        // something.
        QTRY_VERIFY(httpRequestsSettled());
        QVERIFY(device.http.requests().isEmpty());
    }

    void withoutQueryServerNothingIsSent()
    {
        QueryDevice device;
        QVERIFY(device.serve(200, "SALDO#1"));
        // Cleared after serve(), so the server is running and would record a request if one were
        // sent.
        device.state().settings.hostNdController.clear();
        QVERIFY(device.openHome());
        device.ask(QStringLiteral("SALDO"));
        QTRY_VERIFY(httpRequestsSettled());
        // answered() would run through its 200 rounds here, since neither alert nor list is
        // expected; a short advance is enough.
        device.harness->advance(100);
        QVERIFY(device.harness->alerts().shown().isEmpty());
        QVERIFY(device.http.requests().isEmpty());
    }
};

// The class with Q_OBJECT lives in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestServerQuery)
#include "tst_server_query.moc"
