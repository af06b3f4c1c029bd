// ctest-label: net
#include "app/log.h"
#include "engine/platform/directories.h"
#include "sync/ftp_connection.h"

#include "ftp_fixture.h"
#include "scripted_server.h"
#include "test_certificates.h"
#include "test_root.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

using namespace std::chrono_literals;
using Security = FtpFixture::Security;
using Server = FtpFixture::Server;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Transfers in a row through one FtpSharedSession, against real servers and a scripted one:
// one login for all of them, and each transfer still fails, and is bounded, as one of its own.
class TestFtpSharedSession : public QObject
{
    Q_OBJECT

    std::optional<TestRoot> m_root;
    TestCertificates m_certificates;

    FtpConnection connectionTo(const QString &host, const QString &user, const QString &password, quint16 port,
                               FtpOptions options = {}) const
    {
        if (options.timeout == FtpOptions().timeout)
            options.timeout = 5s;
        options.caCertificates = Tls::certificatesFromFile(m_certificates.caCertificate());
        options.logFile = AppLog::logFilePath(m_root->directories());
        return FtpConnection({host, user, password, port}, options);
    }

    FtpConnection connectionTo(const FtpFixture &server, FtpOptions options = {}) const
    {
        const bool tls = options.security != FtpSecurity::Plain;
        return connectionTo(tls ? TestCertificates::hostName() : server.host(), server.options().user,
                            server.options().password, server.port(), options);
    }

    QString caches() const { return m_root->directories().path(Directories::Base::Caches); }
    QString cachesFile(const QString &name) const
    {
        return m_root->directories().filePath(Directories::Base::Caches, name);
    }
    qsizetype loginCount() const { return readFile(AppLog::logFilePath(m_root->directories())).count("ftp login "); }

