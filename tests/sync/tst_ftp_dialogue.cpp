// ctest-label: net
#include "app/log.h"
#include "engine/platform/directories.h"
#include "sync/ftp_connection.h"

#include "scripted_server.h"
#include "test_certificates.h"
#include "test_root.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace std::chrono_literals;
using Script = std::function<void(ScriptedServer &)>;
// Lets a Script be a column of test data and be fetched again with QFETCH. The macro specialises a
// Qt template, so it has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Script)

namespace {

// Kept as bytes because the scripts compare raw protocol lines. Some scripts spell out "user
// alice" and "pass pw-never-logged" themselves, so changing either constant means changing those
// lines too.
const QByteArray user = "alice";
const QByteArray password = "pw-never-logged";
const QString remoteFile = QStringLiteral("Pellamo/ver.dll");

// The dialogue of a passive download up to the data connection, for the rows below.
void untilRetrieve(ScriptedServer &s)
{
    // Ends right after the retr command, so the caller scripts the reply. The data connection is
    // accepted before retr is expected: the client has to connect first and send the command
    // afterwards.
    s.login(user, password).expect("pasv").passive().acceptData().expect("retr Pellamo/ver.dll");
}

// From the download command to the end: the file, its confirmation and the goodbye.
void deliverVersionList(ScriptedServer &s)
{
    // Contains its own expectation of retr, so it follows a script that stopped at acceptData().
    // After untilRetrieve() the command would be expected twice.
    s.expect("retr Pellamo/ver.dll")
        .reply("150 opening")
        .sendData("1.2.21\r\n")
        .closeData()
        .reply("226 done")
        .expect("quit")
        .reply("221 bye");
}

// The marker keeps a missing file distinguishable from an empty one when contents are compared.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Listening without a port number lets the system pick a free one. The probe closes when the
// function returns, so nothing listens there any more and a connection attempt is refused.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

// The client's side of the dialogue, byte for byte, against a server that plays a script:
// the details a real server hides and the misbehaviour it never shows.
class TestFtpDialogue : public QObject
{
    Q_OBJECT

    std::optional<TestRoot> m_root;
    // Created once for the whole class. The scripted TLS session passes them to its server, while
    // the other servers start without any.
    TestCertificates m_certificates;

    // Overwrites the time-out and log file of the options it is given and keeps the rest, such as
    // security, grace and throughput. The 2 seconds matter to the scripts: a stall(4) outlasts
    // them, so the client gives up first.
    FtpConnection connection(quint16 port, FtpOptions options = {}) const
    {
        options.timeout = 2s;
        options.logFile = AppLog::logFilePath(m_root->directories());
        return FtpConnection({QStringLiteral("127.0.0.1"), QString::fromUtf8(user), QString::fromUtf8(password), port},
                             options);
    }

    QString cachesFile(const QString &name) const
    {
        return m_root->directories().filePath(Directories::Base::Caches, name);
    }

    // Gives an empty array when there is no log, so a test that needs to know whether the file
    // exists has to ask for the file itself.
    QByteArray logText() const
    {
        QFile log(AppLog::logFilePath(m_root->directories()));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_certificates.create(), qPrintable(m_certificates.errorString())); }

    // Runs before every data row as well, so the caches start afresh and a log file found later
    // was written by that row.
    void init() { m_root.emplace(); }

    void cleanup() { m_root.reset(); }

