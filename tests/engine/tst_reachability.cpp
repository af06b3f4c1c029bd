// ctest-label: net
#include "engine/network/reachability.h"

#include "http_fixture.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

class TestReachability : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void probe_data()
    {
        QTest::addColumn<QJsonObject>("route");
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("answers 200") << HttpFixture::route("/", 200, "ok") << false << true;
        // The server knows just /other, so the probe of / gets a 404, and that counts as
        // reachable.
        QTest::newRow("answers 404: still an answer") << HttpFixture::route("/other", 200) << false << true;
        // Following the redirect would meet a refused connection and answer false.
        const QString nowhere = QStringLiteral("http://127.0.0.1:%1/").arg(HttpFixture::closedPort());
        QTest::newRow("answers with a redirect elsewhere")
            << QJsonObject{{"path", "/"}, {"status", 302}, {"headers", QJsonObject{{"Location", nowhere}}}} << false
            << true;
        QTest::newRow("connection refused") << HttpFixture::route("/") << true << false;
        // The delay is meant to outlast the 500 ms that probe() is given below.
        QTest::newRow("no answer within the time-out") << QJsonObject{{"path", "/"}, {"delay", 5}} << false << false;
    }
    void probe()
    {
        QFETCH(QJsonObject, route);
        QFETCH(bool, serverDown);
        QFETCH(bool, reachable);
        HttpFixture http;
        // The server is started for the refused row too; that row differs in being sent to a
        // closed port instead.
        QVERIFY2(http.start({route}), qPrintable(http.errorString()));
        const QUrl address =
            serverDown ? QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(HttpFixture::closedPort())) : http.url("/");
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(Reachability::probe(address, 500), reachable);
        // The limit is well above 500 ms to leave room for a slow machine, yet still shows a probe
        // that ignores its time-out.
        QVERIFY2(clock.elapsed() < 3000, "the probe outlived its time-out");
    }

    // The caller takes the probe for one blocking step: nothing else of the app may run meanwhile.
    void probeRunsNoTimerOfTheCaller()
    {
        HttpFixture http;
        QVERIFY2(http.start({QJsonObject{{"path", "/"}, {"delay", 0.3}}}), qPrintable(http.errorString()));
        bool fired = false;
        // Due at once, so it would fire as soon as anything ran this thread's event loop. The
        // delayed answer keeps the probe waiting long enough for that to show.
        QTimer::singleShot(0, this, [&fired] { fired = true; });
        QVERIFY(Reachability::probe(http.url("/"), 5000));
        QVERIFY(!fired);
        // QTRY_VERIFY runs the event loop, so the timer fires now: the probe held it back without
        // losing it.
        QTRY_VERIFY(fired);
    }
};

QTEST_GUILESS_MAIN(TestReachability)
#include "tst_reachability.moc"
