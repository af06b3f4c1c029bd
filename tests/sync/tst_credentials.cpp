// ctest-label: net
#include "tst_order_sending_support.h"

#include "engine/platform/crypto.h"
#include "engine/platform/directories.h"
#include "lang/lang.h"
#include "sync/credentials_check.h"

#include "scripted_server.h"

#include <QElapsedTimer>
#include <QFile>

#include <functional>

using StoredCredentials::ServerFile;
using CheckResult = CredentialsCheck::Result;
using StoredCredentials::Verdict;
using Script = std::function<void(ScriptedServer &)>;
// Lets a whole server script be a column of a data table, since QTest keeps its values by meta
// type.
Q_DECLARE_METATYPE(Script)

namespace {

const QString password = QStringLiteral("s3cret");

// The hex text as bytes, the form shared by the credentials file and the digest file on the
// server.
QByteArray digestOf(const QString &text)
{
    return Crypto::sha256Hex(text).toLatin1();
}

// Writes the content as given, past StoredCredentials::store, so a test can set up files that
// store would not write, such as one without a digest. A failed QVERIFY here leaves this helper
// only, not the test that called it.
void writeCredentials(const Directories &directories, const QByteArray &content)
{
    QFile file(StoredCredentials::filePath(directories));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// The password remembered on the device against the user's files on a real FTP server.
class TestCredentials : public QObject
{
    Q_OBJECT

private slots:
    // Keeps the standard paths in Qt's test locations, away from the real data of whoever runs the
    // tests.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // What decides the check: the remembered credentials, who is signed in and which of the
    // user's password files the server holds (a null content: the file is missing).
    void theRememberedPasswordMustStillHold_data()
    {
        QTest::addColumn<QByteArray>("remembered"); // null: no credentials file
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QByteArray>("digestFile");
        QTest::addColumn<QByteArray>("passwordFile");
        QTest::addColumn<CheckResult>("result");

        // The layout of the credentials file: the user code on the first line, the password's
        // digest on the second, with no line end after it.
        const QByteArray stored = "C1\n" + digestOf(password);
        // Null and empty differ in these columns: a null array means no file at all, while
        // QByteArray("") is a file without content.
        const QByteArray none;
        QTest::newRow("nobody signed in, nothing remembered") << none << "" << none << none << CheckResult::Sent;
        // The server's digest is that of another password and the order is still sent, because
        // without remembered credentials there is nothing to compare.
        QTest::newRow("signed in, nothing remembered: the sign-in checked the password")
            << none << "C1" << digestOf(QStringLiteral("new")) << none << CheckResult::Sent;
        // The server holds the right digest, but the remembered side has a user code and no
        // digest, and that counts as a failed login.
        QTest::newRow("no password line")
            << QByteArray("C1") << "C1" << digestOf(password) << none << CheckResult::LoginFailed;
        QTest::newRow("digest file matches") << stored << "C1" << digestOf(password) << none << CheckResult::Sent;
        QTest::newRow("digest with blanks and a final line end")
            << stored << "C1" << QByteArray("  " + digestOf(password) + " \r\n") << none << CheckResult::Sent;
        // The first line would match and the last does not, so a reader that accepted a match on
        // any line would wrongly send here.
        QTest::newRow("only the last line counts")
            << stored << "C1" << QByteArray(digestOf(password) + "\n" + digestOf(QStringLiteral("other"))) << none
            << CheckResult::LoginFailed;
        // An empty file is still an answer of the server, and it matches no password.
        QTest::newRow("empty digest file") << stored << "C1" << QByteArray("") << none << CheckResult::LoginFailed;
        QTest::newRow("changed password")
            << stored << "C1" << digestOf(QStringLiteral("new")) << none << CheckResult::LoginFailed;
        // The password file would match here. It is consulted when the digest file is missing, not
        // when the digest disagrees.
        QTest::newRow("a digest file that fails is not second-guessed by the password file")
            << stored << "C1" << digestOf(QStringLiteral("new")) << password.toUtf8() << CheckResult::LoginFailed;
        // This file holds the password itself, so its text is trimmed and digested before it is
        // compared with the remembered digest.
        QTest::newRow("only the password file, with blanks around")
            << stored << "C1" << none << QByteArray(" s3cret \n") << CheckResult::Sent;
        QTest::newRow("only the password file, changed")
            << stored << "C1" << none << QByteArray("new") << CheckResult::LoginFailed;
        QTest::newRow("no file of the user on the server")
            << stored << "C1" << none << none << CheckResult::LoginFailed;
        QTest::newRow("password kept in clear by an older version")
            << QByteArray("C1\ns3cret") << "C1" << digestOf(password) << none << CheckResult::Sent;
    }
    void theRememberedPasswordMustStillHold()
    {
        QFETCH(QByteArray, remembered);
        QFETCH(QString, signedIn);
        QFETCH(QByteArray, digestFile);
        QFETCH(QByteArray, passwordFile);
        QFETCH(CheckResult, result);
        SendingFixture f;
        QVERIFY2(f.serverStarted, qPrintable(f.server.errorString()));
        f.app.user = signedIn;
        // A line in the cart gives the check something to send; whether it is still there
        // afterwards tells if the order went out.
        f.addLine(QStringLiteral("A1"), 2, 10);
        if (!remembered.isNull())
            writeCredentials(f.app.directories, remembered);
        // A null content skips the write and the server then lacks the file, whereas an empty one
        // is written as an empty file.
        if (!digestFile.isNull())
            QVERIFY(f.server.writeFile(QStringLiteral("Pellamo/users/C1/C1.nd"), digestFile));
        if (!passwordFile.isNull())
            QVERIFY(f.server.writeFile(QStringLiteral("Pellamo/users/C1/C1.dll"), passwordFile));

        // The callback is the network test, answered here with yes so that the outcome rests on
        // the files alone.
        QCOMPARE(CredentialsCheck::checkAndSend(f.sending, [] { return true; }), result);

        const QString caches = f.app.directories.path(Directories::Base::Caches);
        // The check must leave no user.dll in the caches, whichever file the server answered with.
        QVERIFY(!QFile::exists(caches + QStringLiteral("/user.dll")));
        QCOMPARE(QFile::exists(StoredCredentials::filePath(f.app.directories)),
                 !remembered.isNull()); // never removed here
        // The screen that asked tells the user, whatever the answer.
        QVERIFY(f.alerts().shown().isEmpty());
        // A refused login keeps the cart and uploads nothing; a sent order empties the cart and
        // leaves something in the docs folder.
        if (result == CheckResult::LoginFailed) {
            QCOMPARE(f.data.cartLines.size(), 1);
            QVERIFY(QDir(f.server.rootPath() + QStringLiteral("/Pellamo/docs")).isEmpty());
            // The count is read once the engine has been advanced by 150, and must then be exactly
            // one.
            f.engine.advance(150);
            QCOMPARE(f.busyHidden, 1);
        } else {
            QVERIFY(f.data.cartLines.isEmpty());
            QVERIFY(!QDir(f.server.rootPath() + QStringLiteral("/Pellamo/docs")).isEmpty());
        }
        // The rows with nothing remembered expect no credentials file, so each row takes its own
        // away.
        StoredCredentials::remove(f.app.directories);
    }

    // A server that fails says nothing of the password: each answer below is no verdict, so
    // the screens give the network alert and keep the remembered credentials. The user's
    // file is a line; one far larger is refused once past its cap, not read whole.
    void aFailingServerIsNoVerdict_data()
    {
        QTest::addColumn<Script>("script");
        QTest::addColumn<Verdict>("verdict");

        // The part of the conversation that the later rows share, up to the request for the
        // digest; each row then adds the server's answer. The scripts capture it by value because
        // they run after this function has returned.
        const auto untilDigest = [](ScriptedServer &s) {
            s.login("alice", "pw").expect("pasv").passive().acceptData().expect("retr Pellamo/users/C1/C1.nd");
        };
        // Shows that the shared steps do lead to a match, so that Unreachable in the other rows
        // comes from the failure and not from a script that never gets that far.
        QTest::newRow("the digest, as a control") << Script([untilDigest](ScriptedServer &s) {
            untilDigest(s);
            s.reply("150 here").sendData(digestOf(password) + "\n").closeData().reply("226 done");
            s.expect("quit").reply("221 bye");
        }) << Verdict::Match;
        QTest::newRow("421 greeting")
            << Script([](ScriptedServer &s) { s.reply("421 too many users, try later"); }) << Verdict::Unreachable;
        // The 530 refuses alice, the account that opens the connection, and not C1, whose password
        // is in question.
        QTest::newRow("edition account refused") << Script([](ScriptedServer &s) {
            s.reply("220 hi").expect("user alice").reply("331 pass").expect("pass pw").reply("530 Login incorrect.");
        }) << Verdict::Unreachable;
        // A 451 reports a passing error. It must not be taken for a missing file, which would send
        // the check on to the password file.
        QTest::newRow("451 on the digest") << Script([untilDigest](ScriptedServer &s) {
            untilDigest(s);
            s.reply("451 local error in processing");
        }) << Verdict::Unreachable;
        // Two bytes arrive before the 426. Compared as a digest they would give a mismatch, so the
        // closing reply has to be looked at before the content.
        QTest::newRow("transfer aborted") << Script([untilDigest](ScriptedServer &s) {
            untilDigest(s);
            s.reply("150 here").sendData("12").closeData().reply("426 connection closed; transfer aborted");
        }) << Verdict::Unreachable;
        // 104857600 bytes where a digest takes 64. Too much content is treated as a failing
        // server, not as a wrong password.
        QTest::newRow("a digest of 100 MB") << Script([untilDigest](ScriptedServer &s) {
            untilDigest(s);
            s.reply("150 here").sendDataCount(100 * 1024 * 1024).closeData().reply("226 done");
            s.expect("quit").reply("221 bye");
        }) << Verdict::Unreachable;
    }
    void aFailingServerIsNoVerdict()
    {
        QFETCH(Script, script);
        QFETCH(Verdict, verdict);
        using namespace std::chrono_literals;

        TestRoot root;
        ScriptedServer server;
        // The script is laid down before the server starts, while the port is asked for only after
        // it has started.
        script(server);
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        FtpOptions options;
        // The same two seconds bound the elapsed time below, so a verdict reached merely by
        // running into the timeout fails the test.
        options.timeout = 2s;
        const FtpConnection ftp({QStringLiteral("127.0.0.1"), QStringLiteral("alice"), QStringLiteral("pw"), server.port()},
                                options);
        QElapsedTimer clock;
        clock.start();
        const StoredCredentials::ServerCheck check =
            StoredCredentials::verifyOnServer(ftp, QStringLiteral("Pellamo/"), QStringLiteral("C1"),
                                              Crypto::sha256Hex(password), StoredCredentials::FileOrder::DigestFirst);
        QCOMPARE(check.verdict, verdict);
        // The failure decided: the password file is not asked for, as a missing digest would.
        QCOMPARE(check.answered, ServerFile::Digest);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!QFile::exists(root.directories().filePath(Directories::Base::Caches, QStringLiteral("user.dll"))));
    }

    void noNetworkSendsNothing()
    {
        SendingFixture f;
        writeCredentials(f.app.directories, "C1\n" + digestOf(password));
        // The credentials are in place, so it is the network test's no that ends the check.
        QCOMPARE(CredentialsCheck::checkAndSend(f.sending, [] { return false; }), CheckResult::NoNetwork);
        QVERIFY(f.alerts().shown().isEmpty());
        QCOMPARE(f.data.cartLines.size(), 0);
        f.engine.advance(150);
        QCOMPARE(f.busyHidden, 1);
        StoredCredentials::remove(f.app.directories);
    }

    // The device keeps the digest only, readable by the app's user alone.
    void storedCredentialsKeepTheDigestOnly()
    {
        TestRoot root;
        // The credentials file lies in the caches folder, which is made first so that there is a
        // place to write it.
        QDir().mkpath(root.directories().path(Directories::Base::Caches));
        QVERIFY(StoredCredentials::store(root.directories(), QStringLiteral("C1"), password));
        QFile file(StoredCredentials::filePath(root.directories()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        // The whole content is compared, so neither the password nor a stray line end could slip
        // in unnoticed.
        QCOMPARE(content, "C1\n" + digestOf(password));
        // The mask keeps the bits of group and others, which must all be off; the owner's bits are
        // left open.
        QCOMPARE(
            file.permissions()
                & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());
        const auto read = StoredCredentials::read(root.directories());
        QVERIFY(read);
        QCOMPARE(read->userCode, QStringLiteral("C1"));
        // The blanks are dropped before digesting, as for a password file on the server; with them
        // the digest would differ.
        QVERIFY(StoredCredentials::matches(read->passwordDigest, " s3cret ", ServerFile::Password));
        StoredCredentials::remove(root.directories());
        QVERIFY(!StoredCredentials::read(root.directories()));
    }

    // A file of an older version kept the password itself: its first read leaves the digest.
    void aPasswordInClearIsReplacedByItsDigest()
    {
        TestRoot root;
        QDir().mkpath(root.directories().path(Directories::Base::Caches));
        // The blank before the password is deliberate: the digest expected below is that of
        // s3cret, so the old text has to be trimmed before it is digested.
        writeCredentials(root.directories(), "C1\n s3cret");
        // Others may read the file at first, so the check at the end proves that the rewrite also
        // tightens the permissions.
        QFile(StoredCredentials::filePath(root.directories()))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        // Reading has a side effect here: it returns the digest and also rewrites the file, which
        // is therefore opened again below.
        const auto read = StoredCredentials::read(root.directories());
        QVERIFY(read);
        QCOMPARE(read->passwordDigest, QString::fromLatin1(digestOf(password)));
        QFile file(StoredCredentials::filePath(root.directories()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), "C1\n" + digestOf(password));
        QCOMPARE(
            file.permissions()
                & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());
        StoredCredentials::remove(root.directories());
    }
};

QTEST_MAIN(TestCredentials)
#include "tst_credentials.moc"