    void downloadDialogues_data()
    {
        QTest::addColumn<Script>("script");
        // A column because one row logs in with an empty password. In the test function the
        // fetched value hides the constant of the same name.
        QTest::addColumn<QString>("password");

        // A multi-line reply ends at a line with the opening code followed by a blank. "221 not
        // the end" has the blank but another code, so the client must read on to "220 ready"
        // before sending user. send() is given the line ends explicitly here.
        QTest::newRow("multi-line greeting, 150 then 226 after the data") << Script([](ScriptedServer &s) {
            s.send("220-Welcome\r\n220-to the edition\r\n221 not the end\r\n220 ready\r\n")
                .expect("user alice")
                .reply("331 password")
                .expect("pass pw-never-logged")
                .reply("230 in")
                .expect("type I")
                .reply("200 binary")
                .expect("pasv")
                .passive()
                .acceptData();
            deliverVersionList(s);
        }) << QString::fromUtf8(password);
        // The 250 is already the final answer, so the script sends no 226 and expects quit right
        // after the data. A client that insisted on another reply would wait until its time-out.
        QTest::newRow("a direct 2xx to retr: no further reply is read") << Script([](ScriptedServer &s) {
            untilRetrieve(s);
            s.reply("250 here it comes").sendData("1.2.21\r\n").closeData().expect("quit").reply("221 bye");
        }) << QString::fromUtf8(password);
        // The next line expected after 230 is "type I", so a client that sent its password anyway
        // would break the script.
        QTest::newRow("230 after user: no password is sent") << Script([](ScriptedServer &s) {
            s.reply("220 hi")
                .expect("user alice")
                .reply("230 no password needed")
                .expect("type I")
                .reply("200 binary")
                .expect("pasv")
                .passive()
                .acceptData();
            deliverVersionList(s);
        }) << QString::fromUtf8(password);
        // The null QString in the row becomes the client's password. The login still has to
        // include the pass command, here with nothing after its blank.
        QTest::newRow("an empty password is still sent after the blank") << Script([](ScriptedServer &s) {
            s.login(user, "").expect("pasv").passive().acceptData();
            deliverVersionList(s);
        }) << QString();
        // The address is written with commas, as in a 227 reply. The server listens on loopback,
        // so acceptData() can be met only if the client ignores the announced host.
        QTest::newRow("an unroutable passive address: the data goes to the control peer")
            << Script([](ScriptedServer &s) {
                   s.login(user, password).expect("pasv").passive("203,0,113,7").acceptData();
                   deliverVersionList(s);
               })
            << QString::fromUtf8(password);
        QTest::newRow("a private passive address likewise") << Script([](ScriptedServer &s) {
            s.login(user, password).expect("pasv").passive("192,168,1,20").acceptData();
            deliverVersionList(s);
        }) << QString::fromUtf8(password);
        // The 226 has already confirmed the file when the line drops, so a missing answer to quit
        // must not turn the download into a failure.
        QTest::newRow("a server that drops the line instead of answering quit") << Script([](ScriptedServer &s) {
            untilRetrieve(s);
            s.reply("150 opening").sendData("1.2.21\r\n").closeData().reply("226 done").expect("quit").closeControl();
        }) << QString::fromUtf8(password);
    }

    void downloadDialogues()
    {
        QFETCH(Script, script);
        QFETCH(QString, password);

        ScriptedServer server;
        // Calling the script just queues the steps. They are played once the server starts, so
        // this has to come before start().
        script(server);
        QVERIFY2(server.start(), qPrintable(server.errorString()));

        FtpOptions options;
        options.timeout = 2s;
        options.logFile = AppLog::logFilePath(m_root->directories());
        // Not made through connection(), which always logs in with the constant password and so
        // could not serve the row with the empty one.
        FtpConnection ftp({QStringLiteral("127.0.0.1"), QString::fromUtf8(user), password, server.port()}, options);
        const Result<FtpSuccess> downloaded = ftp.download(
            {m_root->directories().path(Directories::Base::Caches), QStringLiteral("ver.dll"), remoteFile});
        QVERIFY2(downloaded, qPrintable(downloaded ? QString() : downloaded.failure().text));
        const QString successPath = downloaded->path;
        QCOMPARE(successPath, cachesFile(QStringLiteral("ver.dll")));
        QCOMPARE(readFile(successPath), QByteArray("1.2.21\r\n"));
        // The client's success does not prove that the dialogue went as scripted. Waiting for the
        // end also checks the last steps, such as quit, and the transcript shows where a script
        // stopped.
        QVERIFY2(server.waitForEnd(), server.transcript().constData());
    }

