// ctest-label: net
#include "app/log.h"
#include "engine/platform/directories.h"
#include "sync/ftp_connection.h"

#include "ftp_fixture.h"
#include "test_certificates.h"
#include "test_root.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using Security = FtpFixture::Security;
using Certificate = FtpFixture::Options::Certificate;
using Server = FtpFixture::Server;

namespace {

// File-level because a Qt message handler is a plain function with no context argument. The test
// that reads it has to clear it before installing collectDebugLine(), or lines of an earlier
// capture would count.
QStringList debugLines;

// Has the signature qInstallMessageHandler() asks for. The severity and the source context are
// dropped, so a captured line is the bare message text and can be compared with an exact string.
void collectDebugLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    debugLines << message;
}

// A file that cannot be opened gives the marker "<missing>", so a comparison tells it apart from a
// file that exists and is empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Replaces what the file held, since WriteOnly truncates. A short write counts as failure, and the
// QFile closes on return, so the bytes are flushed before a caller reads or uploads the file.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The fixed seed gives the same bytes for the same size on each run, so a failing transfer can be
// repeated. Large sizes hold carriage returns, line feeds and zero bytes, so a transfer that
// translated line ends or stopped at a zero would not compare equal.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(generator.bounded(256));
    return bytes;
}

} // namespace

// Transfers against a real FTP server on loopback, plain and with explicit TLS.
class TestFtpConnection : public QObject
{
    Q_OBJECT

    std::optional<TestRoot> m_root;
    // Made once in initTestCase() and shared by all rows, unlike m_root, which is replaced for
    // each of them.
    TestCertificates m_certificates;

    // Takes host, port and login from a fixture that has already been started. The options come by
    // value: the time-out and log file are overwritten here, so a caller's own values for those
    // two have no effect, while its security and certificate settings are kept.
    FtpConnection connectionTo(const FtpFixture &server, FtpOptions options = {}) const
    {
        options.timeout = 5s;
        options.logFile = AppLog::logFilePath(m_root->directories());
        return FtpConnection({server.host(), server.options().user, server.options().password, server.port()}, options);
    }

    QString caches() const { return m_root->directories().path(Directories::Base::Caches); }
    QString cachesFile(const QString &name) const
    {
        return m_root->directories().filePath(Directories::Base::Caches, name);
    }

    // Before anything has been logged this is the "<missing>" marker, not an empty array.
    QByteArray logText() const { return readFile(AppLog::logFilePath(m_root->directories())); }

    // Downloads into the caches; the error text, empty on success.
    QString download(const FtpConnection &ftp, const QString &remote, const QString &local)
    {
        // Mind the order: the request is folder, local name, remote name, while this helper takes
        // the remote name before the local one. The local name is relative to the caches folder.
        const Result<FtpSuccess> downloaded = ftp.download({caches(), local, remote});
        return downloaded ? QString() : downloaded.failure().text;
    }

    // Takes a full local path, unlike download(), and names the local side first. The result
    // follows the same convention: empty text on success, otherwise the failure's text.
    QString upload(const FtpConnection &ftp, const QString &local, const QString &remote)
    {
        const Result<FtpSuccess> uploaded = ftp.upload({local, remote});
        return uploaded ? QString() : uploaded.failure().text;
    }

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, so none of them runs with certificates
    // that were not created.
    void initTestCase() { QVERIFY2(m_certificates.create(), qPrintable(m_certificates.errorString())); }

    // Qt Test calls this before each test function and again before each data row, so every row
    // starts with a new root and sees no downloads or log lines of the row before it.
    void init() { m_root.emplace(); }

    // Runs after failed rows too, so the root is destroyed before init() makes the next one.
    void cleanup() { m_root.reset(); }

