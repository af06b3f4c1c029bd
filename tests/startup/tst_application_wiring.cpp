// ctest-label: net
#include "data/readers_configuration.h"
#include "data/readers_coupons.h"
#include "data/readers_documents.h"
#include "data/shared_connection.h"
#include "startup_test_support.h"

#include "http_fixture.h"
#include "http_settled.h"

#include <QJsonObject>
#include <QSqlQuery>
#include <QtTest>

using namespace StartupTestSupport;

namespace {

// Where the online query server answers every query.
const QString kQueryPath = QStringLiteral("/SYNC/DISP1/durvelpc.zip");

bool run(DataState &data, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(data.dbConn);
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

} // namespace

// The application object hands the readers the sales engine and the online queries: after a
// launch, reading the local database back reaches them.
class TestApplicationWiring : public QObject
{
    Q_OBJECT

    std::optional<Launch> m_launch;
    std::optional<HttpFixture> m_http;

    Application &launched()
    {
        Application &app = m_launch->launch();
        app.state().user = QStringLiteral("C1");
        app.state().settings.hostNdController = QStringLiteral("http://127.0.0.1:%1").arg(m_http->port());
        return app;
    }

    void answerWith(const QString &body) { m_http->setRoutes({HttpFixture::route(kQueryPath, 200, body)}); }

    QStringList sentQueries() const
    {
        QStringList queries;
        for (const RecordedHttpRequest &request : m_http->requests())
            queries << QString::fromUtf8(request.header("response_query"));
        return queries;
    }

private slots:
    void init()
    {
        m_launch.emplace();
        QVERIFY2(m_launch->startServer(), qPrintable(m_launch->server().errorString()));
        m_http.emplace();
        QVERIFY2(m_http->start(), qPrintable(m_http->errorString()));
    }
    void cleanup()
    {
        m_launch.reset();
        m_http.reset();
    }

    // The user's script still downloading when the application ends is dropped with it: it
    // is never imported into an application that is gone.
    void aScriptStillDownloadingEndsWithTheApplication()
    {
        int imports = 0;
        m_launch->importScript = [&imports](const QString &) { ++imports; };
        Application &app = launched();
        QJsonObject slow =
            HttpFixture::route(QStringLiteral("/users/C1/DurvelPC.dll"), 200, QStringLiteral("DELETE FROM articles"));
        slow.insert(QStringLiteral("delay"), 0.5);
        m_http->setRoutes({slow});
        app.state().settings.url = m_http->url().toString();
        app.fetchUserScript();
        m_launch->end();
        QTRY_VERIFY_WITH_TIMEOUT(httpRequestsSettled(), 10000);
        QCOMPARE(imports, 0);
    }

    // Reading the cart back totals it: two lines at two tax rates.
    void readingTheCartTotalsIt()
    {
        Application &app = launched();
        QVERIFY(checkDbConn(app.state(), app.data(), QStringLiteral("test")));
        const QString insert = QStringLiteral("INSERT INTO LinVentaTemp (idlinea, num_pedido, num_producto, Cantidad, "
                                              "Importe, Tpc_impost1, Importe_impost1) VALUES (?, ?, ?, ?, ?, ?, ?)");
        QVERIFY(run(app.data(), insert, {1, 7, QStringLiteral("A1"), 2, 10.0, 21, 2.1}));
        QVERIFY(run(app.data(), insert, {2, 7, QStringLiteral("A2"), 1, 5.0, 10, 0.5}));

        readCartLines(app.state(), app.data());

        const CartHeader &header = app.data().cartHeader;
        QCOMPARE(app.data().cartLines.size(), 2);
        QCOMPARE(header.base, 15.0);
        QCOMPARE(header.Importe_Impost1, 2.6);
        QCOMPARE(header.Importe_total, 17.6);
        QCOMPARE(header.totuds, 3.0);
    }

    // Reading the coupons asks the server for every coupon's use counts and applies them.
    void readingTheCouponsAsksForTheirUse()
    {
        Application &app = launched();
        QVERIFY(checkDbConn(app.state(), app.data(), QStringLiteral("test")));
        QVERIFY(run(app.data(),
                    QStringLiteral("INSERT INTO CUPONES (Codigo, Nombre, NumeroUsos, Visibilidad, NumeroUsosGlobal) "
                                   "VALUES ('K1', 'Coupon', 1, 1, 0)")));
        answerWith(QStringLiteral("codigo#K1;numeroUsos#3;numeroUsosGlobal#0;countUsos#1;countUsosGlobal#7\n"));

        readCoupons(app.state(), app.data());

        QCOMPARE(app.data().coupons.size(), 1);
        const CouponPtr coupon = app.data().coupons.first();
        QTRY_VERIFY_WITH_TIMEOUT(coupon->countUsos.has_value(), 15000);
        QCOMPARE(sentQueries(), QStringList{QStringLiteral("CUPONES_USOS;C1;%")});
        QCOMPARE(coupon->NumeroUsos, 3);
        QCOMPARE(coupon->countUsosGlobal, std::optional<qint64>(7));
    }

    // Reading the configuration asks the server for the user's own settings and applies them.
    void readingTheConfigurationAsksForTheUsersSettings()
    {
        Application &app = launched();
        answerWith(QStringLiteral("msHighlights#6000~int\n"));

        readConfiguration(app.state(), app.data());

        QTRY_COMPARE_WITH_TIMEOUT(app.state().settings.msHighlights, 6000, 15000);
        QCOMPARE(sentQueries(), QStringList{QStringLiteral("PELLAMO_MYAPP;C1;")});
    }
};

QTEST_MAIN(TestApplicationWiring)
#include "tst_application_wiring.moc"
