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

    // A peer slow to take what it is sent keeps each wait of a write short of the time-out
    // when it frees room in large pieces: only the write's own deadline ends it, and one
    // that stops reading is ended by the time-out. A deadline not reached changes nothing.
    // A short queue of unsent bytes makes the writes wait far more often, for the same ends.
    void writeEndsByItsDeadline_data()
    {
        QTest::addColumn<Script>("script");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("unsentLimit"); // 0: the system's own
        QTest::addColumn<Error>("expected");
        const qint64 large = 64 << 20; // far more than the two sides' buffers hold
        const auto eightBytesASecond = Script([](ScriptedServer &s) { s.readSlowly(1, 0.125, 30); });
        const auto allInTime = Script([](ScriptedServer &s) { s.readSlowly(1 << 20, 0, 30); });
        QTest::newRow("a peer that reads 8 bytes a second") << eightBytesASecond << large << 0 << Error::TimedOut;
        QTest::newRow("a peer that reads 256 KiB ten times a second")
            << Script([](ScriptedServer &s) { s.readSlowly(256 * 1024, 0.1, 30); }) << large << 0 << Error::TimedOut;
        QTest::newRow("a peer that stops reading")
            << Script([](ScriptedServer &s) { s.stall(30); }) << large << 0 << Error::TimedOut;
        QTest::newRow("a peer that takes it all in time") << allInTime << qint64(8 << 20) << 0 << Error::None;
        QTest::newRow("a short unsent queue, a peer that reads 8 bytes a second")
            << eightBytesASecond << large << 16 * 1024 << Error::TimedOut;
        QTest::newRow("a short unsent queue, a peer that takes it all in time")
            << allInTime << qint64(8 << 20) << 16 * 1024 << Error::None;
    }
    void writeEndsByItsDeadline()
    {
        QFETCH(Script, script);
        QFETCH(qint64, size);
        QFETCH(int, unsentLimit);
        QFETCH(Error, expected);

        ScriptedServer server;
        script(server);
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // A time-out longer than any wait on the 256 KiB reader: the deadline is what ends it.
        TcpSocket socket(3s);
        QVERIFY(socket.connectToHost(QStringLiteral("127.0.0.1"), server.port()));
        if (unsentLimit > 0)
            socket.setUnsentLimit(unsentLimit);
        const QByteArray bytes(size, 'x');
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(socket.write(bytes, QDeadlineTimer(1s)), expected == Error::None);
        QCOMPARE(socket.error(), expected);
        // Far below the minutes the slow peers would take to read it all.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    }

    // The drain of a close reads until the peer closes, and a peer that sends a byte now and
    // then never lets a read wait the time-out: the close ends within the time-out all the
    // same, and the socket's state is as it was.
    void closeEndsWithinTheTimeOut_data()
    {
        QTest::addColumn<Script>("script");
        QTest::newRow("a peer that sends 8 bytes a second")
            << Script([](ScriptedServer &s) { s.trickle(QByteArray(400, 'x'), 8); });
        QTest::newRow("a peer that never closes") << Script([](ScriptedServer &s) { s.stall(30); });
    }
    void closeEndsWithinTheTimeOut()
    {
        QFETCH(Script, script);

        ScriptedServer server;
        script(server);
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        TcpSocket socket(700ms);
        QVERIFY(socket.connectToHost(QStringLiteral("127.0.0.1"), server.port()));
        QElapsedTimer clock;
        clock.start();
        socket.close();
        // The trickle alone lasts fifty seconds.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(socket.error(), Error::None);
        QVERIFY(!socket.write("late"));
        QCOMPARE(socket.error(), Error::Closed);
    }
};

QTEST_GUILESS_MAIN(TestTcpSocket)
#include "tst_tcp_socket.moc"