    // Sends back the very file that was downloaded, so a byte changed in either direction shows up
    // in a comparison with the original content.
    void downloadAndUploadRoundTrip()
    {
        FtpFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // Several blocks' worth, so the streaming in both directions is exercised.
        const QByteArray content = randomBytes(3 * 1024 * 1024 + 17);
        // The size is 3,145,745 bytes. Being odd, it is no multiple of an even block size, so the
        // last block is a partial one and a transfer that handled full blocks alone would lose the
        // tail.
        QVERIFY(server.writeFile(QStringLiteral("Pellamo/users/C1/PELLAMO2.zip"), content));
        const FtpConnection ftp = connectionTo(server);

        const Result<FtpSuccess> downloaded =
            ftp.download({caches(), QStringLiteral("PELLAMO2.zip"), QStringLiteral("Pellamo/users/C1/PELLAMO2.zip")});
        QVERIFY(downloaded);
        const QString path = downloaded->path;
        QCOMPARE(path, cachesFile(QStringLiteral("PELLAMO2.zip")));
        QCOMPARE(downloaded->bytes, content.size());
        // QVERIFY on a plain == reports a mismatch without trying to print megabytes of binary
        // data, as a QCOMPARE would.
        QVERIFY(readFile(path) == content);

        const Result<FtpSuccess> sent = ftp.upload({path, QStringLiteral("Pellamo/_BDD.zip")});
        QVERIFY(sent);
        QCOMPARE(sent->bytes, content.size());
        // The reported path of an upload is the host followed directly by the remote name, with no
        // slash put between them.
        QCOMPARE(sent->path, QStringLiteral("127.0.0.1Pellamo/_BDD.zip"));
        QVERIFY(server.readFile(QStringLiteral("Pellamo/_BDD.zip")) == content);
    }

    // Both real servers, each protection and TLS version, sizes from one TLS record to many
    // blocks: every byte arrives, in both directions, and the staged name never stays.
    void transfers_data()
    {
        QTest::addColumn<Server>("server");
        QTest::addColumn<FtpSecurity>("security");
        QTest::addColumn<QString>("tlsVersion");
        QTest::addColumn<qsizetype>("size");

        const QList<std::pair<Server, const char *>> servers{{Server::Pyftpdlib, "pyftpdlib"},
                                                             {Server::Vsftpd, "vsftpd"}};
        const QList<std::pair<FtpSecurity, const char *>> protections{
            {FtpSecurity::ControlTls, "control only"}, {FtpSecurity::ControlAndDataTls, "control and data"}};
        // A TLS record carries at most 16,384 bytes of plaintext. So 22 bytes fit in one record,
        // 120,000 need at least 8, and 3,000,000 at least 184.
        const QList<std::pair<qsizetype, const char *>> sizes{
            {22, "22 B"}, {120 * 1000, "120 kB"}, {700 * 1000, "700 kB"}, {3 * 1000 * 1000, "3 MB"}};
        // Each server and size pair gives one plain row and four TLS rows (two versions times two
        // protections). With 2 servers and 4 sizes that is 2 x 4 x 5 = 40 rows, named for example
        // "vsftpd TLS 1.3 control only 22 B".
        for (const auto &[server, serverName] : servers) {
            for (const auto &[size, sizeName] : sizes) {
                // The plain row carries an empty version, which transfers() hands on as the
                // server's minimum and maximum alike.
                QTest::addRow("%s plain %s", serverName, sizeName) << server << FtpSecurity::Plain << QString() << size;
                for (const char *version : {"1.2", "1.3"}) {
                    for (const auto &[security, protectionName] : protections)
                        QTest::addRow("%s TLS %s %s %s", serverName, version, protectionName, sizeName)
                            << server << security << QString::fromLatin1(version) << size;
                }
            }
        }
    }

