// ctest-label: net
#include "engine/network/tcp_socket.h"

#include "scripted_server.h"

#include <QTcpServer>
#include <QtTest>

#include <functional>

using namespace std::chrono_literals;
using Error = TcpSocket::Error;
using Script = std::function<void(ScriptedServer &)>;
using Read = std::function<bool(TcpSocket &)>;
Q_DECLARE_METATYPE(Script)
Q_DECLARE_METATYPE(Read)

class TestTcpSocket : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedConnectionSaysSo()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 freePort = probe.serverPort();
        probe.close();

        TcpSocket socket(2s);
        QVERIFY(!socket.connectToHost(QStringLiteral("127.0.0.1"), freePort));
        QCOMPARE(socket.error(), Error::ConnectionRefused);
        QCOMPARE(socket.errorString(), QStringLiteral("connection refused"));
    }

    void linesAndCountedBytesComeAsSent()
    {
        ScriptedServer plain;
        plain.send("first line\r\nsecond\nABCDEFGHIJ").expect("ping").send("tail").closeControl();
        QVERIFY2(plain.start(), qPrintable(plain.errorString()));

        TcpSocket socket(5s);
        QVERIFY(socket.connectToHost(QStringLiteral("127.0.0.1"), plain.port()));
        QCOMPARE(socket.readLine(), QByteArray("first line"));
        QCOMPARE(socket.readLine(), QByteArray("second"));
        QCOMPARE(socket.readExactly(10), QByteArray("ABCDEFGHIJ"));
        QVERIFY(socket.write("ping\r\n") && socket.flush());
        QCOMPARE(socket.readExactly(4), QByteArray("tail"));
        QCOMPARE(socket.readSome(100), QByteArray()); // the end of the stream is no error
        QCOMPARE(socket.error(), Error::None);
        QVERIFY(plain.waitForEnd());
    }

    void readinessPollDoesNotWait()
    {
        ScriptedServer server;
        server.stall(1.5).send("late\n").stall(1);
        QVERIFY2(server.start(), qPrintable(server.errorString()));

        TcpSocket socket(5s);
        QVERIFY(socket.connectToHost(QStringLiteral("127.0.0.1"), server.port()));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!socket.hasPendingInput());
        QVERIFY(clock.elapsed() < 1000); // it answered before the server spoke
        QCOMPARE(socket.readLine(), QByteArray("late"));
        QVERIFY(!socket.hasPendingInput());
    }

    void readFailures_data()
    {
        QTest::addColumn<Script>("script");
        QTest::addColumn<Read>("read");
        QTest::addColumn<Error>("expected");

        const Read line = [](TcpSocket &s) { return bool(s.readLine(16)); };
        QTest::newRow("a silent peer times out")
            << Script([](ScriptedServer &s) { s.stall(3); }) << line << Error::TimedOut;
        QTest::newRow("a peer that closes mid-line")
            << Script([](ScriptedServer &s) { s.send("half a li").closeControl(); }) << line << Error::Closed;
        QTest::newRow("a line longer than allowed")
            << Script([](ScriptedServer &s) { s.send(QByteArray(100, 'x')).stall(3); }) << line << Error::LineTooLong;
        QTest::newRow("a counted read cut short")
            << Script([](ScriptedServer &s) { s.send("abc").closeControl(); })
            << Read([](TcpSocket &s) { return bool(s.readExactly(10)); }) << Error::Closed;
        QTest::newRow("a counted read that stalls")
            << Script([](ScriptedServer &s) { s.send("abc").stall(3); })
            << Read([](TcpSocket &s) { return bool(s.readExactly(10)); }) << Error::TimedOut;
    }

    void readFailures()
    {
        QFETCH(Script, script);
        QFETCH(Read, read);
        QFETCH(Error, expected);

        ScriptedServer server;
        script(server);
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        TcpSocket socket(700ms);
        QVERIFY(socket.connectToHost(QStringLiteral("127.0.0.1"), server.port()));
        QVERIFY(!read(socket));
        QCOMPARE(socket.error(), expected);
        QVERIFY(!socket.errorString().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTcpSocket)
#include "tst_tcp_socket.moc"
