// ctest-label: net
#include "app/connectivity.h"
#include "app/edition_settings.h"

#include "http_fixture.h"

#include <QElapsedTimer>
#include <QtTest>

class TestConnectivity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void probesTheConfiguredPage_data()
    {
        QTest::addColumn<QJsonObject>("route");
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<bool>("online");
        QTest::newRow("the page answers") << HttpFixture::route("/probe", 200, "ok") << false << true;
        // Any reply proves the connection, whatever its status; only the lack of a reply means
        // offline.
        QTest::newRow("an error status is still an answer") << HttpFixture::route("/probe", 503) << false << true;
        QTest::newRow("nothing listens") << HttpFixture::route("/probe") << true << false;
        QTest::newRow("no answer within the time-out")
            << QJsonObject{{"path", "/probe"}, {"delay", 5}} << false << false;
    }
    void probesTheConfiguredPage()
    {
        QFETCH(QJsonObject, route);
        QFETCH(bool, serverDown);
        QFETCH(bool, online);
        HttpFixture http;
        QVERIFY2(http.start({route}), qPrintable(http.errorString()));
        EditionSettings settings;
        // The fixture runs in every row. With serverDown the probe is pointed at a closed port
        // instead, so nothing accepts it.
        settings.reachabilityProbeUrl = serverDown
            ? QStringLiteral("http://127.0.0.1:%1/probe").arg(HttpFixture::closedPort())
            : http.url("/probe").toString();

        QElapsedTimer clock;
        clock.start();
        QCOMPARE(Connectivity::checkInternet(settings, 500), online);
        // The 3000 ms allowed stand well above the 500 given to the probe: a slow machine passes,
        // a probe that runs on far past its limit does not.
        QVERIFY2(clock.elapsed() < 3000, "the probe outlived its time-out");
        // With the server up, even the row that times out must have sent its request. For an empty
        // list value(0) gives a default entry, so a missing request shows as a failed comparison.
        if (!serverDown)
            QCOMPARE(http.requests().value(0).path, QStringLiteral("/probe"));
    }

    // Neither address can be requested, and the answer is a plain false, so no server is started.
    void unusableAddressIsOffline_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("no scheme") << QStringLiteral("127.0.0.1/probe");
    }
    void unusableAddressIsOffline()
    {
        QFETCH(QString, address);
        EditionSettings settings;
        settings.reachabilityProbeUrl = address;
        QVERIFY(!Connectivity::checkInternet(settings, 500));
    }
};

QTEST_GUILESS_MAIN(TestConnectivity)
#include "tst_connectivity.moc"