    void transfers()
    {
        QFETCH(Server, server);
        QFETCH(FtpSecurity, security);
        QFETCH(QString, tlsVersion);
        QFETCH(qsizetype, size);

        FtpFixture fixture;
        FtpFixture::Options serverOptions;
        serverOptions.server = server;
        // The server is made to require the protection the client is about to use. The last branch
        // stands for ControlAndDataTls, so a further FtpSecurity value would also land there
        // unless it gets a case of its own.
        serverOptions.security = security == FtpSecurity::Plain ? Security::Plain
            : security == FtpSecurity::ControlTls               ? Security::TlsControlRequired
                                                                : Security::TlsRequired;
        // The same value at both ends pins the version: a "1.2" row cannot quietly negotiate 1.3
        // and pass without testing what its name says.
        serverOptions.tlsMinimum = tlsVersion;
        serverOptions.tlsMaximum = tlsVersion;
        QVERIFY2(fixture.start(serverOptions, &m_certificates), qPrintable(fixture.errorString()));
        // The upload's folder has to exist beforehand, because an upload into a missing folder is
        // answered with 550, as uploadIntoAMissingFolderFailsWithoutAFile() shows.
        QVERIFY(QDir(fixture.rootPath()).mkpath(QStringLiteral("Pellamo/docs")));
        const QByteArray content = randomBytes(size);
        QVERIFY(fixture.writeFile(QStringLiteral("Pellamo/data.zip"), content));

        FtpOptions options;
        options.security = security;
        options.caCertificates = Tls::certificatesFromFile(m_certificates.caCertificate());
        options.timeout = 5s;
        // Built by hand because connectionTo() uses the fixture's host, while the certificate
        // check needs the name the test certificates were issued for.
        const FtpConnection ftp(
            {TestCertificates::hostName(), fixture.options().user, fixture.options().password, fixture.port()},
            options);

        QCOMPARE(download(ftp, QStringLiteral("Pellamo/data.zip"), QStringLiteral("data.zip")), QString());
        QVERIFY(readFile(cachesFile(QStringLiteral("data.zip"))) == content);
        // Uploads the file the download just stored, so this step depends on the one before. The
        // other extension and folder keep the two remote files apart.
        QCOMPARE(upload(ftp, cachesFile(QStringLiteral("data.zip")), QStringLiteral("Pellamo/docs/order.dll")),
                 QString());
        QVERIFY(fixture.readFile(QStringLiteral("Pellamo/docs/order.dll")) == content);
        // The full list of server files is compared, so a staged file left behind would appear as
        // a third entry and fail the row.
        QCOMPARE(fixture.files(),
                 (QStringList{QStringLiteral("Pellamo/data.zip"), QStringLiteral("Pellamo/docs/order.dll")}));
    }

    void uploadLeavesExactlyTheFinalName()
    {
        FtpFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // An older file already has the final name. The upload must replace it: appended bytes, or
        // a rename refused because the name is taken, would fail the checks below.
        QVERIFY(server.writeFile(QStringLiteral("Pellamo/docs/durvel_7_C1.dll"), "an older order"));
        const QString local = cachesFile(QStringLiteral("order.dll"));
        QVERIFY(writeFile(local, "INSERT INTO CAPVENTA VALUES (7);\r\n"));

        QCOMPARE(upload(connectionTo(server), local, QStringLiteral("Pellamo/docs/durvel_7_C1.dll")), QString());
        // Exactly one name may remain, which rules out a leftover staged file as well as a second
        // copy.
        QCOMPARE(server.files(), QStringList{QStringLiteral("Pellamo/docs/durvel_7_C1.dll")});
        QCOMPARE(server.readFile(QStringLiteral("Pellamo/docs/durvel_7_C1.dll")),
                 QByteArray("INSERT INTO CAPVENTA VALUES (7);\r\n"));
    }

    // The folder is deliberately not created on the server. The client has to pass on the server's
    // refusal instead of making the folder or reporting success.
    void uploadIntoAMissingFolderFailsWithoutAFile()
    {
        FtpFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        const QString local = cachesFile(QStringLiteral("order.dll"));
        QVERIFY(writeFile(local, "x"));
        const QString error = upload(connectionTo(server), local, QStringLiteral("Pellamo/docs/durvel_1_C1.dll"));
        // Just the reply code and its blank are compared, since the wording after them belongs to
        // the server.
        QVERIFY2(error.startsWith(QStringLiteral("550 ")), qPrintable(error));
        QCOMPARE(server.files(), QStringList());
    }

