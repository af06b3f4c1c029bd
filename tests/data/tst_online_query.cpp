// ctest-label: net
#include "app/app_state.h"
#include "data/remote_query/online_query.h"
#include "data/remote_query/remote_settings.h"

#include "http_fixture.h"
#include "http_settled.h"
#include "test_root.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using Outcome = OnlineQueryAnswer::Outcome;

Q_DECLARE_METATYPE(OnlineQueryAnswer::Outcome)

namespace {

// The routes in these tests answer on this path, and roundTrip() checks that the request asked for
// it.
const QString kQueryPath = QStringLiteral("/SYNC/DISP1/durvelpc.zip");

// Entries of extra are put in last and replace a key that is already there; they add things such
// as a delay or an early close to a plain answer.
QJsonObject queryRoute(int status, const QString &body, const QJsonObject &extra = {})
{
    QJsonObject route = HttpFixture::route(kQueryPath, status, body);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        route.insert(it.key(), it.value());
    return route;
}

// Hidden files are listed too, so that a leftover whose name begins with a dot is also noticed.
QStringList cacheFiles(const Directories &directories)
{
    return QDir(directories.path(Directories::Base::Caches))
        .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The fixture reads header bytes as Latin-1, as HTTP/1.1 servers do; we send UTF-8.
QString sentText(const QByteArray &receivedHeader)
{
    // Undoes two encodings. An ñ leaves as the UTF-8 bytes C3 B1, is read as two Latin-1
    // characters and arrives here as four bytes; toLatin1() gives C3 B1 back, and the outer
    // fromUtf8() turns them into ñ.
    return QString::fromUtf8(QString::fromUtf8(receivedHeader).toLatin1());
}

// QVERIFY returns from this helper alone: a failed open marks the test as failed, but the caller
// goes on. The file is closed on return, so its contents are on disk before a query starts.
void writeCacheFile(const Directories &directories, const QString &name, const QByteArray &contents)
{
    QFile file(directories.filePath(Directories::Base::Caches, name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

// Sends queries over HTTP to a local server that init() starts. A test sets the server's routes,
// sends a query, and then checks three things: the answer the callback got, the requests the
// server recorded, and the files left in the caches folder.
class TestOnlineQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_root.emplace();
        QVERIFY(m_root->isValid());
        m_http.emplace();
        QVERIFY2(m_http->start(), qPrintable(m_http->errorString()));
        // The state is reset first, since the storage locations and the host set below would
        // otherwise be wiped again. The server is already running at this point, so that its port
        // is known.
        m_state = AppState();
        applyStorageLocations(m_state, m_root->directories());
        m_state.settings.hostNdController = QStringLiteral("http://127.0.0.1:%1").arg(m_http->port());
        // Stands for the calling object; destroying it is how a test makes the caller go away.
        m_context = std::make_unique<QObject>();
    }
    void cleanup()
    {
        // The caller goes first, so that no callback is due while the server and the folders are
        // taken down.
        m_context.reset();
        m_http.reset();
        m_root.reset();
    }

    // The request as the server received it, the reply's lines, and no reply file left behind.
    void roundTrip()
    {
        m_http->setRoutes({queryRoute(200, QStringLiteral("STOCK#12,5\nsecond line\n"))});
        OnlineQueryRequest request;
        request.queryText = QStringLiteral("PELLAMO_STOCK;A/1;Caña");
        // The code A/1 holds a slash, which a file name cannot contain, so the name has to come
        // from replyFileName() and not straight from the code.
        request.replyFileName = OnlineQueryProtocol::replyFileName({}, QStringLiteral("A/1"));
        request.timeoutMs = 10000;

        const OnlineQueryAnswer answer = send(request);

        QCOMPARE(answer.outcome, Outcome::Answered);
        // The line feed at the end of the reply must not add an empty third line.
        QCOMPARE(answer.lines, (QStringList{"STOCK#12,5", "second line"}));
        QCOMPARE(answer.lastLine(), QStringLiteral("second line"));
        const QList<RecordedHttpRequest> received = m_http->requests();
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.at(0).method, QByteArray("GET"));
        QCOMPARE(received.at(0).path, kQueryPath);
        QVERIFY(received.at(0).body.isEmpty());
        QCOMPARE(received.at(0).header("Type"), QByteArray("NDQUERY"));
        QCOMPARE(received.at(0).header("Device"), QByteArray("0"));
        // This test sets neither version nor platform, and the headers then carry 0 and IOS.
        // perUserQueryForm() sets both and expects its own values in their place.
        QCOMPARE(received.at(0).header("Version"), QByteArray("0"));
        QCOMPARE(received.at(0).header("Os"), QByteArray("IOS"));
        QCOMPARE(sentText(received.at(0).header("response_query")), request.queryText);
        QCOMPARE(cacheFiles(m_root->directories()), QStringList());
    }

    void replyInAnotherFolder()
    {
        m_http->setRoutes({queryRoute(200, QStringLiteral("STOCK#4"))});
        OnlineQueryRequest request;
        request.queryText = QStringLiteral("PELLAMO_STOCK;A1");
        // The reply file goes to Documents this time, so the clean-up has to follow the folder of
        // the request and not look in the caches.
        request.replyFolder = Directories::Base::Documents;
        request.replyFileName = QStringLiteral("result.txt");

        const OnlineQueryAnswer answer = send(request);

        QCOMPARE(answer.lines, QStringList{"STOCK#4"});
        QVERIFY(!QFile::exists(m_root->directories().filePath(Directories::Base::Documents, request.replyFileName)));
    }

    // Every failure ends with the failure answer and without a reply file, and a stale reply
    // file of the same name never passes for the answer.
    void failures_data()
    {
        QTest::addColumn<QJsonArray>("routes");
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<int>("timeoutMs");

        // The body reads like a good answer, so the status alone has to make the query fail.
        QTest::newRow("500 with a body that looks like an answer")
            << QJsonArray{queryRoute(500, QStringLiteral("STOCK#99\n"))} << false << 10000;
        QTest::newRow("404") << QJsonArray{queryRoute(404, QStringLiteral("not here"))} << false << 10000;
        // The server holds its answer back far longer than the 300 ms the request allows.
        QTest::newRow("no answer within the time-out")
            << QJsonArray{queryRoute(200, QStringLiteral("STOCK#1"), {{"delay", 3}})} << false << 300;
        // The part of the body that did arrive must not be handed on as a short answer.
        QTest::newRow("connection broken mid-body")
            << QJsonArray{queryRoute(200, QStringLiteral("STOCK#123456789"), {{"close_after", 3}})} << false << 10000;
        QTest::newRow("connection refused") << QJsonArray{} << true << 10000;
    }
    void failures()
    {
        QFETCH(QJsonArray, routes);
        QFETCH(bool, serverDown);
        QFETCH(int, timeoutMs);
        m_http->setRoutes(routes);
        // init() has pointed the host at the running server; this case swaps in a port on which
        // nothing listens.
        if (serverDown)
            m_state.settings.hostNdController = QStringLiteral("http://127.0.0.1:%1").arg(HttpFixture::closedPort());
        // If the file were read after a failure, the answer would hold STOCK#7. The empty listing
        // at the end shows that the old file is removed even when no reply replaces it.
        writeCacheFile(m_root->directories(), QStringLiteral("A1.txt"), "STOCK#7\n");
        OnlineQueryRequest request;
        request.queryText = QStringLiteral("PELLAMO_STOCK;A1");
        request.replyFileName = QStringLiteral("A1.txt");
        request.timeoutMs = timeoutMs;

        const OnlineQueryAnswer answer = send(request);

        QCOMPARE(answer.outcome, Outcome::Failed);
        QVERIFY(answer.lines.isEmpty());
        QVERIFY(!answer.errorMessage.isEmpty());
        QCOMPARE(cacheFiles(m_root->directories()), QStringList());
    }

    // Queries that are never sent: no server configured (this edition), or a query that is not
    // safe to send. The answer still comes later, never from inside the call.
    void queriesNotSent_data()
    {
        // The word "server" is no address: it tells the test to keep the host from init(). Other
        // values, the empty one included, replace that host.
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("queryText");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<Outcome>("expected");

        QTest::newRow("no online query server") << ""
                                                << "CUPONES_USOS;U1;%"
                                                << "%.txt" << Outcome::NotConfigured;
        // The query text travels in a header. A line break in it would end that header and start
        // another, so the query is refused before anything is sent.
        QTest::newRow("line feed in the query text") << "server"
                                                     << "PELLAMO_STOCK;A1\r\nX-Injected: 1"
                                                     << "A1.txt" << Outcome::Refused;
        QTest::newRow("empty query text") << "server"
                                          << ""
                                          << "x.txt" << Outcome::Refused;
        QTest::newRow("reply file outside the caches") << "server"
                                                       << "PELLAMO_STOCK;A1"
                                                       << "../outside.txt" << Outcome::Refused;
        // Two dots contain no slash, yet they name the parent folder and not a file.
        QTest::newRow("reply file name dot dot") << "server"
                                                 << "PELLAMO_STOCK;A1"
                                                 << ".." << Outcome::Refused;
        // An address that is set but cannot be used counts as Refused; NotConfigured is kept for
        // an empty one.
        QTest::newRow("server address without a scheme") << "127.0.0.1"
                                                         << "PELLAMO_STOCK;A1"
                                                         << "A1.txt" << Outcome::Refused;
    }
    void queriesNotSent()
    {
        QFETCH(QString, host);
        QFETCH(QString, queryText);
        QFETCH(QString, fileName);
        QFETCH(Outcome, expected);
        // The route would answer with success, so a query sent by mistake shows up both in the
        // outcome and in the count of requests.
        m_http->setRoutes({queryRoute(200, QStringLiteral("STOCK#1"))});
        if (host != QLatin1String("server"))
            m_state.settings.hostNdController = host;
        OnlineQueryRequest request;
        request.queryText = queryText;
        request.replyFileName = fileName;

        std::optional<OnlineQueryAnswer> answer;
        sendOnlineQuery(m_state, request, m_context.get(), [&answer](const OnlineQueryAnswer &a) { answer = a; });
        // The event loop has not run since the call, so an answer that is already here would mean
        // the callback ran inside sendOnlineQuery().
        QVERIFY(!answer);
        QVERIFY(QTest::qWaitFor([&answer] { return answer.has_value(); }, 5000));

        QCOMPARE(answer->outcome, expected);
        QVERIFY(answer->lines.isEmpty());
        // The requests are counted once the traffic has settled; counted earlier, one still on its
        // way would be missed.
        QTRY_VERIFY(httpRequestsSettled());
        QCOMPARE(m_http->requests().size(), 0);
        QVERIFY(!QFile::exists(QDir(m_root->path()).filePath(QStringLiteral("outside.txt"))));
    }

    // A caller that is gone is never called back, whether the answer was on its way from the
    // server or was to come without a request.
    void destroyedCallerIsNotCalledBack_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::newRow("request in flight") << true;
        QTest::newRow("no server configured") << false;
    }
    void destroyedCallerIsNotCalledBack()
    {
        QFETCH(bool, configured);
        // The delay leaves time to destroy the caller after the request has reached the server and
        // before the reply comes back.
        m_http->setRoutes({queryRoute(200, QStringLiteral("STOCK#1"), {{"delay", 0.5}})});
        if (!configured)
            m_state.settings.hostNdController.clear();
        OnlineQueryRequest request;
        request.queryText = QStringLiteral("PELLAMO_STOCK;A1");
        request.replyFileName = QStringLiteral("A1.txt");
        bool called = false;
        sendOnlineQuery(m_state, request, m_context.get(), [&called](const OnlineQueryAnswer &) { called = true; });
        // Waiting for the recorded request makes sure that the caller goes away in mid-flight and
        // not before anything was sent.
        if (configured)
            QVERIFY(QTest::qWaitFor([this] { return !m_http->requests().isEmpty(); }, 5000));
        m_context.reset();

        // The request has to run its course first. Checked at once, the flag would be false simply
        // because no reply had arrived yet.
        QTRY_VERIFY(httpRequestsSettled());
        QVERIFY(!called);
        QCOMPARE(cacheFiles(m_root->directories()), QStringList());
    }

    // The per-user query: its text with and without a user code, the app's version and platform
    // in the headers, and its own reply file name (a stale one is removed before sending).
    void perUserQueryForm_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expectedText");

        QTest::newRow("user code") << QStringList{"U1"} << "PELLAMO_MYAPP;U1;";
        QTest::newRow("empty user code") << QStringList{""} << "PELLAMO_MYAPP";
        QTest::newRow("no argument") << QStringList{} << "PELLAMO_MYAPP";
        // The first argument is the user code. When it is empty, the query is the bare name,
        // without a semicolon, and later arguments are dropped.
        QTest::newRow("empty first argument drops the rest") << QStringList{"", "x"} << "PELLAMO_MYAPP";
        // Each argument is followed by a semicolon, the last one too: U1 and x give ";U1;x;" after
        // the name.
        QTest::newRow("two arguments") << QStringList{"U1", "x"} << "PELLAMO_MYAPP;U1;x;";
    }
    void perUserQueryForm()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expectedText);
        m_http->setRoutes({queryRoute(200, QStringLiteral("a#1~int\nb#2~int\n"))});
        m_state.settings.appversion = QStringLiteral("1.2.21");
        m_state.platform = QStringLiteral("android");
        // This is the name the query uses for its own reply, so "stale" would turn up among the
        // lines if the old file were read.
        writeCacheFile(m_root->directories(), QStringLiteral("remote_query_result_PELLAMO_MYAPP.txt"), "stale\n");

        std::optional<QStringList> lines;
        getDataByQuery(m_state, m_context.get(), QStringLiteral("PELLAMO_MYAPP"), arguments,
                       [&lines](const QStringList &received) { lines = received; });
        QVERIFY(QTest::qWaitFor([&lines] { return lines.has_value(); }, 15000));

        QCOMPARE(*lines, (QStringList{"a#1~int", "b#2~int"}));
        const QList<RecordedHttpRequest> received = m_http->requests();
        QCOMPARE(received.size(), 1);
        QCOMPARE(sentText(received.at(0).header("response_query")), expectedText);
        QCOMPARE(received.at(0).header("Version"), QByteArray("1.2.21"));
        QCOMPARE(received.at(0).header("Os"), QByteArray("android"));
        QCOMPARE(cacheFiles(m_root->directories()), QStringList());
    }

    void perUserQueryFailures_data()
    {
        QTest::addColumn<QString>("queryName");
        QTest::addColumn<QString>("host");
        QTest::newRow("500") << "PELLAMO_MYAPP"
                             << "server";
        QTest::newRow("empty query name") << ""
                                          << "server";
        QTest::newRow("no server configured") << "PELLAMO_MYAPP"
                                              << "";
    }
    void perUserQueryFailures()
    {
        QFETCH(QString, queryName);
        QFETCH(QString, host);
        m_http->setRoutes({queryRoute(500, QStringLiteral("a#1~int\n"))});
        if (host.isEmpty())
            m_state.settings.hostNdController.clear();
        // A failure arrives as an empty list. The optional tells that apart from a callback that
        // never came.
        std::optional<QStringList> lines;
        getDataByQuery(m_state, m_context.get(), queryName, {QStringLiteral("U1")},
                       [&lines](const QStringList &received) { lines = received; });
        QVERIFY(QTest::qWaitFor([&lines] { return lines.has_value(); }, 15000));
        QCOMPARE(*lines, QStringList());
        // Just the row with status 500 reaches the server; an empty query name or an empty host
        // ends the query before any request.
        QCOMPARE(m_http->requests().size(), queryName.isEmpty() || host.isEmpty() ? 0 : 1);
    }

    // The per-user settings of the reply land in the state through the registry; values the
    // server may not set stay as they were.
    void remoteSettingsApplied()
    {
        // An entry has the form name#value~type, and entries are separated by semicolons or line
        // breaks. The reply mixes two settings that may change with a host that must not and a
        // name that is no setting.
        m_http->setRoutes({queryRoute(
            200,
            QStringLiteral(
                "FtpHost#evil.example~string;notASetting#1~int\nshowMarcas#0~bool;msHighlights#6000~int\n"))});
        // Starts as true so that the 0 in the reply makes a visible change.
        m_state.settings.showMarcas = true;
        const QString ftpHost = m_state.settings.ftpHost;

        RemoteSettings::updateMyAppDataByUser(m_state, m_context.get(), QStringLiteral("U1"));
        // The call takes no callback, so the test waits until msHighlights, the last entry of the
        // reply, has its new value, and then looks at the others.
        QVERIFY(QTest::qWaitFor([this] { return m_state.settings.msHighlights == 6000; }, 15000));

        QCOMPARE(m_state.settings.showMarcas, false);
        // The reply named another FTP host, and the value from before the call must still be
        // there.
        QCOMPARE(m_state.settings.ftpHost, ftpHost);
        QCOMPARE(sentText(m_http->requests().value(0).header("response_query")), QStringLiteral("PELLAMO_MYAPP;U1;"));
    }

private:
    // Turns the call with a callback into one that waits, by running the event loop until the
    // answer is there. The 15 seconds outlast the 10000 ms that the tests set as their longest
    // time-out, so a query normally ends by itself first. If none comes, the caller gets a default
    // answer and a warning is printed.
    OnlineQueryAnswer send(const OnlineQueryRequest &request)
    {
        std::optional<OnlineQueryAnswer> answer;
        sendOnlineQuery(m_state, request, m_context.get(), [&answer](const OnlineQueryAnswer &a) { answer = a; });
        if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 15000))
            qWarning("the query did not end in time");
        return answer.value_or(OnlineQueryAnswer{});
    }

    // Optionals let init() build a new root and a new server for each test, and let cleanup() end
    // them in a fixed order.
    std::optional<TestRoot> m_root;
    std::optional<HttpFixture> m_http;
    AppState m_state;
    std::unique_ptr<QObject> m_context;
};

QTEST_GUILESS_MAIN(TestOnlineQuery)
#include "tst_online_query.moc"
