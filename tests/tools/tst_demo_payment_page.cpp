// ctest-label: net
// ctest-env: ASAN_OPTIONS=new_delete_type_mismatch=0
// The card payment page on the demo back office: a demo user's order is paid on the demo
// gateway page of the HTTP server, and the paid order reaches the server's docs/ folder.

#include "demo_session.h"

#include "modules/scene_history.h"
#include "sales/line_insertion.h"
#include "screens/cart/payment_page_scene.h"

#include <QDirIterator>

class TestDemoPaymentPage : public QObject
{
    Q_OBJECT

    static QStringList messages(const ScreenHarness &harness) { return harness.alerts().shownMessages(); }

    static QByteArray orderScripts(const QString &folder)
    {
        QByteArray scripts;
        QDirIterator files(folder, {QStringLiteral("durvel_*.dll")}, QDir::Files);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                scripts += file.readAll();
        }
        return scripts;
    }

private slots:
    void anOrderIsPaidOnTheDemoGateway()
    {
        DemoSession demo;
        QVERIFY2(demo.start() && demo.signIn(QStringLiteral("C0001"), QStringLiteral("puerto2026")),
                 qPrintable(demo.problem()));
        ScreenHarness &harness = demo.harness();
        Application &app = harness.app().app();
        QVERIFY(app.data().paymentSettings.activo);
        QVERIFY2(app.data().paymentSettings.url.endsWith(QLatin1String("/install/TPV_Trestal")),
                 qPrintable(app.data().paymentSettings.url));
        QVERIFY(!app.data().articles.isEmpty());
        LineRequest line;
        line.num_producto = app.data().articles.first().codic_article;
        line.Cantidad = 2;
        QVERIFY(insertLine(app.sales(), line));

        // As the cart hands over: the order number, the time and the user; the amount in cents.
        harness.standInFor({SceneNames::cart});
        harness.open(SceneNames::cart);
        app.shell().history().pushScene(SceneNames::cart);
        const QString document = app.state().orderNumber + QStringLiteral("_101500_C0001");
        harness.open(SceneNames::paymentPage,
                     PaymentPageParams{document, QStringLiteral("12.40"), QStringLiteral("pedido")}.toParams());
        auto *page = dynamic_cast<PaymentPageScene *>(harness.scenes().scene(SceneNames::paymentPage));
        QVERIFY(page && page->webView());

        // The user presses the gateway page's Pay button once it has loaded.
        const QString confirmed = Lang::text(QStringLiteral("payment_confirmation"));
        QVERIFY2(demo.payOnTheGateway([&harness, &confirmed] { return messages(harness).contains(confirmed); }),
                 qPrintable(demo.problem()));

        QCOMPARE(harness.scenes().currentSceneName(), SceneNames::home);
        QVERIFY(app.data().cartLines.isEmpty());
        const QByteArray scripts = orderScripts(demo.servedFolder() + QStringLiteral("/Pellamo/docs"));
        QVERIFY2(scripts.contains("INSERT INTO CAPVENTA"), scripts.constData());
    }
};

QTEST_MAIN(TestDemoPaymentPage)
#include "tst_demo_payment_page.moc"
