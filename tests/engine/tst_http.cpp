// ctest-label: net
#include "engine/network/http_transfer.h"

#include "http_fixture.h"
#include "http_settled.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Everything one transfer reported, in order.
struct TransferLog
{
    // Events are appended as they arrive and kept after the end, so tests can check their order as
    // well as their number.
    QList<HttpEvent> events;
    // Looks at the last event only, so a stray event after the end would make this false again.
    bool ended() const { return !events.isEmpty() && events.last().phase == HttpEvent::Phase::Ended; }
    // Needs at least one event; check ended() first.
    const HttpEvent &last() const { return events.last(); }
    int count(HttpEvent::Phase phase) const
    {
        return int(std::count_if(events.cbegin(), events.cend(),
                                 [phase](const HttpEvent &event) { return event.phase == phase; }));
    }
};

// Starts the transfer and runs the event loop until it has ended.
TransferLog runTransfer(const HttpRequest &request, int waitMs = 30000)
{
    TransferLog log;
    HttpTransfer::start(request, [&log](const HttpEvent &event) { log.events.append(event); });
    // Waiting runs the event loop, without which the transfer makes no progress. Running out of
    // time only warns, so callers check ended() themselves.
    if (!QTest::qWaitFor([&log] { return log.ended(); }, waitMs))
        qWarning("the transfer did not end in time");
    return log;
}

// A file that cannot be opened reads as empty, which fails a comparison with any expected
// contents.
QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// Hidden files are included, so that a temporary file left beside the target is noticed whatever
// its name.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Works on a copy of the route. A member it already has is replaced, so {"status", 404} overrides
// the 200 it was made with; others, such as a delay, are added.
QJsonObject withMembers(QJsonObject route, const QJsonObject &members)
{
    for (auto it = members.begin(); it != members.end(); ++it)
        route.insert(it.key(), it.value());
    return route;
}

} // namespace