    void failures_data()
    {
        QTest::addColumn<Script>("script");
        QTest::addColumn<QString>("expectedError");

        // An empty Script means that no server is started. failures() then connects to a port
        // nobody listens on.
        QTest::newRow("connection refused") << Script() << QStringLiteral("connection refused");
        QTest::newRow("greeting without a code")
            << Script([](ScriptedServer &s) { s.reply("hello there"); }) << QStringLiteral("invalid server reply");
        QTest::newRow("greeting that refuses")
            << Script([](ScriptedServer &s) { s.reply("421 too many users"); }) << QStringLiteral("421 too many users");
        // A 1xx reply is preliminary, so the client has to read another one before it decides. The
        // error is the text of the second reply, not of the first.
        QTest::newRow("1xx greeting followed by a refusal")
            << Script([](ScriptedServer &s) { s.reply("120 wait a moment").reply("421 gave up"); })
            << QStringLiteral("421 gave up");
        QTest::newRow("530 on login") << Script([](ScriptedServer &s) {
            s.reply("220 hi")
                .expect("user alice")
                .reply("331 password")
                .expect("pass pw-never-logged")
                .reply("530 Login incorrect.");
        }) << QStringLiteral("530 Login incorrect.");
        // The lines of the reply are joined with a single line feed, without the carriage returns
        // they arrived with, and the code stays on each of them.
        QTest::newRow("multi-line refusal keeps every line") << Script([](ScriptedServer &s) {
            s.reply("220 hi").expect("user alice").send("530-Not allowed\r\n530 from here\r\n");
        }) << QStringLiteral("530-Not allowed\n530 from here");
        QTest::newRow("binary type refused") << Script([](ScriptedServer &s) {
            s.reply("220 hi").expect("user alice").reply("230 in").expect("type I").reply("504 no binary here");
        }) << QStringLiteral("504 no binary here");
        // The code itself signals success, yet without an address there is nowhere to connect. The
        // reply is then reported as the error, word for word.
        QTest::newRow("bad 227 without an address") << Script([](ScriptedServer &s) {
            s.login(user, password).expect("pasv").reply("227 Entering Passive Mode.");
        }) << QStringLiteral("227 Entering Passive Mode.");
        // The six numbers are four address bytes and two port bytes. 300 does not fit in a byte,
        // so the reply is rejected instead of being turned into a wrong port.
        QTest::newRow("bad 227 with a number beyond a byte") << Script([](ScriptedServer &s) {
            s.login(user, password).expect("pasv").reply("227 Entering Passive Mode (127,0,0,1,300,7).");
        }) << QStringLiteral("227 Entering Passive Mode (127,0,0,1,300,7).");
        QTest::newRow("550 on retr") << Script([](ScriptedServer &s) {
            untilRetrieve(s);
            s.reply("550 No such file.");
        }) << QStringLiteral("550 No such file.");
        // The end of the data alone does not make a download complete. Without the final reply the
        // three bytes received count as a broken transfer.
        QTest::newRow("server closes mid-transfer") << Script([](ScriptedServer &s) {
            untilRetrieve(s);
            s.reply("150 opening").sendData("1.2").closeData().closeControl();
        }) << QStringLiteral("connection closed");
        // Here the control connection survives, so the error is the server's own 426 text and not
        // a general "connection closed".
        QTest::newRow("server aborts the transfer") << Script([](ScriptedServer &s) {
            untilRetrieve(s);
            s.reply("150 opening").sendData("1.2").closeData().reply("426 Transfer aborted.");
        }) << QStringLiteral("426 Transfer aborted.");
        // The server stays silent for longer than the client's 2 seconds while keeping the
        // connection open, so the client's own time-out must end the wait.
        QTest::newRow("server stops answering")
            << Script([](ScriptedServer &s) { s.reply("220 hi").expect("user alice").stall(4); })
            << QStringLiteral("timed out");
        // The same limit applies to the data connection: the first bytes arrive and then nothing
        // more, with no close to mark the end.
        QTest::newRow("data connection that stalls") << Script([](ScriptedServer &s) {
            untilRetrieve(s);
            s.reply("150 opening").sendData("1.2").stall(4);
        }) << QStringLiteral("timed out");
    }

    // Each failure comes back with its text, the session ends without "quit", and the
    // local file keeps what it held before.
    void failures()
    {
        QFETCH(Script, script);
        QFETCH(QString, expectedError);

        ScriptedServer server;
        quint16 port = freePort();
        // A std::function without a target tests as false, which is how the "connection refused"
        // row skips the server and keeps the free port.
        if (script) {
            script(server);
            // Added to every scripted row: after the failure the client must close the connection,
            // and a quit sent before that would not match the script.
            server.expectClose();
            QVERIFY2(server.start(), qPrintable(server.errorString()));
            port = server.port();
        }
        // An earlier version is put in place under the target name. Its content differs from what
        // the scripts send, so a partial overwrite would be seen.
        QFile old(cachesFile(QStringLiteral("ver.dll")));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("1.2.20\r\n") > 0);
        old.close();

