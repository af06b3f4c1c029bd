// ctest-label: net
#include "engine/network/tcp_socket.h"
#include "engine/network/tls.h"

#include "scripted_server.h"
#include "test_certificates.h"

#include <QtTest>

using namespace std::chrono_literals;
using Certificate = ScriptedServer::Certificate;

// A plain start, an upgrade to TLS on the same connection, then a line that only a secured
// client can read: the shape of every explicit-TLS protocol.
class TestTls : public QObject
{
    Q_OBJECT

    TestCertificates m_certificates;

private Q_SLOTS:
    // Qt runs this once, before the other tests; a failure here makes it skip them, since without
    // certificates neither side of a handshake could be set up.
    void initTestCase() { QVERIFY2(m_certificates.create(), qPrintable(m_certificates.errorString())); }

    // A peer can be accepted in two ways: its chain leads to the given CA and its name matches, or
    // it presents exactly the pinned certificate. An empty file name means that the option is not
    // set.
    void upgradeVerifiesThePeer_data()
    {
        QTest::addColumn<Certificate>("serverCertificate");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("peerName");
        QTest::addColumn<QString>("pinnedFile");
        QTest::addColumn<bool>("accepted");

        const QString ca = m_certificates.caCertificate();
        const QString host = TestCertificates::hostName();
        QTest::newRow("the right CA and host name") << Certificate::CaSigned << ca << host << QString() << true;
        QTest::newRow("the address the certificate names")
            << Certificate::CaSigned << ca << QStringLiteral("127.0.0.1") << QString() << true;
        QTest::newRow("an unknown CA") << Certificate::CaSigned << m_certificates.otherCaCertificate() << host
                                       << QString() << false;
        QTest::newRow("the system store does not know the test CA")
            << Certificate::CaSigned << QString() << host << QString() << false;
        QTest::newRow("a wrong host name")
            << Certificate::CaSigned << ca << QStringLiteral("wrong.example") << QString() << false;
        QTest::newRow("a self-signed server") << Certificate::SelfSigned << ca << host << QString() << false;
        // The pinned certificate is enough by itself: there is no CA and the name is wrong, yet
        // the peer is accepted.
        QTest::newRow("a self-signed server whose certificate is trusted")
            << Certificate::SelfSigned << QString() << QStringLiteral("wrong.example")
            << m_certificates.selfSignedCertificate() << true;
        QTest::newRow("a trusted certificate does not vouch for another one")
            << Certificate::SelfSigned << QString() << host << m_certificates.serverCertificate() << false;
    }

    void upgradeVerifiesThePeer()
    {
        QFETCH(Certificate, serverCertificate);
        QFETCH(QString, caFile);
        QFETCH(QString, peerName);
        QFETCH(QString, pinnedFile);
        QFETCH(bool, accepted);

        ScriptedServer server;
        // The script is complete before the server starts. "secret" comes after the TLS step, so
        // reading it proves that data flows through the encrypted channel.
        server.reply("hello").startTls().reply("secret");
        QVERIFY2(server.start(&m_certificates, serverCertificate), qPrintable(server.errorString()));

        TlsOptions options;
        options.peerName = peerName;
        if (!caFile.isEmpty())
            options.caCertificates = Tls::certificatesFromFile(caFile);
        // value(0) gives a default-constructed certificate if the file yields none, where indexing
        // an empty list would assert.
        if (!pinnedFile.isEmpty())
            options.trustedCertificate = Tls::certificatesFromFile(pinnedFile).value(0);

        TcpSocket socket(5s);
        QVERIFY(socket.connectToHost(QStringLiteral("127.0.0.1"), server.port()));
        // The plain line has to be read before the upgrade, because the handshake takes over the
        // same byte stream.
        QCOMPARE(socket.readLine(), QByteArray("hello"));
        QCOMPARE(socket.startClientEncryption(options), accepted);
        if (accepted) {
            QVERIFY(socket.isEncrypted());
            QCOMPARE(socket.readLine(), QByteArray("secret"));
        } else {
            QCOMPARE(socket.error(), TcpSocket::Error::TlsFailed);
            QVERIFY2(socket.errorString().startsWith(QStringLiteral("TLS handshake failed: ")),
                     qPrintable(socket.errorString()));
            // After a refusal the socket hands out no further line, neither decrypted nor plain.
            QVERIFY(!socket.readLine());
        }
    }

    void aPeerThatNeverAnswersTheHandshakeTimesOut()
    {
        ScriptedServer server;
        server.stall(3);
        QVERIFY2(server.start(&m_certificates), qPrintable(server.errorString()));

        // The short limit keeps the test quick. The right name and CA are set below, so the
        // silence of the server is the one thing left to fail, and it must be told as TimedOut,
        // not as TlsFailed.
        TcpSocket socket(700ms);
        QVERIFY(socket.connectToHost(QStringLiteral("127.0.0.1"), server.port()));
        TlsOptions options;
        options.peerName = TestCertificates::hostName();
        options.caCertificates = Tls::certificatesFromFile(m_certificates.caCertificate());
        QVERIFY(!socket.startClientEncryption(options));
        QCOMPARE(socket.error(), TcpSocket::Error::TimedOut);
    }
};

QTEST_GUILESS_MAIN(TestTls)
#include "tst_tls.moc"
