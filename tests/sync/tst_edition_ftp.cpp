// ctest-label: net
#include "sync/edition_ftp.h"

#include "app/edition_settings.h"
#include "engine/network/tls.h"
#include "engine/platform/directories.h"

#include "ftp_fixture.h"
#include "test_certificates.h"
#include "test_root.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using Security = FtpFixture::Security;

namespace {

// Downloads the edition's ver.dll into the caches; the error, empty on success.
QString downloadVersion(const Directories &directories, const FtpConnection &ftp)
{
    // The local folder and file name are given apart from the remote path, so the copy in Caches
    // is called ver.dll, without the Pellamo folder.
    const Result<FtpSuccess> downloaded = ftp.download(
        {directories.path(Directories::Base::Caches), QStringLiteral("ver.dll"), QStringLiteral("Pellamo/ver.dll")});
    // The tests judge by this text alone, so they rely on a failure carrying a text that is not
    // empty.
    return downloaded ? QString() : downloaded.failure().text;
}

} // namespace

// The edition's connection as the settings describe it, against a real loopback server.
class TestEditionFtp : public QObject
{
    Q_OBJECT

    TestRoot m_root;
    // The secured server is started with these certificates and the client options trust their CA,
    // so both ends of the TLS handshake fit together.
    TestCertificates m_certificates;

    // Takes account and port from the running server, so the fixture must be started before this
    // is called. Only the host is the caller's choice, which lets a test name a host that does not
    // exist.
    static EditionSettings editionFor(const FtpFixture &server, const QString &host)
    {
        EditionSettings settings;
        settings.ftpHost = host;
        settings.ftpUser = server.options().user;
        settings.ftpPass = SecretText(server.options().password);
        settings.ftpPort = server.port();
        return settings;
    }

    // Reads the CA file at each call, so m_certificates.create() must have succeeded before. The
    // options' security is left at its default for the caller to set.
    FtpOptions trustingTheTestCa() const
    {
        FtpOptions options;
        options.timeout = 5s;
        options.caCertificates = Tls::certificatesFromFile(m_certificates.caCertificate());
        return options;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // When initTestCase fails, Qt Test skips the test functions, so no row runs without its
        // certificates.
        QVERIFY2(m_certificates.create(), qPrintable(m_certificates.errorString()));
    }

    // FtpSSL and DataSSL choose the session's security; the options' own security is ignored,
    // their trust and time-out are kept.
    void securityFromTheSettings_data()
    {
        QTest::addColumn<Security>("server");
        QTest::addColumn<bool>("ftpSsl");
        QTest::addColumn<bool>("dataSsl");
        QTest::addColumn<FtpSecurity>("askedOfTheOptions");
        QTest::addColumn<bool>("accepted");

        // The options ask for full TLS, which a plain server cannot give. The row can connect only
        // if the settings' flags win over the options.
        QTest::newRow("plain edition, plain server")
            << Security::Plain << false << false << FtpSecurity::ControlAndDataTls << true;
        QTest::newRow("DataSSL alone stays plain") << Security::Plain << false << true << FtpSecurity::Plain << true;
        QTest::newRow("FtpSSL: control secured")
            << Security::TlsControlRequired << true << false << FtpSecurity::Plain << true;
        QTest::newRow("FtpSSL and DataSSL: data secured")
            << Security::TlsRequired << true << true << FtpSecurity::Plain << true;
        // In this row and the next the options ask for just the security the server demands, while
        // the flags give less. A successful download would mean that the options had been
        // followed.
        QTest::newRow("FtpSSL alone against a server that wants data TLS")
            << Security::TlsRequired << true << false << FtpSecurity::ControlAndDataTls << false;
        QTest::newRow("plain edition against a TLS-only server")
            << Security::TlsControlRequired << false << false << FtpSecurity::ControlTls << false;
    }
    void securityFromTheSettings()
    {
        QFETCH(Security, server);
        QFETCH(bool, ftpSsl);
        QFETCH(bool, dataSsl);
        QFETCH(FtpSecurity, askedOfTheOptions);
        QFETCH(bool, accepted);

        FtpFixture fixture;
        FtpFixture::Options serverOptions;
        serverOptions.security = server;
        QVERIFY2(fixture.start(serverOptions, &m_certificates), qPrintable(fixture.errorString()));
        QVERIFY(fixture.writeFile(QStringLiteral("Pellamo/ver.dll"), "1.2.21\n"));
        // The Caches folder is shared by all rows. A ver.dll left by an earlier row would satisfy
        // the exists check below even if this download wrote nothing.
        QFile::remove(m_root.directories().filePath(Directories::Base::Caches, QStringLiteral("ver.dll")));

        // TLS compares the certificate with the name of the host connected to, hence the name from
        // TestCertificates and not a bare address.
        EditionSettings settings = editionFor(fixture, TestCertificates::hostName());
        settings.ftpSsl = ftpSsl;
        settings.dataSsl = dataSsl;
        FtpOptions options = trustingTheTestCa();
        options.security = askedOfTheOptions;

        const QString error = downloadVersion(m_root.directories(), editionFtpConnection(settings, options));
        if (accepted) {
            QCOMPARE(error, QString());
            QVERIFY(QFile::exists(m_root.directories().filePath(Directories::Base::Caches, QStringLiteral("ver.dll"))));
        } else {
            QVERIFY(!error.isEmpty());
        }
    }

    // Settings that name no reachable server fail without contacting another one. The bad
    // ports are the server's own shifted by 65536, so a port that wrapped would reach it.
    void unusableAccounts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("portShift");
        QTest::newRow("no FtpHost") << QString() << 0;
        // With a server on port 40000, this row gives 105536 and the next one -25536. Cut down to
        // 16 bits, both would be 40000 again.
        QTest::newRow("a port beyond 65535") << QStringLiteral("127.0.0.1") << 65536;
        QTest::newRow("a negative port") << QStringLiteral("127.0.0.1") << -65536;
    }
    void unusableAccounts()
    {
        QFETCH(QString, host);
        QFETCH(int, portShift);

        FtpFixture fixture;
        QVERIFY2(fixture.start(), qPrintable(fixture.errorString()));
        // The file is in place and the account is valid, so a connection that did reach this
        // server would succeed and make the test fail. Without the file, the download would fail
        // for the wrong reason.
        QVERIFY(fixture.writeFile(QStringLiteral("Pellamo/ver.dll"), "1.2.21\n"));
        EditionSettings settings = editionFor(fixture, host);
        settings.ftpPort += portShift;

        QVERIFY(!downloadVersion(m_root.directories(), editionFtpConnection(settings, trustingTheTestCa())).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEditionFtp)
#include "tst_edition_ftp.moc"