        const Result<FtpSuccess> downloaded = connection(port).download(
            {m_root->directories().path(Directories::Base::Caches), QStringLiteral("ver.dll"), remoteFile});
        QVERIFY(!downloaded);
        QCOMPARE(downloaded.failure().text, expectedError);
        QCOMPARE(readFile(cachesFile(QStringLiteral("ver.dll"))), QByteArray("1.2.20\r\n"));
        // The old file must be the single one in the folder, so a partly received file may not
        // stay under another name.
        QCOMPARE(QDir(m_root->directories().path(Directories::Base::Caches)).entryList(QDir::Files),
                 QStringList{QStringLiteral("ver.dll")});
        if (script)
            QVERIFY2(server.waitForEnd(), server.transcript().constData());
        QVERIFY(!logText().contains(password));
    }

    // A server that trickles keeps every wait short of the time-out; the session's own bound
    // ends it all the same, as a time-out, and it closes without "quit".
    void tricklingServerTimesOut_data()
    {
        QTest::addColumn<Script>("script");

        // At 8 bytes a second the greeting, 406 bytes with its code, would take about 51 seconds.
        // The line end comes last, so the reply stays incomplete all that time although bytes keep
        // arriving.
        const QByteArray longLine = QByteArray(400, 'x') + "\r\n";
        QTest::newRow("greeting") << Script([longLine](ScriptedServer &s) { s.trickle("220 " + longLine, 8); });
        QTest::newRow("reply to the user") << Script([longLine](ScriptedServer &s) {
            s.reply("220 hi").expect("user alice").trickle("331 " + longLine, 8);
        });
        // Each "331-a" is a complete line but announces more to follow, and the closing "331 "
        // never comes. A limit that began again with each line would not end this session.
        QTest::newRow("multi-line reply") << Script([](ScriptedServer &s) {
            s.reply("220 hi").expect("user alice").trickle(QByteArray("331-a\r\n").repeated(60), 8);
        });
        // 400 bytes at this pace would take 50 seconds. Here it is the data connection that
        // trickles, after a login at normal speed.
        QTest::newRow("file") << Script([](ScriptedServer &s) {
            untilRetrieve(s);
            s.reply("150 opening").trickleData(400, 8);
        });
    }

    void tricklingServerTimesOut()
    {
        QFETCH(Script, script);

        ScriptedServer server;
        script(server);
        server.expectClose();
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        FtpOptions options;
        // A short grace and a floor of 1,024 bytes a second: a trickle of 8 bytes a second stays
        // far below it, so the session should end soon after the first second.
        options.sessionGrace = 1s;
        options.minimumThroughput = 1024;
        QElapsedTimer clock;
        clock.start();
        const Result<FtpSuccess> downloaded = connection(server.port(), options)
                                                  .download({m_root->directories().path(Directories::Base::Caches),
                                                             QStringLiteral("ver.dll"), remoteFile});
        const qint64 tookMs = clock.elapsed();
        QVERIFY(!downloaded);
        QCOMPARE(downloaded.failure().kind, Failure::Kind::Network);
        // The session's bound reports the same kind and text as a single read that waits too long,
        // so callers have one time-out to handle.
        QCOMPARE(downloaded.failure().text, QStringLiteral("timed out"));
        // The whole trickle would take close to a minute; each read alone, under the time-out.
        QVERIFY2(tookMs < 4000, qPrintable(QString::number(tookMs)));
        QVERIFY2(server.waitForEnd(), server.transcript().constData());
        // Nothing was stored under this name beforehand, so its absence shows that the bytes
        // received did not become a local file.
        QVERIFY(!QFile::exists(cachesFile(QStringLiteral("ver.dll"))));
    }

    // The bound follows the bytes: a slow transfer that keeps above the floor outlasts the
    // grace and completes.
    void steadySlowTransferOutlastsTheGrace()
    {
        ScriptedServer server;
        untilRetrieve(server);
        // 300 bytes at 200 a second take about 1.5 seconds, three times the grace of 500 ms set
        // below. The pace is twice the floor of 100 bytes a second, so the allowed time grows
        // faster than the time used.
        server.reply("150 opening").trickleData(300, 200).closeData().reply("226 done").expect("quit").reply("221 bye");
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        FtpOptions options;
        options.sessionGrace = 500ms;
        options.minimumThroughput = 100;
        QElapsedTimer clock;
        clock.start();
        const Result<FtpSuccess> downloaded = connection(server.port(), options)
                                                  .download({m_root->directories().path(Directories::Base::Caches),
                                                             QStringLiteral("ver.dll"), remoteFile});
        QVERIFY2(downloaded, qPrintable(downloaded ? QString() : downloaded.failure().text));
        // Guards the test itself: a transfer quicker than the grace would pass without showing
        // that the bound was extended.
        QVERIFY(clock.elapsed() > 1000);
        QCOMPARE(readFile(downloaded->path), QByteArray(300, 'x'));
        QVERIFY2(server.waitForEnd(), server.transcript().constData());
    }

    // A file that should be a few bytes is refused as soon as it passes its cap: the old
    // local file stays and nothing of the larger one is kept.
    void sizeCap_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("accepted");

        // The cap is inclusive: the request below allows 100 bytes, so 100 are accepted and 101
        // refused.
        QTest::newRow("at the cap") << qint64(100) << true;
        QTest::newRow("one byte past") << qint64(101) << false;
        // So much data shows that the refusal does not wait for the whole file to arrive.
        QTest::newRow("100 MB") << qint64(100) * 1024 * 1024 << false;
    }
    void sizeCap()
    {
        QFETCH(qint64, size);
        QFETCH(bool, accepted);

        ScriptedServer server;
        untilRetrieve(server);
        server.reply("150 opening").sendDataCount(size).closeData();
        // The confirmation and the goodbye are scripted for the accepted row alone, because a
        // client that passes its cap breaks off before either.
        if (accepted)
            server.reply("226 done").expect("quit").reply("221 bye");
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        QFile old(cachesFile(QStringLiteral("ver.dll")));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("1.2.20\r\n") > 0);
        old.close();

        // The last field of the request is the cap in bytes. The other downloads in this class
        // leave it out.
        const Result<FtpSuccess> downloaded = connection(server.port()).download(
            {m_root->directories().path(Directories::Base::Caches), QStringLiteral("ver.dll"), remoteFile, 100});
        QCOMPARE(bool(downloaded), accepted);
        if (accepted) {
            QCOMPARE(readFile(cachesFile(QStringLiteral("ver.dll"))).size(), 100);
            QVERIFY2(server.waitForEnd(), server.transcript().constData());
            return;
        }
        // The kind is Data, not Network: the connection worked, and it was the file that broke the
        // rule. The old local file must be intact and alone in its folder.
        QCOMPARE(downloaded.failure().kind, Failure::Kind::Data);
        QCOMPARE(readFile(cachesFile(QStringLiteral("ver.dll"))), QByteArray("1.2.20\r\n"));
        QCOMPARE(QDir(m_root->directories().path(Directories::Base::Caches)).entryList(QDir::Files),
                 QStringList{QStringLiteral("ver.dll")});
    }

    void uploadStagesThenRenames_data()
    {
        QTest::addColumn<Script>("renaming");

        // The client compares the stored size with the 34 bytes it sent before it renames. The
        // rename takes two commands: rnfr names the staged file, rnto gives it the final name.
        QTest::newRow("a server that renames over the old file") << Script([](ScriptedServer &s) {
            s.expect("size Pellamo/docs/a.dll.part")
                .reply("213 34")
                .expect("rnfr Pellamo/docs/a.dll.part")
                .reply("350 ready")
                .expect("rnto Pellamo/docs/a.dll")
                .reply("250 renamed");
        });
        // A 502 means the size cannot be checked, and the upload goes on without it. The old file
        // is deleted only after a direct rename was refused, and the rename then starts again from
        // rnfr, because rnto has to follow directly on it.
        QTest::newRow("a server that will not: the old file makes way") << Script([](ScriptedServer &s) {
            s.expect("size Pellamo/docs/a.dll.part")
                .reply("502 not offered")
                .expect("rnfr Pellamo/docs/a.dll.part")
                .reply("350 ready")
                .expect("rnto Pellamo/docs/a.dll")
                .reply("550 file exists")
                .expect("dele Pellamo/docs/a.dll")
                .reply("250 deleted")
                .expect("rnfr Pellamo/docs/a.dll.part")
                .reply("350 ready")
                .expect("rnto Pellamo/docs/a.dll")
                .reply("250 renamed");
        });
    }

    void uploadStagesThenRenames()
    {
        QFETCH(Script, renaming);

        ScriptedServer server;
        server.login(user, password)
            .expect("pasv")
            .passive()
            .acceptData()
            .expect("stor Pellamo/docs/a.dll.part")
            .reply("150 send it")
            .receiveData()
            .reply("226 stored");
        // The row supplies the steps between the stored data and the goodbye, so it must be queued
        // exactly here.
        renaming(server);
        server.expect("quit").reply("221 bye");
        QVERIFY2(server.start(), qPrintable(server.errorString()));

        const QString local = cachesFile(QStringLiteral("a.dll"));
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("INSERT INTO CAPVENTA VALUES (1);\r\n") > 0);
        // Closing flushes the content to disk. Without it the upload, which opens the file by its
        // path, could find it empty.
        file.close();

        const Result<FtpSuccess> sent = connection(server.port()).upload({local, QStringLiteral("Pellamo/docs/a.dll")});
        QVERIFY(sent);
        // The text has 32 characters and a two-byte line end, which makes the 34 that the first
        // row's size reply confirms.
        QCOMPARE(sent->bytes, 34);
        QCOMPARE(sent->path, QStringLiteral("127.0.0.1Pellamo/docs/a.dll"));
        QVERIFY2(server.waitForEnd(), server.transcript().constData());
        // Read after waitForEnd(), when the script has finished receiving. The line end must
        // arrive unchanged.
        QCOMPARE(server.receivedData(), QByteArray("INSERT INTO CAPVENTA VALUES (1);\r\n"));
    }

    void brokenUploadNeverTakesTheFinalName_data()
    {
        QTest::addColumn<Script>("afterStore");
        QTest::addColumn<QString>("expectedError");
        QTest::addColumn<int>("copies"); // of the file's text: enough of them fill every socket buffer

        QTest::newRow("refused after the data")
            << Script([](ScriptedServer &s) { s.reply("150 send it").receiveData().reply("452 disk full"); })
            << QStringLiteral("452 disk full") << 1;
        QTest::newRow("refused at once") << Script([](ScriptedServer &s) { s.reply("553 name not allowed"); })
                                         << QStringLiteral("553 name not allowed") << 1;
        QTest::newRow("control connection lost")
            << Script([](ScriptedServer &s) { s.reply("150 send it").receiveData().closeControl(); })
            << QStringLiteral("connection closed") << 1;
        // "half an order" has 13 characters, so the size reply matches and the client goes on to
        // the rename. Its refusal is then the error of the whole upload.
        QTest::newRow("rename refused") << Script([](ScriptedServer &s) {
            s.reply("150 send it")
                .receiveData()
                .reply("226 stored")
                .expect("size Pellamo/docs/a.dll.part")
                .reply("213 13")
                .expect("rnfr Pellamo/docs/a.dll.part")
                .reply("550 gone");
        }) << QStringLiteral("550 gone") << 1;
        // A 226 alone is not enough: 4 stored bytes against 13 sent mean a cut file. The client
        // removes the staged file and does not start a rename.
        QTest::newRow("confirmed, but the server holds less than was sent") << Script([](ScriptedServer &s) {
            s.reply("150 send it")
                .receiveData()
                .reply("226 stored")
                .expect("size Pellamo/docs/a.dll.part")
                .reply("213 4")
                .expect("dele Pellamo/docs/a.dll.part")
                .reply("250 deleted");
        }) << QStringLiteral("incomplete upload: 4 of 13 bytes stored") << 1;
        // The server answers without reading, then drops the data connection: the client is
        // blocked in a write when its reply arrives.
        QTest::newRow("refused while a write is blocked") << Script([](ScriptedServer &s) {
            // 2,500,000 copies of 13 bytes make 32.5 MB. The pause gives the client time to fill
            // the buffers, and the refusal is sent before the data connection closes, so the
            // client can report it in place of a plain write error.
            s.reply("150 send it").stall(0.5).reply("552 quota exceeded").closeData();
        }) << QStringLiteral("552 quota exceeded") << 2'500'000;
    }

    void brokenUploadNeverTakesTheFinalName()
    {
        QFETCH(Script, afterStore);
        QFETCH(QString, expectedError);
        QFETCH(int, copies);

        ScriptedServer server;
        // Common to all rows up to the stor command, which already carries the staged name. The
        // row then supplies the server's behaviour from there on.
        server.login(user, password).expect("pasv").passive().acceptData().expect("stor Pellamo/docs/a.dll.part");
        afterStore(server);
        // The session has to end by closing, without quit, after whatever the row scripted.
        server.expectClose();
        QVERIFY2(server.start(), qPrintable(server.errorString()));

        const QString local = cachesFile(QStringLiteral("a.dll"));
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray("half an order").repeated(copies)) > 0);
        file.close();

        const Result<FtpSuccess> sent = connection(server.port()).upload({local, QStringLiteral("Pellamo/docs/a.dll")});
        QVERIFY(!sent);
        QCOMPARE(sent.failure().text, expectedError);
        // The script allows no rename to the final name and no quit.
        QVERIFY2(server.waitForEnd(), server.transcript().constData());
    }

    // Staging would make no sense for an append, which needs the server's existing file. So the
    // command carries the final name, and quit follows the 226 with no size check or rename
    // between them.
    void appendGoesStraightToItsName()
    {
        ScriptedServer server;
        server.login(user, password)
            .expect("pasv")
            .passive()
            .acceptData()
            .expect("appe Pellamo/actions/log.dll")
            .reply("150 send it")
            .receiveData()
            .reply("226 appended")
            .expect("quit")
            .reply("221 bye");
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        const QString local = cachesFile(QStringLiteral("more.dll"));
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("more") > 0);
        file.close();

        QVERIFY(connection(server.port()).append({local, QStringLiteral("Pellamo/actions/log.dll")}));
        QVERIFY2(server.waitForEnd(), server.transcript().constData());
        QCOMPARE(server.receivedData(), QByteArray("more"));
    }

    // Explicit TLS: AUTH TLS is the first line sent, REST comes before PBSZ, and with data
    // protection off the data connection stays plain after "PROT C".
    void explicitTlsSetUp()
    {
        // The user name and password come after startTls(), so they travel encrypted. The order of
        // the steps is part of the test: the script matches one line at a time, and a command sent
        // early or late breaks it.
        ScriptedServer server;
        server.reply("220 hi")
            .expect("AUTH TLS")
            .reply("234 go ahead")
            .startTls()
            .expect("REST 0")
            .reply("350 restarting at 0")
            .expect("PBSZ 0")
            .reply("200 PBSZ=0")
            .expect("PROT C")
            .reply("200 clear")
            .expect("user alice")
            .reply("331 password")
            .expect("pass pw-never-logged")
            .reply("230 in")
            .expect("type I")
            .reply("200 binary")
            .expect("pasv")
            .passive()
            .acceptData();
        deliverVersionList(server);
        QVERIFY2(server.start(&m_certificates), qPrintable(server.errorString()));

        FtpOptions options;
        // ControlTls is what leads to "PROT C". The passive connection that follows carries the
        // file in plain, so the script starts TLS once.
        options.security = FtpSecurity::ControlTls;
        options.caCertificates = Tls::certificatesFromFile(m_certificates.caCertificate());
        QVERIFY(connection(server.port(), options)
                    .download({m_root->directories().path(Directories::Base::Caches), QStringLiteral("ver.dll"),
                               remoteFile}));
        QVERIFY2(server.waitForEnd(), server.transcript().constData());
        QCOMPARE(readFile(cachesFile(QStringLiteral("ver.dll"))), QByteArray("1.2.21\r\n"));

        const QByteArray log = logText();
        // Each line is looked for on its own, so their order in the log is not checked. The
        // leading arrow and the line end make sure the whole message matches.
        for (const char *line : {" --> ftp get Pellamo/ver.dll\n", " --> 220 hi\n", " --> 234 go ahead\n",
                                 " --> wrap ok \n", " --> dohandshake ok \n", " --> ftp login alice\n"})
            QVERIFY2(log.contains(line), line);
        QVERIFY(!log.contains(password));
    }

    void tlsRefusedByTheServer()
    {
        ScriptedServer server;
        // The close is expected straight after the 502: a client told to use TLS must not fall
        // back to a plain login, and a user command here would break the script.
        server.reply("220 hi").expect("AUTH TLS").reply("502 no TLS here").expectClose();
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        FtpOptions options;
        options.security = FtpSecurity::ControlAndDataTls;
        const Result<FtpSuccess> downloaded = connection(server.port(), options)
                                                  .download({m_root->directories().path(Directories::Base::Caches),
                                                             QStringLiteral("ver.dll"), remoteFile});
        QVERIFY(!downloaded);
        QCOMPARE(downloaded.failure().text, QStringLiteral("502 no TLS here"));
        QVERIFY2(server.waitForEnd(), server.transcript().constData());
    }

    // The maker's own server: plain whatever the security asks, and nothing in the log.
    void makerHostIsPlainAndUnlogged()
    {
        // The script has no AUTH step, so it can be completed only if the client leaves TLS out
        // although the options below ask for it.
        ScriptedServer server;
        untilRetrieve(server);
        server.reply("550 nothing");
        server.expectClose();
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        FtpOptions options;
        options.security = FtpSecurity::ControlAndDataTls;
        // The maker host equals the address connection() uses, and that match is what switches off
        // both TLS and the log.
        options.makerHost = QStringLiteral("127.0.0.1");
        QVERIFY(!connection(server.port(), options)
                     .download({m_root->directories().path(Directories::Base::Caches), QStringLiteral("ver.dll"),
                                remoteFile}));
        QVERIFY2(server.waitForEnd(), server.transcript().constData());
        // connection() does set a log file path, so the missing file shows that the session
        // skipped logging, not that it had nowhere to write.
        QVERIFY(!QFile::exists(AppLog::logFilePath(m_root->directories())));
    }

    void refusedBeforeAnyContact_data()
    {
        QTest::addColumn<QString>("localFile");
        QTest::addColumn<QString>("remote");
        QTest::addColumn<Failure::Kind>("kind");

        QTest::newRow("local name that climbs out")
            << QStringLiteral("../ver.dll") << remoteFile << Failure::Kind::InvalidRequest;
        QTest::newRow("absolute local name")
            << QStringLiteral("/tmp/ver.dll") << remoteFile << Failure::Kind::InvalidRequest;
        QTest::newRow("remote name that climbs out")
            << QStringLiteral("ver.dll") << QStringLiteral("Pellamo/../x.dll") << Failure::Kind::InvalidRequest;
        // Sent as it stands, the line break would end the retr command, and the server would take
        // "dele y" as the next one.
        QTest::newRow("remote name with a second command")
            << QStringLiteral("ver.dll") << QStringLiteral("Pellamo/x.dll\r\ndele y") << Failure::Kind::InvalidRequest;
        // This name is valid and stays inside the caches, but its folder is missing, so the kind
        // is LocalFile and not InvalidRequest.
        QTest::newRow("local folder that does not exist")
            << QStringLiteral("nowhere/ver.dll") << remoteFile << Failure::Kind::LocalFile;
    }

    void refusedBeforeAnyContact()
    {
        QFETCH(QString, localFile);
        QFETCH(QString, remote);
        QFETCH(Failure::Kind, kind);

        // The port has no server: any contact would fail as "connection refused".
        const Result<FtpSuccess> downloaded =
            connection(freePort()).download({m_root->directories().path(Directories::Base::Caches), localFile, remote});
        QVERIFY(!downloaded);
        // The kind proves where the download stopped: contact with the empty port would have given
        // Network instead.
        QCOMPARE(downloaded.failure().kind, kind);
        // No log file either, so the request was refused before the line that names the transfer
        // was written.
        QVERIFY(!QFile::exists(AppLog::logFilePath(m_root->directories())));
    }

    void aConnectionWithoutAHostFailsAtOnce()
    {
        // The null QString is the host. The port is a real but unused one, so an attempt to
        // connect would end in another error than "missing hostname".
        const FtpConnection ftp({QString(), QStringLiteral("u"), QStringLiteral("p"), freePort()}, {});
        const Result<FtpSuccess> downloaded = ftp.download(
            {m_root->directories().path(Directories::Base::Caches), QStringLiteral("ver.dll"), remoteFile});
        QVERIFY(!downloaded);
        QCOMPARE(downloaded.failure().kind, Failure::Kind::InvalidRequest);
        QCOMPARE(downloaded.failure().text, QStringLiteral("missing hostname"));
    }

    // The kind LocalFile shows that the local file is opened before the server is contacted. A
    // client that connected first would report a network failure from the unused port.
    void uploadOfAMissingFileContactsNoServer()
    {
        const Result<FtpSuccess> sent =
            connection(freePort())
                .upload({cachesFile(QStringLiteral("missing.dll")), QStringLiteral("Pellamo/docs/missing.dll")});
        QVERIFY(!sent);
        QCOMPARE(sent.failure().kind, Failure::Kind::LocalFile);
        QVERIFY(!sent.failure().text.isEmpty());
    }
    // Whether a name is taken: a size proves it at once; a server without SIZE (or one that
    // does not know the name) has the folder listed, and a folder it refuses to list holds
    // nothing.
    void existsAsksTheSizeThenTheListing_data()
    {
        QTest::addColumn<Script>("script");
        QTest::addColumn<bool>("expected");
        // The lambdas below capture this by value: they run in the test function, after this one
        // has returned, when a reference would be dangling.
        const QByteArray name = "size Pellamo/actions/req_1.dll";
        QTest::newRow("a size: there") << Script([name](ScriptedServer &s) {
            s.login(user, password).expect(name).reply("213 3").expect("quit").reply("221 bye");
        }) << true;
        // Builds a whole session around one listing. The server does not offer SIZE, so the client
        // has to ask for the names in the parent folder over a data connection.
        const auto listing = [name](const QByteArray &lines) {
            return Script([name, lines](ScriptedServer &s) {
                s.login(user, password)
                    .expect(name)
                    .reply("502 no SIZE here")
                    .expect("pasv")
                    .passive()
                    .acceptData()
                    .expect("nlst Pellamo/actions")
                    .reply("150 listing")
                    .sendData(lines)
                    .closeData()
                    .reply("226 done")
                    .expect("quit")
                    .reply("221 bye");
            });
        };
        QTest::newRow("no SIZE, listed by name") << listing("req_0.dll\r\nreq_1.dll\r\n") << true;
        // Some servers answer nlst with paths instead of bare names. This row also ends its line
        // with a single line feed, and the name must be recognised all the same.
        QTest::newRow("no SIZE, listed as paths") << listing("Pellamo/actions/req_1.dll\n") << true;
        // "req_10.dll" begins with "req_1", so this row fails if names are compared by their
        // beginning and not as a whole.
        QTest::newRow("no SIZE, another name only") << listing("req_10.dll\r\n") << false;
        // A refused listing is an answer here, not a failure: the name counts as free, and the
        // session still ends politely with quit.
        QTest::newRow("no such folder") << Script([name](ScriptedServer &s) {
            s.login(user, password)
                .expect(name)
                .reply("550 not found")
                .expect("pasv")
                .passive()
                .acceptData()
                .expect("nlst Pellamo/actions")
                .reply("550 no such folder")
                .expect("quit")
                .reply("221 bye");
        }) << false;
    }
    void existsAsksTheSizeThenTheListing()
    {
        QFETCH(Script, script);
        QFETCH(bool, expected);
        ScriptedServer server;
        script(server);
        QVERIFY2(server.start(), qPrintable(server.errorString()));

        const Result<bool> taken = connection(server.port()).exists(QStringLiteral("Pellamo/actions/req_1.dll"));
        // Two separate questions: whether the server gave an answer at all, and, with *taken, what
        // it was. The first must hold before the second may be read.
        QVERIFY2(taken, qPrintable(taken ? QString() : taken.failure().text));
        QCOMPARE(*taken, expected);
        QVERIFY2(server.waitForEnd(), server.transcript().constData());
    }

    // A server that cannot be reached gives no answer, never "free".
    void existsFailsWithoutAServer()
    {
        // The result must be a failure and not false. A caller that took silence for "free" could
        // choose a name that is already in use.
        const Result<bool> taken = connection(freePort()).exists(QStringLiteral("Pellamo/actions/req_1.dll"));
        QVERIFY(!taken);
        QCOMPARE(taken.failure().kind, Failure::Kind::Network);
    }
};

// Runs on a QCoreApplication, without a graphical environment.
QTEST_GUILESS_MAIN(TestFtpDialogue)
#include "tst_ftp_dialogue.moc"
