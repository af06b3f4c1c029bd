// ctest-label: net
#include "app/edition_settings.h"
#include "app/log.h"
#include "app/settings_registry.h"
#include "data/remote_query/web_api_client.h"

#include "../app/message_capture.h"
#include "http_fixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <optional>

namespace {

const QString kTenant = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
const QString kArticlesPath = QStringLiteral("/api/Articulos");

// Goes through the registry by setting name, as a deployment's values do. Where Q_ASSERT is
// compiled out, a refused name shows up only in the header checks of requests().
EditionSettings apiSettings()
{
    EditionSettings settings;
    const QStringList notApplied = SettingsRegistry::applyDeploymentValues(
        settings, {{QStringLiteral("XTenantGuid"), kTenant}, {QStringLiteral("CompanyId"), QStringLiteral("7")}});
    Q_ASSERT(notApplied.isEmpty());
    return settings;
}

} // namespace

// Each test talks over real HTTP to a local server started in init(), with a client of its own
// pointed at it. run() turns the client's signal into a return value that the test can check.
class TestWebApi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The switch is global to the process. It must be on for MessageCapture to see the
        // client's output, and cleanup() turns it off again.
        AppLog::setDebugOutputEnabled(true);
        m_http.emplace();
        QVERIFY2(m_http->start(), qPrintable(m_http->errorString()));
    }
    void cleanup()
    {
        m_http.reset();
        AppLog::setDebugOutputEnabled(false);
    }

    void defaultBaseAddress()
    {
        QCOMPARE(WebApiClient::baseAddressForHost(QStringLiteral("api.example")).toString(),
                 QStringLiteral("http://api.example:7979/api/"));
    }

    // What the server receives: the resource, the pocket, the parameters (page bounds applied,
    // values percent-encoded) and the tenant and company headers.
    void requests_data()
    {
        // byId picks the call: true uses only the id, false only the page number and size. The
        // unused columns hold fillers.
        QTest::addColumn<bool>("byId");
        QTest::addColumn<int>("pageNumber");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expectedQuery");

        QTest::newRow("first page of a thousand by default") << false << 1 << 1000 << ""
                                                             << "pocketId=20&pageNumber=1&pageSize=1000";
        QTest::newRow("page 0 becomes page 1") << false << 0 << 50 << ""
                                               << "pocketId=20&pageNumber=1&pageSize=50";
        // The two bounds are applied separately: size -2 becomes 1000 while page 3 stays as given.
        QTest::newRow("size below 1 becomes 1000") << false << 3 << -2 << ""
                                                   << "pocketId=20&pageNumber=3&pageSize=1000";
        QTest::newRow("article by id") << true << 0 << 0 << "A1"
                                       << "pocketId=20&id=A1";
        QTest::newRow("missing id is empty") << true << 0 << 0 << ""
                                             << "pocketId=20&id=";
        // Left as typed, the & would start a second pocketId and the # would cut off the rest as a
        // fragment. Encoded, the space becomes %20, & %26, = %3D, # %23, / %2F, and ñ its two
        // UTF-8 bytes %C3%B1, so all of it stays inside id.
        QTest::newRow("id that would add parameters is encoded")
            << true << 0 << 0 << QStringLiteral("A 1&pocketId=99#x/ñ")
            << "pocketId=20&id=A%201%26pocketId%3D99%23x%2F%C3%B1";
    }
    void requests()
    {
        QFETCH(bool, byId);
        QFETCH(int, pageNumber);
        QFETCH(int, pageSize);
        QFETCH(QString, id);
        QFETCH(QString, expectedQuery);
        m_http->setRoutes({HttpFixture::route(kArticlesPath, 200, QStringLiteral("[]"))});
        WebApiClient api(apiSettings(), m_http->url(QStringLiteral("/api/")));

        const WebApiAnswer answer = run(api, [&] {
            if (byId)
                api.getArticuloById(id);
            else
                api.getArticulos(pageNumber, pageSize);
        });

        QVERIFY(answer.isDecoded);
        const QList<RecordedHttpRequest> received = m_http->requests();
        // Exactly one request may arrive, so a retry or a second call would fail here, before
        // at(0) is read.
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.at(0).method, QByteArray("GET"));
        QCOMPARE(received.at(0).path, kArticlesPath);
        QCOMPARE(received.at(0).query, expectedQuery);
        QVERIFY(received.at(0).body.isEmpty());
        QCOMPARE(received.at(0).header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(received.at(0).header("X-Tenant-Guid"), kTenant.toUtf8());
        QCOMPARE(received.at(0).header("CompanyId"), QByteArray("7"));
    }

    // A JSON answer is decoded and shown on the debug output, without the tenant secret.
    void decodedAnswer()
    {
        const QJsonObject page{{"items", QJsonArray{QJsonObject{{"id", "A1"}, {"descripcion", "Tomate"}}}},
                               {"total", 1}};
        m_http->setRoutes({HttpFixture::route(kArticlesPath, 200, QString::fromUtf8(QJsonDocument(page).toJson()))});
        WebApiClient api(apiSettings(), m_http->url(QStringLiteral("/api/")));
        // Has to exist before the request starts in order to catch its output.
        MessageCapture capture;

        const WebApiAnswer answer = run(api, [&] { api.getArticulos(); });

        QVERIFY(answer.isDecoded);
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.document.object(), page);
        // Finding the article's text proves that the answer was captured, which gives the check
        // for the absent tenant below its meaning.
        QVERIFY2(capture.text().contains(QStringLiteral("Tomate")), qPrintable(capture.text()));
        QVERIFY(!capture.text().contains(kTenant));
    }

    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<int>("expectedStatus");

        // The body is valid JSON, so here it is the status that keeps the answer from being
        // decoded. In the two 200 rows it is the body.
        QTest::newRow("404 with a JSON body is not decoded") << 404 << "{\"error\":\"none\"}" << false << 404;
        QTest::newRow("500") << 500 << "oops" << false << 500;
        QTest::newRow("200 without a body") << 200 << "" << false << 200;
        QTest::newRow("200 that is not JSON") << 200 << "<html>" << false << 200;
        // No HTTP answer arrives, so the expected status is 0. The 200 in this row belongs to a
        // route that is never reached.
        QTest::newRow("connection refused") << 200 << "" << true << 0;
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, serverDown);
        QFETCH(int, expectedStatus);
        m_http->setRoutes({HttpFixture::route(kArticlesPath, status, body)});
        // The fixture's server keeps running in both cases; the refused connection comes from
        // aiming the client at a closed port instead.
        const QUrl base = serverDown ? QUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(HttpFixture::closedPort()))
                                     : m_http->url(QStringLiteral("/api/"));
        WebApiClient api(apiSettings(), base);
        MessageCapture capture;

        const WebApiAnswer answer = run(api, [&] { api.getArticuloById(QStringLiteral("A1")); });

        QVERIFY(!answer.isDecoded);
        QCOMPARE(answer.status, expectedStatus);
        QVERIFY(answer.document.isNull());
        // A failure must leave its status in the output, such as "status 404", or "status 0" when
        // the connection is refused.
        QVERIFY2(capture.text().contains(QStringLiteral("status %1").arg(expectedStatus)), qPrintable(capture.text()));
        QVERIFY(!capture.text().contains(kTenant));
    }

    void timeOut()
    {
        QJsonObject slow = HttpFixture::route(kArticlesPath, 200, QStringLiteral("[]"));
        // Holds the answer back so that the client's limit of 300 ms ends the request first. That
        // is far below the 15 seconds run() waits, so the client itself reports the failure.
        slow.insert(QStringLiteral("delay"), 3);
        m_http->setRoutes({slow});
        WebApiClient api(apiSettings(), m_http->url(QStringLiteral("/api/")));
        api.setTimeoutMs(300);

        const WebApiAnswer answer = run(api, [&] { api.getArticulos(); });

        QVERIFY(!answer.isDecoded);
        QVERIFY(!answer.errorMessage.isEmpty());
    }

private:
    // Connects before calling start, so an answer sent at once isn't missed, and then lets the
    // event loop run until one arrives. Use it once per client: the connection stays after the
    // return, while its lambda refers to a local of this call. After 15 seconds without an answer
    // it warns and returns a default-constructed one.
    template<typename Start>
    WebApiAnswer run(WebApiClient &api, Start start)
    {
        std::optional<WebApiAnswer> answer;
        connect(&api, &WebApiClient::answerReceived, this, [&answer](const WebApiAnswer &a) { answer = a; });
        start();
        if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 15000))
            qWarning("the request did not end in time");
        return answer.value_or(WebApiAnswer{});
    }

    // Rebuilt for each test, so routes and recorded requests don't carry over and requests() can
    // count from zero.
    std::optional<HttpFixture> m_http;
};

// The tests need no window, but they do need the application object this macro creates: network
// replies and qWaitFor depend on its event loop.
QTEST_GUILESS_MAIN(TestWebApi)
#include "tst_web_api.moc"