    QString download(const FtpConnection &ftp, const QString &remote, const QString &local) const
    {
        const Result<FtpSuccess> downloaded = ftp.download({caches(), local, remote});
        return downloaded ? QString() : downloaded.failure().text;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_certificates.create(), qPrintable(m_certificates.errorString())); }
    void init() { m_root.emplace(); }
    void cleanup() { m_root.reset(); }

    void transfersInARowLogInOnce_data()
    {
        QTest::addColumn<Server>("server");
        QTest::addColumn<FtpSecurity>("security");
        QTest::addColumn<int>("logins");
        QTest::newRow("pyftpdlib plain") << Server::Pyftpdlib << FtpSecurity::Plain << 1;
        QTest::newRow("pyftpdlib TLS control") << Server::Pyftpdlib << FtpSecurity::ControlTls << 1;
        QTest::newRow("vsftpd TLS control") << Server::Vsftpd << FtpSecurity::ControlTls << 1;
        // vsftpd takes a data connection only when it resumes the control connection's TLS
        // session, once per session: with TLS on the data as well each transfer has its own.
        QTest::newRow("vsftpd TLS control and data") << Server::Vsftpd << FtpSecurity::ControlAndDataTls << 5;
    }

    void transfersInARowLogInOnce()
    {
        QFETCH(Server, server);
        QFETCH(FtpSecurity, security);
        QFETCH(int, logins);
        FtpFixture fixture;
        FtpFixture::Options serverOptions;
        serverOptions.server = server;
        serverOptions.security = security == FtpSecurity::Plain ? Security::Plain
            : security == FtpSecurity::ControlTls               ? Security::TlsControlRequired
                                                                : Security::TlsRequired;
        QVERIFY2(fixture.start(serverOptions, &m_certificates), qPrintable(fixture.errorString()));
        QVERIFY(QDir(fixture.rootPath()).mkpath(QStringLiteral("Pellamo/docs")));
        QVERIFY(fixture.writeFile(QStringLiteral("Pellamo/ver.dll"), "1.2.21\n"));
        QVERIFY(fixture.writeFile(QStringLiteral("Pellamo/cliente.json"), "{\"fields\":[]}"));
        FtpOptions options;
        options.security = security;

        auto shared = std::make_shared<FtpSharedSession>();
        const FtpConnection ftp = connectionTo(fixture, options).sharing(shared);
        QCOMPARE(download(ftp, QStringLiteral("Pellamo/ver.dll"), QStringLiteral("ver.dll")), QString());
        const Result<bool> there = ftp.exists(QStringLiteral("Pellamo/cliente.json"));
        QVERIFY(there && *there);
        const Result<bool> missing = ftp.exists(QStringLiteral("Pellamo/none.json"));
        QVERIFY2(missing, missing ? "" : qPrintable(missing.failure().text));
        QVERIFY(!*missing);
        QVERIFY(ftp.upload({cachesFile(QStringLiteral("ver.dll")), QStringLiteral("Pellamo/docs/copy.dll")}));
        QCOMPARE(download(ftp, QStringLiteral("Pellamo/cliente.json"), QStringLiteral("cliente.json")), QString());

        QCOMPARE(readFile(cachesFile(QStringLiteral("cliente.json"))), QByteArray("{\"fields\":[]}"));
        QCOMPARE(fixture.readFile(QStringLiteral("Pellamo/docs/copy.dll")), QByteArray("1.2.21\n"));
        QCOMPARE(loginCount(), logins);
        // Once let go, the next transfers have sessions of their own again.
        shared.reset();
        QCOMPARE(download(connectionTo(fixture, options), QStringLiteral("Pellamo/ver.dll"), QStringLiteral("v")),
                 QString());
        QCOMPARE(loginCount(), logins + 1);
    }

    // The refusal is the transfer's answer, told as it would be without sharing; the transfer
    // after it opens a session of its own and arrives.
    void aFailedTransferEndsOnlyItsSession()
    {
        FtpFixture fixture;
        FtpFixture::Options serverOptions;
        serverOptions.refusedFile = QStringLiteral("broken.zip");
        QVERIFY2(fixture.start(serverOptions), qPrintable(fixture.errorString()));
        QVERIFY(fixture.writeFile(QStringLiteral("Pellamo/ver.dll"), "1.2.21\n"));
        QVERIFY(fixture.writeFile(QStringLiteral("Pellamo/broken.zip"), "zip"));
        QVERIFY(fixture.writeFile(QStringLiteral("Pellamo/cliente.json"), "{}"));

        const FtpConnection ftp = connectionTo(fixture).sharing(std::make_shared<FtpSharedSession>());
        QCOMPARE(download(ftp, QStringLiteral("Pellamo/ver.dll"), QStringLiteral("ver.dll")), QString());
        const Result<FtpSuccess> refused =
            ftp.download({caches(), QStringLiteral("broken.zip"), QStringLiteral("Pellamo/broken.zip")});
        QVERIFY(!refused);
        QCOMPARE(refused.failure().kind, Failure::Kind::UnexpectedReply);
        QVERIFY2(refused.failure().text.startsWith(QStringLiteral("451")), qPrintable(refused.failure().text));
        QVERIFY(!QFile::exists(cachesFile(QStringLiteral("broken.zip"))));
        QCOMPARE(download(ftp, QStringLiteral("Pellamo/cliente.json"), QStringLiteral("cliente.json")), QString());
        QCOMPARE(readFile(cachesFile(QStringLiteral("cliente.json"))), QByteArray("{}"));
        QCOMPARE(loginCount(), 2);
    }

    // Servers end a session left idle for long (421 and a close): the next transfer finds it so
    // and opens another instead of failing on the dead one.
    void aSessionTheServerEndedWhileIdleIsOpenedAgain()
    {
        FtpFixture fixture;
        FtpFixture::Options serverOptions;
        serverOptions.idleTimeoutSeconds = 0.5;
        QVERIFY2(fixture.start(serverOptions), qPrintable(fixture.errorString()));
        QVERIFY(fixture.writeFile(QStringLiteral("Pellamo/ver.dll"), "1.2.21\n"));

        const FtpConnection ftp = connectionTo(fixture).sharing(std::make_shared<FtpSharedSession>());
        QCOMPARE(download(ftp, QStringLiteral("Pellamo/ver.dll"), QStringLiteral("ver.dll")), QString());
        // The server's own clock ends the session, so this waits in real time.
        QTest::qWait(1500);
        QCOMPARE(download(ftp, QStringLiteral("Pellamo/ver.dll"), QStringLiteral("again.dll")), QString());
        QCOMPARE(readFile(cachesFile(QStringLiteral("again.dll"))), QByteArray("1.2.21\n"));
        QCOMPARE(loginCount(), 2);
    }

    // Byte for byte: one greeting, login and binary type, then only each transfer's passive
    // mode and command, and the goodbye once the session is let go.
    void theDialogueOfTwoTransfers()
    {
        ScriptedServer server;
        server.login("alice", "pw")
            .expect("pasv")
            .passive()
            .acceptData()
            .expect("retr Pellamo/ver.dll")
            .reply("150 opening")
            .sendData("1.2.21\r\n")
            .closeData()
            .reply("226 done")
            .expect("pasv")
            .passive()
            .acceptData()
            .expect("retr Pellamo/cliente.json")
            .reply("150 opening")
            .sendData("{}")
            .closeData()
            .reply("226 done")
            .expect("quit")
            .reply("221 bye");
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        {
            // The connections hold the session as well: it ends with the last of them.
            const FtpConnection ftp =
                connectionTo(QStringLiteral("127.0.0.1"), QStringLiteral("alice"), QStringLiteral("pw"), server.port())
                    .sharing(std::make_shared<FtpSharedSession>());
            QCOMPARE(download(ftp, QStringLiteral("Pellamo/ver.dll"), QStringLiteral("ver.dll")), QString());
            QCOMPARE(download(ftp, QStringLiteral("Pellamo/cliente.json"), QStringLiteral("cliente.json")),
                     QString());
        }
        QVERIFY2(server.waitForEnd(), server.transcript().constData());
        QCOMPARE(readFile(cachesFile(QStringLiteral("cliente.json"))), QByteArray("{}"));
    }

    // Each transfer waits as long as the connection that asks for it allows, not as long as
    // the one that opened the session did.
    void eachTransferKeepsItsOwnTimeOut()
    {
        ScriptedServer server;
        server.login("alice", "pw")
            .expect("pasv")
            .passive()
            .acceptData()
            .expect("retr Pellamo/ver.dll")
            .reply("150 opening")
            .sendData("1.2.21\r\n")
            .closeData()
            .reply("226 done")
            .expect("pasv")
            .stall(5);
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        auto shared = std::make_shared<FtpSharedSession>();
        const FtpConnection patient =
            connectionTo(QStringLiteral("127.0.0.1"), QStringLiteral("alice"), QStringLiteral("pw"), server.port());
        QCOMPARE(download(patient.sharing(shared), QStringLiteral("Pellamo/ver.dll"), QStringLiteral("ver.dll")),
                 QString());
        FtpOptions hurried;
        hurried.timeout = 300ms;
        const FtpConnection hasty =
            connectionTo(QStringLiteral("127.0.0.1"), QStringLiteral("alice"), QStringLiteral("pw"), server.port(),
                         hurried)
                .sharing(shared);
        QElapsedTimer clock;
        clock.start();
        const Result<FtpSuccess> late =
            hasty.download({caches(), QStringLiteral("late.dll"), QStringLiteral("Pellamo/late.dll")});
        QVERIFY(!late);
        QCOMPARE(late.failure().kind, Failure::Kind::Network);
        // The bound is the time-out's order, not a speed goal: the stall itself lasts 5 s.
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TestFtpSharedSession)
#include "tst_ftp_shared_session.moc"