// Runs real transfers against a local HTTP server. A test describes the server's answers as JSON
// routes, starts HttpFixture with them, lets the event loop run until the transfer has ended and
// then compares the logged events with the files in the temporary folder. Times in the routes are
// in seconds, those in requests in milliseconds.
class TestHttp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // An empty folder for each test and data row, so the checks of its file list see only what
        // this transfer left.
        m_folder.emplace();
        QVERIFY(m_folder->isValid());
    }

    void downloadToFileReportsPhasesAndBytes_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("size announced") << false;
        QTest::newRow("chunked, no size announced") << true;
    }
    void downloadToFileReportsPhasesAndBytes()
    {
        QFETCH(bool, chunked);
        // 3145745 bytes in chunks of 262144 make twelve full chunks and a last one of 17 bytes, so
        // a lost remainder would show.
        const qint64 size = 3 * 1024 * 1024 + 17;
        HttpFixture http;
        QVERIFY2(http.start({QJsonObject{{"path", "/big.zip"},
                                         {"body_size", size},
                                         {"chunked", chunked},
                                         {"chunk_size", 256 * 1024},
                                         {"chunk_pause", 0.01}}}),
                 qPrintable(http.errorString()));
        const QString target = m_folder->filePath("big.zip");

        HttpRequest request{http.url("/big.zip")};
        request.targetFile = target;
        const TransferLog log = runTransfer(request);

        QVERIFY(log.ended());
        QCOMPARE(log.count(HttpEvent::Phase::Ended), 1);
        QCOMPARE(log.events.first().phase, HttpEvent::Phase::Began);
        QCOMPARE(log.events.first().status, 200);
        // A chunked answer has no Content-Length, so the expected size is unknown and reported as
        // -1.
        QCOMPARE(log.events.first().bytesExpected, chunked ? -1 : size);
        QVERIFY(log.count(HttpEvent::Phase::Progress) > 1);
        qint64 previous = 0;
        for (const HttpEvent &event : log.events) {
            if (event.phase != HttpEvent::Phase::Progress)
                continue;
            // The count is a running total, not the size of the last piece, so it may not fall and
            // has to finish at the full size.
            QVERIFY(event.bytesTransferred >= previous);
            previous = event.bytesTransferred;
        }
        QCOMPARE(previous, size);

        const HttpEvent &ended = log.last();
        QVERIFY2(!ended.isError, qPrintable(ended.errorMessage));
        QCOMPARE(ended.bytesTransferred, size);
        QCOMPARE(ended.savedFile, target);
        // The body goes either to the file or to memory; here the file has it.
        QVERIFY(ended.body.isEmpty());
        QVERIFY(fileContents(target) == HttpFixture::patternBytes(size));
        // Only the target is left, with no partial file beside it.
        QCOMPARE(filesIn(m_folder->path()), QStringList{"big.zip"});
    }

    void failedDownloadKeepsTheOldFile_data()
    {
        QTest::addColumn<QJsonObject>("route");
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("messagePart");
        const QJsonObject route = HttpFixture::route("/file.dll", 200, "new contents");
        // Large enough to be cut or stalled part of the way through.
        const QJsonObject bigRoute{{"path", "/file.dll"}, {"body_size", 200000}};
        // The error answer has a body, "new contents", which must not replace the old file.
        QTest::newRow("404") << withMembers(route, {{"status", 404}}) << false << 60000 << 404 << QString("404");
        QTest::newRow("500") << withMembers(route, {{"status", 500}}) << false << 60000 << 500 << QString("500");
        // No answer was received, so the status stays 0.
        QTest::newRow("connection refused") << route << true << 60000 << 0 << QString("refused");
        // The status line arrived before the cut, so the transfer ends with 200 and is still an
        // error: 5000 of the announced 200000 bytes came.
        QTest::newRow("cut in mid-body") << withMembers(bigRoute, {{"close_after", 5000}}) << false << 60000 << 200
                                         << QString("closed");
        // No size was announced to compare with; here only the missing final chunk tells that the
        // body is incomplete.
        QTest::newRow("chunked, cut in mid-body")
            << withMembers(bigRoute, {{"close_after", 5000}, {"chunked", true}, {"chunk_size", 1000}}) << false << 60000
            << 200 << QString("closed");
        // The server waits 5 s and the request only 300 ms, so the time-out strikes before there
        // is a status.
        QTest::newRow("no answer within the time-out")
            << withMembers(route, {{"delay", 5}}) << false << 300 << 0 << QString("timed out");
        // The first 1000 bytes arrive and then nothing for 5 s, so the status is 200 when the
        // time-out strikes.
        QTest::newRow("stalls within the body") << withMembers(bigRoute, {{"chunk_size", 1000}, {"chunk_pause", 5}})
                                                << false << 300 << 200 << QString("timed out");
    }
    void failedDownloadKeepsTheOldFile()
    {
        QFETCH(QJsonObject, route);
        QFETCH(bool, serverDown);
        QFETCH(int, timeoutMs);
        QFETCH(int, status);
        QFETCH(QString, messagePart);
        HttpFixture http;
        QVERIFY2(http.start({route}), qPrintable(http.errorString()));
        const QString target = m_folder->filePath("file.dll");
        // The old contents differ from those of the routes, so even a partly overwritten file is
        // noticed.
        writeFile(target, "good old contents");

        // The refused row goes to a port where nobody listens; the fixture runs all the same but
        // is not asked.
        HttpRequest request{serverDown
                                ? QUrl(QStringLiteral("http://127.0.0.1:%1/file.dll").arg(HttpFixture::closedPort()))
                                : http.url("/file.dll")};
        request.targetFile = target;
        request.timeoutMs = timeoutMs;
        QElapsedTimer clock;
        clock.start();
        const TransferLog log = runTransfer(request);

        QVERIFY(log.ended());
        QVERIFY(log.last().isError);
        QVERIFY(!log.last().isCancelled);
        QVERIFY2(log.last().errorMessage.contains(messagePart, Qt::CaseInsensitive),
                 qPrintable(log.last().errorMessage));
        QCOMPARE(log.last().status, status);
        QVERIFY(log.last().savedFile.isEmpty());
        QCOMPARE(fileContents(target), QByteArray("good old contents"));
        QCOMPARE(filesIn(m_folder->path()), QStringList{"file.dll"});
        // In the 300 ms rows the server pauses for 5 s. A limit of 4 s lies between the two, so a
        // transfer that waited for the server would fail here.
        if (timeoutMs < 1000)
            QVERIFY2(clock.elapsed() < 4000, "the time-out did not end the transfer");
    }

    void answerInMemoryWithStatusAndHeaders()
    {
        HttpFixture http;
        QVERIFY2(http.start({withMembers(HttpFixture::route("/q", 201, "línea 1\nlínea 2\n"),
                                         {{"headers", QJsonObject{{"X-Answer", "42"}}}})}),
                 qPrintable(http.errorString()));
        // Without a target file the body is collected in memory.
        const TransferLog log = runTransfer(HttpRequest{http.url("/q")});
        QVERIFY(log.ended());
        QVERIFY2(!log.last().isError, qPrintable(log.last().errorMessage));
        QCOMPARE(log.last().status, 201);
        // Sent as X-Answer and asked for as x-answer: header names are compared without regard to
        // case.
        QCOMPARE(log.last().responseHeader("x-answer"), QByteArray("42"));
        QCOMPARE(QString::fromUtf8(log.last().body), QStringLiteral("línea 1\nlínea 2\n"));
        QVERIFY(log.last().savedFile.isEmpty());
    }

    void errorPageBodyStaysAvailable()
    {
        HttpFixture http;
        QVERIFY2(http.start({HttpFixture::route("/missing", 404, "no such user")}), qPrintable(http.errorString()));
        HttpRequest request{http.url("/missing")};
        request.targetFile = m_folder->filePath("DurvelPC.dll");
        const TransferLog log = runTransfer(request);
        QVERIFY(log.last().isError);
        // The body of an error answer is kept in memory even if a target file was named, so the
        // caller can read the server's message, and the target is not created.
        QCOMPARE(log.last().body, QByteArray("no such user"));
        QVERIFY(!QFile::exists(request.targetFile));
    }

    void requestReachesTheServerWithHeadersAndBody_data()
    {
        QTest::addColumn<HttpRequest::Method>("method");
        QTest::addColumn<QByteArray>("methodName");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("GET") << HttpRequest::Method::Get << QByteArray("GET") << QByteArray();
        // The length of 21 is given because the body has a zero byte in it, where a plain C string
        // would end. It counts 16 bytes of JSON, with the é as two, then the zero and the 4 of
        // "tail".
        QTest::newRow("POST") << HttpRequest::Method::Post << QByteArray("POST")
                              << QByteArray("{\"text\":\"caf\xc3\xa9\"}\0tail", 21);
    }
    void requestReachesTheServerWithHeadersAndBody()
    {
        QFETCH(HttpRequest::Method, method);
        QFETCH(QByteArray, methodName);
        QFETCH(QByteArray, body);
        HttpFixture http;
        QVERIFY2(http.start({HttpFixture::route("/SYNC/DISP1/durvelpc.zip", 200, "STOCK#12,5\n")}),
                 qPrintable(http.errorString()));

        HttpRequest request{http.url("/SYNC/DISP1/durvelpc.zip?pocketId=20&id=A%2F1")};
        request.method = method;
        request.body = body;
        request.headers = {
            {"Type", "NDQUERY"}, {"response_query", "PELLAMO_STOCK;A-1"}, {"Content-Type", "application/json"}};
        const TransferLog log = runTransfer(request);
        QVERIFY2(!log.last().isError, qPrintable(log.last().errorMessage));
        QCOMPARE(log.last().body, QByteArray("STOCK#12,5\n"));

        const QList<RecordedHttpRequest> received = http.requests();
        // Exactly one request arrived, so nothing was sent twice.
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].method, methodName);
        QCOMPARE(received[0].path, QStringLiteral("/SYNC/DISP1/durvelpc.zip"));
        // The escaped slash arrives as %2F, just as it was written in the address, and is not
        // decoded to "A/1" on the way.
        QCOMPARE(received[0].query, QStringLiteral("pocketId=20&id=A%2F1"));
        QCOMPARE(received[0].header("Type"), QByteArray("NDQUERY"));
        QCOMPARE(received[0].header("response_query"), QByteArray("PELLAMO_STOCK;A-1"));
        QCOMPARE(received[0].body, body);
    }

    // The time-out limits how long nothing arrives, not the whole transfer. Ten chunks have nine
    // pauses of 0.2 s between them, 1.8 s in all, while each pause stays well below the 0.8 s
    // allowed.
    void steadySlowDownloadOutlastsTheTimeout()
    {
        HttpFixture http;
        QVERIFY2(http.start({QJsonObject{
                     {"path", "/slow"}, {"body_size", 10000}, {"chunk_size", 1000}, {"chunk_pause", 0.2}}}),
                 qPrintable(http.errorString()));
        HttpRequest request{http.url("/slow")};
        request.timeoutMs = 800; // the whole body takes about 1.8 s; no pause is that long
        request.targetFile = m_folder->filePath("slow.bin");
        const TransferLog log = runTransfer(request);
        QVERIFY2(!log.last().isError, qPrintable(log.last().errorMessage));
        QCOMPARE(fileContents(request.targetFile), HttpFixture::patternBytes(10000));
    }

    void cancelEndsTheTransferAndKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("fromListener");
        QTest::newRow("cancelled by the caller") << false;
        QTest::newRow("cancelled by its own listener") << true;
    }
    void cancelEndsTheTransferAndKeepsTheOldFile()
    {
        QFETCH(bool, fromListener);
        HttpFixture http;
        // A hundred chunks at 0.1 s apart take about ten seconds, so the transfer is still running
        // when it is cancelled.
        QVERIFY2(http.start({QJsonObject{
                     {"path", "/slow"}, {"body_size", 100000}, {"chunk_size", 1000}, {"chunk_pause", 0.1}}}),
                 qPrintable(http.errorString()));
        const QString target = m_folder->filePath("slow.bin");
        writeFile(target, "good old contents");
        HttpRequest request{http.url("/slow")};
        request.targetFile = target;

        TransferLog log;
        QPointer<HttpTransfer> transfer;
        // The listener uses the pointer that this assignment sets. That works because no event is
        // delivered before start has returned.
        transfer = HttpTransfer::start(request, [&log, &transfer, fromListener](const HttpEvent &event) {
            log.events.append(event);
            if (fromListener && event.phase == HttpEvent::Phase::Progress)
                transfer->cancel();
        });
        // Cancelling only after the first progress makes sure that part of the body has arrived
        // and has to be thrown away.
        QVERIFY(QTest::qWaitFor([&log] { return log.count(HttpEvent::Phase::Progress) > 0; }, 10000));
        if (!fromListener)
            transfer->cancel();

        // Checked without running the event loop again: cancel reports the end before it returns,
        // also when called from inside the listener.
        QVERIFY(log.ended());
        QCOMPARE(log.count(HttpEvent::Phase::Ended), 1);
        // Its first progress event cancels, and none may follow. When the caller cancels, several
        // may have come before.
        if (fromListener)
            QCOMPARE(log.count(HttpEvent::Phase::Progress), 1);
        QVERIFY(log.last().isError);
        QVERIFY(log.last().isCancelled);
        QVERIFY(log.last().savedFile.isEmpty());
        // The transfer deletes itself some time after its end, which turns the QPointer null;
        // nobody else has to delete it.
        QVERIFY(QTest::qWaitFor([&transfer] { return transfer.isNull(); }, 5000));
        QCOMPARE(fileContents(target), QByteArray("good old contents"));
        QCOMPARE(filesIn(m_folder->path()), QStringList{"slow.bin"});
    }

    void contextGoneAbortsWithoutCallingTheListener()
    {
        HttpFixture http;
        QVERIFY2(http.start({withMembers(HttpFixture::route("/late", 200, "late"), {{"delay", 1}})}),
                 qPrintable(http.errorString()));
        int calls = 0;
        // The transfer is tied to the life of this object and drops its listener when the object
        // goes.
        auto context = std::make_unique<QObject>();
        QPointer<HttpTransfer> transfer = HttpTransfer::start(
            HttpRequest{http.url("/late")}, [&calls](const HttpEvent &) { ++calls; }, context.get());
        // Destroyed before the event loop has run and while the server still holds back its answer
        // for a second, so no event can have come earlier.
        context.reset();
        QVERIFY(QTest::qWaitFor([&transfer] { return transfer.isNull(); }, 5000));
        QTRY_VERIFY(httpRequestsSettled());
        // Not even the end is reported, as what the listener refers to may be gone along with its
        // context.
        QCOMPARE(calls, 0);
    }

    void unusableRequestEndsAsAnErrorAfterStartReturns_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("targetName");
        QTest::addColumn<QString>("messagePart");
        // An unset server address leaves only the path: every such request must fail, not hang.
        QTest::newRow("no host") << QUrl("/SYNC/DISP1/durvelpc.zip") << QString() << QString("protocol");
        // An empty address fails just as one without a host does, with a message about the
        // protocol.
        QTest::newRow("empty address") << QUrl() << QString() << QString("protocol");
        // The message has to name the folder, so the target is found unusable and no connection
        // error to this address is reported instead.
        QTest::newRow("target folder missing")
            << QUrl("http://127.0.0.1:1/never") << QString("no-such-folder/file.dll") << QString("no-such-folder");
    }
    void unusableRequestEndsAsAnErrorAfterStartReturns()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, targetName);
        QFETCH(QString, messagePart);
        bool startReturned = false;
        bool calledBeforeReturn = false;
        TransferLog log;
        HttpRequest request{url};
        if (!targetName.isEmpty())
            request.targetFile = m_folder->filePath(targetName);
        HttpTransfer::start(request, [&](const HttpEvent &event) {
            // Once true it stays true, so one early call is noticed even if later ones are in
            // order.
            calledBeforeReturn = calledBeforeReturn || !startReturned;
            log.events.append(event);
        });
        // Set only after start is back. Callers can thus finish their own set-up before the
        // listener runs, even for a request that fails at once.
        startReturned = true;
        QVERIFY(QTest::qWaitFor([&log] { return log.ended(); }, 5000));
        QVERIFY(!calledBeforeReturn);
        // The failure is a single Ended event, with no Began before it.
        QCOMPARE(log.events.size(), 1);
        QVERIFY(log.last().isError);
        QVERIFY2(log.last().errorMessage.contains(messagePart, Qt::CaseInsensitive),
                 qPrintable(log.last().errorMessage));
    }

private:
    std::optional<QTemporaryDir> m_folder;
};

// Network and file access need only a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
