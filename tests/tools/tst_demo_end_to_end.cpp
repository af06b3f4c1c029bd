// ctest-label: net
#include "demo_backoffice.h"

#include "app/app_state.h"
#include "data/data_state.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/device_info.h"
#include "engine/testing/scripted_alerts.h"
#include "engine/testing/test_engine.h"
#include "modules/scene_names.h"
#include "sales/catalogue_row_rules.h"
#include "sales/line_insertion.h"
#include "startup/application.h"
#include "sync/download_chain.h"
#include "sync/import_script.h"
#include "sync/order_sending.h"
#include "test_root.h"

#include <QSqlQuery>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

const QDate referenceDate(2026, 3, 16);
// C0001 buys on the hospitality tariff, so its prices differ from the general ones.
const QString demoUser = QStringLiteral("C0001");
const QString demoTariff = QStringLiteral("T2");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList column(QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QStringList found;
    QSqlQuery query(db);
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return {QStringLiteral("<failed> ") + sql};
    while (query.next())
        found.append(query.value(0).toString());
    return found;
}

} // namespace

// A demo user's whole round trip against the served demo back office: the app starts up,
// downloads the user's data, builds a cart and sends the order back as a script.
class TestDemoEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signInDownloadAndSendAnOrder()
    {
        TestRoot root;
        QVERIFY(root.isValid());
        DemoData::Options served;
        served.articleCount = 40;
        served.seed = 20260101;
        served.referenceDate = referenceDate;
        // The edition on loopback and the deployment as the app reads it at launch.
        DemoBackOffice office;
        QVERIFY2(office.start(served), qPrintable(office.problem()));

        QDir().mkpath(root.filePath(QStringLiteral("resources")));
        root.useResources(root.filePath(QStringLiteral("resources")));
        DeviceInfo device;
        device.platform = QStringLiteral("ios");
        device.model = QStringLiteral("test phone");
        device.deviceId = QStringLiteral("device-1");
        device.pixelSize = QSize(320, 480);

        StartupHooks hooks;
        hooks.checkInternet = [] { return true; };
        hooks.now = [] { return QDateTime(referenceDate, QTime(10, 15, 0)); };
        hooks.ftpOptions.timeout = 5s;
        // The app's own script import, counted: the user's own script arrives over HTTP
        // after the package's, and the test waits for it rather than leave it in flight.
        AppState *state = nullptr;
        DataState *dataState = nullptr;
        QStringList importedScripts;
        hooks.importScript = [&](const QString &path) {
            importedScripts << QFileInfo(path).fileName();
            ImportScript::importScript(*state, *dataState, path);
        };
        auto *engine = new TestEngine(root.directories());
        engine->setDevice(device);
        int quits = 0;
        Application app(std::unique_ptr<Engine>(engine), office.edition(), hooks, [&quits] { ++quits; });
        state = &app.state();
        dataState = &app.data();
        engine->scenes().registerScene(SceneNames::splash, [] { return std::make_unique<Scene>(); });
        engine->scenes().registerScene(SceneNames::home, [] { return std::make_unique<Scene>(); });

        // Start-up: the version gate passes on the served version list, and after the
        // hand-over the store is ready.
        app.start();
        engine->advance(Application::handOverDelayMs + 10);
        QCOMPARE(quits, 0);
        QVERIFY(!app.state().databasePath.isEmpty());
        QVERIFY(QFileInfo(app.state().databasePath).isFile());

        // Sign-in as the sign-in overlay does it, then the data download.
        app.state().user = demoUser;
        app.downloadChain().checkAndDownload();
        engine->advance(10);
        QTRY_COMPARE_WITH_TIMEOUT(importedScripts.size(), qsizetype(2), 15000);

        DataState &data = app.data();
        QVERIFY(!data.articles.isEmpty());
        QVERIFY(data.customer.loaded);
        QCOMPARE(data.customer.codic_client, demoUser);
        QCOMPARE(data.customer.codic_tarifa, demoTariff);
        QVERIFY(data.dbConn.isOpen());
        QCOMPARE(column(data.dbConn, QStringLiteral("SELECT codic_client FROM clients")), QStringList{demoUser});
        // An article the customer's tariff prices.
        const QStringList customerArticles =
            column(data.dbConn,
                   QStringLiteral("SELECT DISTINCT codic_article FROM tarixprodu WHERE codic_tarifa = ? ORDER BY 1"),
                   {demoTariff});
        const auto listed = std::find_if(data.articles.cbegin(), data.articles.cend(), [&](const Article &candidate) {
            return customerArticles.contains(candidate.codic_article);
        });
        QVERIFY2(listed != data.articles.cend(), qPrintable(customerArticles.join(u',')));
        const QString article = listed->codic_article;
        const QStringList customerPrices = column(
            data.dbConn,
            QStringLiteral("SELECT CAST(preu AS REAL) FROM tarixprodu WHERE codic_tarifa = ? AND codic_article = ?"),
            {demoTariff, article});
        QVERIFY(!customerPrices.isEmpty());

        // A small cart, priced by the sales engine on the customer's own tariff.
        LineRequest first;
        first.num_producto = article;
        QVERIFY(insertLine(app.sales(), first));
        LineRequest second;
        second.num_producto = data.articles.last().codic_article;
        second.Cantidad = 3;
        QVERIFY(insertLine(app.sales(), second));
        QCOMPARE(data.cartLines.size(), qsizetype(2));
        QCOMPARE(data.cartLines.first().codigo_tarifa, demoTariff);
        const double price = data.cartLines.first().Precio_unitario;
        QVERIFY2(
            std::any_of(customerPrices.cbegin(), customerPrices.cend(),
                        [price](const QString &tariffPrice) { return qFuzzyCompare(tariffPrice.toDouble(), price); }),
            qPrintable(QString::number(price) + QStringLiteral(" not in ") + customerPrices.join(u',')));
        const QString order = app.state().orderNumber;
        QCOMPARE(order.size(), qsizetype(14));

        OrderSendingContext sending{app.sales(), app.engine(), hooks.ftpOptions, &app.couponUsage(), {}, {}};
        QCOMPARE(OrderSending::sendOrder(sending), OrderSending::Outcome::Sent);
        engine->advance(200);

        const QString remote = office.editionFolder() + QStringLiteral("/docs/durvel_%1_%2.dll").arg(order, demoUser);
        const QByteArray script = readFile(remote);
        QVERIFY2(!script.isEmpty(), qPrintable(remote));
        QVERIFY(script.contains("INSERT INTO CAPVENTA"));
        QCOMPARE(script.count("INSERT INTO LINVENTA"), qsizetype(2));
        QVERIFY(script.contains(article.toUtf8()));
        QVERIFY(data.cartLines.isEmpty()); // the sent cart is emptied

        // Every article sold by a unit other than its base unit costs in the cart, and so in
        // the export, what the catalogue shows for that unit, on the customer's tariff.
        int boxed = 0;
        for (const Article &shown : std::as_const(data.articles)) {
            if (shown.unidadmedidaventa.isEmpty() || shown.unidadmedidaventa == shown.unidadmedidabase)
                continue;
            ++boxed;
            const double shownPrice = CatalogueRowRules::articlePrice(app.sales(), shown);
            LineRequest sold;
            sold.num_producto = shown.codic_article;
            sold.unidadmedida = shown.unidadmedidaventa;
            QVERIFY(insertLine(app.sales(), sold));
            const CartLine &line = data.cartLines.last();
            QVERIFY2(
                qFuzzyCompare(1 + line.Precio_unitario, 1 + shownPrice),
                qPrintable(shown.codic_article
                           + QStringLiteral(": %1 in the cart, %2 shown").arg(line.Precio_unitario).arg(shownPrice)));
            QVERIFY2(shownPrice > 0, qPrintable(shown.codic_article));
        }
        QVERIFY(boxed > 0);
    }
};

QTEST_MAIN(TestDemoEndToEnd)
#include "tst_demo_end_to_end.moc"