    void appendAddsToTheEnd()
    {
        FtpFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // Appending creates a missing file but not a missing folder, so the folder is made on the
        // server's disk first.
        QDir(server.rootPath()).mkpath(QStringLiteral("Pellamo/actions"));
        const QString local = cachesFile(QStringLiteral("part.dll"));
        QVERIFY(writeFile(local, "line\r\n"));
        const FtpConnection ftp = connectionTo(server);

        // The first append creates the file, the second one adds to it.
        QVERIFY(ftp.append({local, QStringLiteral("Pellamo/actions/log.dll")}));
        QVERIFY(ftp.append({local, QStringLiteral("Pellamo/actions/log.dll")}));
        // The line appears twice, once for each append. A staged upload that replaced the file
        // would leave it there once.
        QCOMPARE(server.readFile(QStringLiteral("Pellamo/actions/log.dll")), QByteArray("line\r\nline\r\n"));
    }

    // A file read into memory: its bytes, the cap and the server's refusal as a download has
    // them, and nothing written beside the caches' other files.
    void readingASmallFile_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QByteArray>("bytes");
        // The start of the expected error text, where an empty string means the read must succeed.
        // String literals enter a row as QString, which is why the byte column needs an explicit
        // QByteArray.
        QTest::addColumn<QString>("error");
        // The file is 7 bytes long, six characters and a line feed. A cap of 7 therefore lets it
        // through, and the next row's cap of 6 refuses it: the cap is the largest size allowed.
        QTest::newRow("within its cap") << "Pellamo/ver.dll" << qint64(7) << QByteArray("1.2.21\n") << "";
        QTest::newRow("past its cap") << "Pellamo/ver.dll" << qint64(6) << QByteArray()
                                      << "Pellamo/ver.dll is larger than 6 bytes";
        QTest::newRow("not on the server") << "Pellamo/none.dll" << qint64(100) << QByteArray() << "550";
        QTest::newRow("a name leaving its folder")
            << "Pellamo/../ver.dll" << qint64(100) << QByteArray() << "invalid remote file name";
    }
    void readingASmallFile()
    {
        QFETCH(QString, remote);
        QFETCH(qint64, maxBytes);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        FtpFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        QVERIFY(server.writeFile(QStringLiteral("Pellamo/ver.dll"), "1.2.21\n"));
        // The folder is created up front so that the listing at the end looks into a real folder.
        // A missing one would also list as empty and prove nothing.
        QDir().mkpath(caches());

        const Result<QByteArray> read = connectionTo(server).read(remote, maxBytes);
        if (error.isEmpty()) {
            // The message may be evaluated even when the check passes, so failure() is asked for
            // only when there is one.
            QVERIFY2(read, read ? "" : qPrintable(read.failure().text));
            QCOMPARE(*read, bytes);
        } else {
            QVERIFY(!read);
            QVERIFY2(read.failure().text.startsWith(error), qPrintable(read.failure().text));
        }
        // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
        QCOMPARE(QDir(caches()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Bytes made in memory go as a file does: staged, renamed, every byte there.
    void uploadingBytesFromMemory()
    {
        FtpFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        QVERIFY(QDir(server.rootPath()).mkpath(QStringLiteral("Pellamo/actions")));
        // At 204,800 bytes the data goes well beyond a single TLS record or a small buffer, though
        // it never exists as a local file.
        const QByteArray script = randomBytes(200 * 1024);
        const Result<FtpSuccess> sent =
            connectionTo(server).upload(script, QStringLiteral("Pellamo/actions/sessions_1_U1.dll"));
        QVERIFY2(sent, sent ? "" : qPrintable(sent.failure().text));
        QCOMPARE(sent->bytes, script.size());
        QVERIFY(server.readFile(QStringLiteral("Pellamo/actions/sessions_1_U1.dll")) == script);
        QCOMPARE(server.files(), QStringList{QStringLiteral("Pellamo/actions/sessions_1_U1.dll")});
        // A remote name with ".." in it is refused as an invalid request, the same rule that
        // read() applies to its names.
        const Result<FtpSuccess> refused = connectionTo(server).upload(script, QStringLiteral("Pellamo/../x.dll"));
        QVERIFY(!refused);
        QCOMPARE(refused.failure().kind, Failure::Kind::InvalidRequest);
    }

    // The local file from an earlier download must survive a failed one. Opening the target for
    // writing before the server has agreed to send would truncate it and fail the last check.
    void missingRemoteFileKeepsTheLocalOne()
    {
        FtpFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        QVERIFY(writeFile(cachesFile(QStringLiteral("fileinfo.dll")), "1700000000\n"));

        const QString error =
            download(connectionTo(server), QStringLiteral("Pellamo/fileinfo.dll"), QStringLiteral("fileinfo.dll"));
        QVERIFY2(error.startsWith(QStringLiteral("550 ")), qPrintable(error));
        QCOMPARE(readFile(cachesFile(QStringLiteral("fileinfo.dll"))), QByteArray("1700000000\n"));
    }

    void wrongPasswordIsRefused()
    {
        FtpFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        FtpOptions options;
        options.timeout = 5s;
        // Built by hand because connectionTo() would fill in the right password. Reply code 530 is
        // FTP's "not logged in".
        FtpConnection ftp({server.host(), server.options().user, QStringLiteral("not-it"), server.port()}, options);
        const QString error = download(ftp, QStringLiteral("Pellamo/ver.dll"), QStringLiteral("ver.dll"));
        QVERIFY2(error.startsWith(QStringLiteral("530 ")), qPrintable(error));
    }

    // The fixture announces a passive address from a range reserved for documentation, where no
    // server answers. The download can succeed only if the client opens the data connection to
    // some other address than the announced one.
    void passiveAddressOfANatServerIsIgnored()
    {
        FtpFixture server;
        FtpFixture::Options options;
        options.masqueradeAddress = QStringLiteral("192.0.2.55");
        QVERIFY2(server.start(options), qPrintable(server.errorString()));
        QVERIFY(server.writeFile(QStringLiteral("Pellamo/ver.dll"), "1.2.21\n"));
        QCOMPARE(download(connectionTo(server), QStringLiteral("Pellamo/ver.dll"), QStringLiteral("ver.dll")),
                 QString());
        QCOMPARE(readFile(cachesFile(QStringLiteral("ver.dll"))), QByteArray("1.2.21\n"));
    }

    void logNamesTransfersButNeverThePassword()
    {
        FtpFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        QVERIFY(server.writeFile(QStringLiteral("Pellamo/ver.dll"), "1.2.21\n"));
        const FtpConnection ftp = connectionTo(server);
        debugLines.clear();
        AppLog::setDebugOutputEnabled(true);
        // The previous handler is kept so that it can be put back after the three transfers. The
        // capture covers a successful download, a refused one and an upload.
        const QtMessageHandler previous = qInstallMessageHandler(collectDebugLine);
        QCOMPARE(download(ftp, QStringLiteral("Pellamo/ver.dll"), QStringLiteral("ver.dll")), QString());
        QVERIFY(!download(ftp, QStringLiteral("Pellamo/none.dll"), QStringLiteral("none.dll")).isEmpty());
        QCOMPARE(upload(ftp, cachesFile(QStringLiteral("ver.dll")), QStringLiteral("Pellamo/copy.dll")), QString());
        qInstallMessageHandler(previous);
        AppLog::setDebugOutputEnabled(false);

        // The dialogue's trace shows the password command, never its argument.
        QVERIFY(debugLines.contains(QStringLiteral("ftp > send > pass ***")));
        // The lines are joined first, so one search covers the whole captured trace.
        QVERIFY(!debugLines.join(u'\n').contains(server.options().password));

        // The message of a log line is what follows " --> ", five characters long, hence arrow +
        // 5. Lines without the arrow give -1 and are passed over.
        const QList<QByteArray> lines = logText().split('\n');
        QStringList messages;
        for (const QByteArray &line : lines) {
            const qsizetype arrow = line.indexOf(" --> ");
            if (arrow > 0)
                messages << QString::fromUtf8(line.mid(arrow + 5));
        }
        // Each transfer is a session of its own: one connection object and three transfers give
        // three logins. The transfer is logged before its login, and the refused one leaves the
        // same two lines as the others.
        QCOMPARE(messages,
                 (QStringList{QStringLiteral("ftp get Pellamo/ver.dll"), QStringLiteral("ftp login tester"),
                              QStringLiteral("ftp get Pellamo/none.dll"), QStringLiteral("ftp login tester"),
                              QStringLiteral("ftp put Pellamo/copy.dll"), QStringLiteral("ftp login tester")}));
        QVERIFY(!logText().contains(server.options().password.toUtf8()));
    }

    void tls_data()
    {
        QTest::addColumn<Security>("serverSecurity");
        QTest::addColumn<FtpSecurity>("clientSecurity");
        QTest::addColumn<QString>("tlsMinimum");
        QTest::addColumn<QString>("ciphers");
        QTest::addColumn<Certificate>("certificate");
        // Chooses what the client trusts: the CA that signed the server's certificate, or another
        // one. Both come from the same set of test certificates.
        QTest::addColumn<bool>("rightCa");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("data protection on") << Security::TlsRequired << FtpSecurity::ControlAndDataTls << QString()
                                            << QString() << Certificate::CaSigned << true << true;
        QTest::newRow("data protection off") << Security::TlsControlRequired << FtpSecurity::ControlTls << QString()
                                             << QString() << Certificate::CaSigned << true << true;
        QTest::newRow("a server that offers only TLS 1.3")
            << Security::TlsRequired << FtpSecurity::ControlAndDataTls << QStringLiteral("1.3") << QString()
            << Certificate::CaSigned << true << true;
        // The cipher name is one from before TLS 1.3, and tls() reacts to a non-empty cipher by
        // capping the server at 1.2.
        QTest::newRow("a TLS 1.2 server with one legacy cipher")
            << Security::TlsRequired << FtpSecurity::ControlAndDataTls << QString()
            << QStringLiteral("ECDHE-RSA-AES128-SHA") << Certificate::CaSigned << true << true;
        // The server's certificate is the same as in the accepted rows and just the client's CA
        // differs, so the refusal comes from the missing trust. The next two rows keep the right
        // CA and change the certificate instead.
        QTest::newRow("an unknown CA") << Security::TlsRequired << FtpSecurity::ControlAndDataTls << QString()
                                       << QString() << Certificate::CaSigned << false << false;
        QTest::newRow("a certificate for another host")
            << Security::TlsRequired << FtpSecurity::ControlAndDataTls << QString() << QString()
            << Certificate::OtherName << true << false;
        QTest::newRow("a self-signed certificate")
            << Security::TlsRequired << FtpSecurity::ControlAndDataTls << QString() << QString()
            << Certificate::SelfSigned << true << false;
    }

    void tls()
    {
        QFETCH(Security, serverSecurity);
        QFETCH(FtpSecurity, clientSecurity);
        QFETCH(QString, tlsMinimum);
        QFETCH(QString, ciphers);
        QFETCH(Certificate, certificate);
        QFETCH(bool, rightCa);
        QFETCH(bool, accepted);

        FtpFixture server;
        FtpFixture::Options serverOptions;
        serverOptions.security = serverSecurity;
        serverOptions.tlsMinimum = tlsMinimum;
        serverOptions.ciphers = ciphers;
        // TLS 1.3 has cipher suites of its own. Without the cap both sides could agree on 1.3, and
        // the row would pass without having used the listed cipher.
        if (!ciphers.isEmpty())
            serverOptions.tlsMaximum = QStringLiteral("1.2");
        serverOptions.certificate = certificate;
        QVERIFY2(server.start(serverOptions, &m_certificates), qPrintable(server.errorString()));
        QVERIFY(server.writeFile(QStringLiteral("Pellamo/ver.dll"), "1.2.21\n"));

        FtpOptions options;
        options.security = clientSecurity;
        options.caCertificates =
            Tls::certificatesFromFile(rightCa ? m_certificates.caCertificate() : m_certificates.otherCaCertificate());
        options.timeout = 5s;
        options.logFile = AppLog::logFilePath(m_root->directories());
        FtpConnection ftp(
            {TestCertificates::hostName(), server.options().user, server.options().password, server.port()}, options);

        // Both transfers run before the first check, so the log holds two sessions. In the refused
        // rows there is no downloaded file to send, so uploadError is not looked at there.
        const QString downloadError = download(ftp, QStringLiteral("Pellamo/ver.dll"), QStringLiteral("ver.dll"));
        const QString uploadError =
            upload(ftp, cachesFile(QStringLiteral("ver.dll")), QStringLiteral("Pellamo/copy.dll"));
        const QByteArray log = logText();
        QVERIFY(!log.contains(server.options().password.toUtf8()));
        if (accepted) {
            QCOMPARE(downloadError, QString());
            QCOMPARE(uploadError, QString());
            QCOMPARE(server.readFile(QStringLiteral("Pellamo/copy.dll")), QByteArray("1.2.21\n"));
            QVERIFY(log.contains(" --> wrap ok \n"));
            // Two sessions ran, a download and an upload. With data protection each makes a
            // handshake on the control and on the data connection, 2 x 2 = 4; without it just the
            // control connection does, which gives 2.
            QCOMPARE(log.count(" --> dohandshake ok \n"), clientSecurity == FtpSecurity::ControlAndDataTls ? 4 : 2);
        } else {
            QVERIFY2(downloadError.startsWith(QStringLiteral("TLS handshake failed: ")), qPrintable(downloadError));
            QVERIFY(log.contains(" --> conn:dohandshake: failed with: TLS handshake failed: "));
            // The login line must be absent: a certificate that fails the check ends the session
            // before user name or password is sent.
            QVERIFY(!log.contains("ftp login"));
            QCOMPARE(server.files(), QStringList{QStringLiteral("Pellamo/ver.dll")});
        }
    }

    // The kind of certificate that tls() sees refused is accepted here because it is itself set as
    // the trusted one. No CA is configured.
    void pinnedCertificateOfASelfSignedServer()
    {
        FtpFixture server;
        FtpFixture::Options serverOptions;
        serverOptions.security = Security::TlsRequired;
        serverOptions.certificate = Certificate::SelfSigned;
        QVERIFY2(server.start(serverOptions, &m_certificates), qPrintable(server.errorString()));
        QVERIFY(server.writeFile(QStringLiteral("Pellamo/ver.dll"), "1.2.21\n"));

        FtpOptions options;
        options.security = FtpSecurity::ControlAndDataTls;
        // value(0) yields a null certificate when the file holds none, where indexing an empty
        // list would be an error.
        options.trustedCertificate = Tls::certificatesFromFile(m_certificates.selfSignedCertificate()).value(0);
        QCOMPARE(download(connectionTo(server, options), QStringLiteral("Pellamo/ver.dll"), QStringLiteral("ver.dll")),
                 QString());
    }

    // A client left at the default options speaks plain FTP, and the server's demand for TLS must
    // come back as the error text. The remote file is not created because the session ends before
    // it matters.
    void plainClientAgainstATlsOnlyServer()
    {
        FtpFixture server;
        FtpFixture::Options serverOptions;
        serverOptions.security = Security::TlsControlRequired;
        QVERIFY2(server.start(serverOptions, &m_certificates), qPrintable(server.errorString()));
        const QString error =
            download(connectionTo(server), QStringLiteral("Pellamo/ver.dll"), QStringLiteral("ver.dll"));
        QVERIFY2(error.startsWith(QStringLiteral("550 SSL/TLS required")), qPrintable(error));
    }
};

// The guiless main creates a QCoreApplication, so the tests run on machines without a display.
QTEST_GUILESS_MAIN(TestFtpConnection)
#include "tst_ftp_connection.moc"
