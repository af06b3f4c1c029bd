// ctest-label: screen
// ctest-env: ASAN_OPTIONS=new_delete_type_mismatch=0
#include "engine/widgets/web_view_object.h"
#include "modules/scene_history.h"
#include "modules/scene_params/payment_page_params.h"
#include "screens/cart/payment_page_scene.h"
#include "sync/paid_order_sending.h"

#include "cart_fixture.h"
#include "ftp_fixture.h"
#include "http_fixture.h"

#include <QJsonArray>
#include <QUrlQuery>

// The receipts scene as the payment page reaches it: counts the receipts it is told are paid.
class ReceiptsStandIn
    : public StubScene
    , public ReceiptPaymentReceiver
{
public:
    int paidReceipts = 0;
    void recordReceiptPaid() override { ++paidReceipts; }
};

// The card payment page on the real web engine against a gateway played by a loopback HTTP
// server: what it requests, and what it does with each result the gateway's pages report.
class TestPaymentPage : public QObject
{
    Q_OBJECT

    static constexpr int webTimeout = 60000; // the web engine starts slowly under the sanitizer

    static QJsonObject redirect(const QString &path, const QString &target)
    {
        QJsonObject route = HttpFixture::route(path, 302);
        route[QStringLiteral("headers")] = QJsonObject{{QStringLiteral("Location"), target}};
        return route;
    }
    static QJsonObject page(const QString &path, const QString &html)
    {
        QJsonObject route = HttpFixture::route(path, 200, html);
        route[QStringLiteral("headers")] = QJsonObject{{QStringLiteral("Content-Type"), QStringLiteral("text/html")}};
        return route;
    }
    static QJsonObject gateway(const QString &html) { return page(QStringLiteral("/tpv/pagoTPV.php"), html); }

    static int requestsTo(const HttpFixture &http, const QString &path)
    {
        int count = 0;
        for (const RecordedHttpRequest &request : http.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    static PaymentPageScene *paymentPage(const ScreenHarness &harness)
    {
        return dynamic_cast<PaymentPageScene *>(harness.scenes().scene(SceneNames::paymentPage));
    }

    static QStringList messages(const ScreenHarness &harness) { return harness.alerts().shownMessages(); }

    // The card payment settings pointing at the fixture, and the page opened from `from`.
    static void openPage(CartFixture &f, const HttpFixture &http, const QString &from, const PaymentPageParams &params)
    {
        PaymentSettings &tpv = f.data().paymentSettings;
        tpv.activo = true;
        tpv.url = http.url(QStringLiteral("/tpv")).toString();
        tpv.comercio = QStringLiteral("999008881");
        tpv.terminal = QStringLiteral("1");
        tpv.clave = QStringLiteral("merchant-key");
        f.application().shell().history().pushScene(from);
        f.harness->open(SceneNames::paymentPage, params.toParams());
    }

    // Runs the web engine's events and the virtual clock until `done` holds.
    static bool waitFor(const ScreenHarness &harness, const std::function<bool()> &done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < webTimeout) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            harness.advance(5);
        }
        return done();
    }

    // The page of an order opened from the cart on a gateway that shows its card form, once the
    // gateway was asked.
    static bool openCardPage(CartFixture &f, HttpFixture &http)
    {
        if (!http.start({gateway(QStringLiteral("<html><body>card</body></html>"))}))
            return false;
        f.harness->standInFor({SceneNames::cart});
        openPage(f, http, SceneNames::cart, order());
        return waitFor(*f.harness, [&] { return requestsTo(http, QStringLiteral("/tpv/pagoTPV.php")) == 1; });
    }

    static PaymentPageParams order(const QString &amount = QStringLiteral("9.50"))
    {
        return {QStringLiteral("20260316101500_101500_C1"), amount, QStringLiteral("pedido")};
    }
    static PaymentPageParams receipt()
    {
        return {QStringLiteral("A_17_101500_C1"), QStringLiteral("12345"), QStringLiteral("cobro")};
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The page warns first, then asks the gateway for the payment's page below its title bar.
    void thePageRequestsTheGateway_data() { ScreenHarness::addWindowSizes(); }
    void thePageRequestsTheGateway()
    {
        QFETCH(QSize, window);
        HttpFixture http;
        QVERIFY2(http.start({gateway(QStringLiteral("<html><body><h1>Gateway</h1></body></html>"))}),
                 qPrintable(http.errorString()));
        CartFixture f(window);
        f.harness->standInFor({SceneNames::cart});
        openPage(f, http, SceneNames::cart, order());

        QCOMPARE(messages(*f.harness), QStringList{Lang::text(QStringLiteral("payment_ensure_transaction"))});
        QVERIFY(f.harness->texts().contains(Lang::text(QStringLiteral("action_make_payment"))));
        QVERIFY(waitFor(*f.harness, [&] { return requestsTo(http, QStringLiteral("/tpv/pagoTPV.php")) == 1; }));
        const QUrlQuery query(http.requests().first().query);
        QCOMPARE(query.queryItemValue(QStringLiteral("IDP")), order().document);
        QCOMPARE(query.queryItemValue(QStringLiteral("amount")), QStringLiteral("950"));
        QCOMPARE(query.queryItemValue(QStringLiteral("f")), QStringLiteral("999008881"));
        QVERIFY(!query.hasQueryItem(QStringLiteral("db")));

        const PaymentPageScene *scene = paymentPage(*f.harness);
        const QRectF safe = f.harness->stage().safeArea();
        const QRectF web = scene->webView()->geometry();
        QCOMPARE(web.top(), safe.top() + f.state().barHeight + 1);
        QCOMPARE(web.width(), safe.width());
        QCOMPARE(web.bottom(), safe.bottom());
        QVERIFY(f.harness->saveScreen(SceneNames::paymentPage));
    }

    // A failed payment offers to try again on the very same address, or to leave with the
    // order not marked paid. The gateway reports it by a redirect, or from a window it opens.
    void aFailedPaymentOffersRetryOrLeaving_data()
    {
        QTest::addColumn<QString>("gatewayPage");
        QTest::addColumn<int>("button");
        const QString redirected = QStringLiteral("redirect");
        const QString newWindow = QStringLiteral(
            "<html><body><script>window.open('/tpv/RespuestaTPV.php?p=2', '_blank');</script></body></html>");
        QTest::newRow("redirect, retry") << redirected << 0;
        QTest::newRow("redirect, continue") << redirected << 1;
        QTest::newRow("new window, continue") << newWindow << 1;
    }
    void aFailedPaymentOffersRetryOrLeaving()
    {
        QFETCH(QString, gatewayPage);
        QFETCH(int, button);
        const QString gatewayPath = QStringLiteral("/tpv/pagoTPV.php");
        HttpFixture http;
        QVERIFY2(http.start({gatewayPage == QLatin1String("redirect")
                                 ? redirect(gatewayPath, QStringLiteral("/tpv/RespuestaTPV.php?p=2"))
                                 : gateway(gatewayPage)}),
                 qPrintable(http.errorString()));
        CartFixture f;
        f.harness->standInFor({SceneNames::cart});
        f.data().cartHeader.facturat = true;
        openPage(f, http, SceneNames::cart, order());

        const QString failed = Lang::text(QStringLiteral("payment_error"));
        QVERIFY(waitFor(*f.harness, [&] { return messages(*f.harness).contains(failed); }));
        QCOMPARE(
            f.harness->alerts().shown().last().buttons,
            (QStringList{Lang::text(QStringLiteral("payment_retry")), Lang::text(QStringLiteral("action_continue"))}));
        QCOMPARE(requestsTo(http, QStringLiteral("/tpv/RespuestaTPV.php")), 0); // watched, not loaded
        QVERIFY(f.harness->alerts().answer(0));                                 // the warning shown first
        QVERIFY(f.harness->alerts().answer(button));
        f.harness->settle();

        if (button == 0) {
            QVERIFY(waitFor(*f.harness, [&] { return requestsTo(http, gatewayPath) == 2; }));
            QCOMPARE(http.requests().at(1).query, http.requests().at(0).query);
            QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::paymentPage);
        } else {
            QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::cart);
            QVERIFY(!f.data().cartHeader.facturat);
            QVERIFY(!paymentPage(*f.harness)->webView());
        }
    }

    // Only the result address counts: the gateway's markers inside another address's query
    // change nothing.
    void markersInAQueryAreIgnored()
    {
        HttpFixture http;
        QVERIFY2(http.start({redirect(QStringLiteral("/tpv/pagoTPV.php"),
                                      QStringLiteral("/tpv/card?back=RespuestaTPV.php&p=1")),
                             page(QStringLiteral("/tpv/card"), QStringLiteral("<html><body>card</body></html>"))}),
                 qPrintable(http.errorString()));
        CartFixture f;
        f.harness->standInFor({SceneNames::cart});
        openPage(f, http, SceneNames::cart, order());

        QVERIFY(waitFor(*f.harness, [&] { return requestsTo(http, QStringLiteral("/tpv/card")) == 1; }));
        f.harness->advance(100);
        QCOMPARE(messages(*f.harness), QStringList{Lang::text(QStringLiteral("payment_ensure_transaction"))});
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::paymentPage);
        QVERIFY(paymentPage(*f.harness)->webView());
    }

    // A paid receipt is recorded by the receipts scene, which then comes back.
    void aPaidReceiptIsRecordedByTheReceiptsScene()
    {
        HttpFixture http;
        QVERIFY2(
            http.start({redirect(QStringLiteral("/tpv/pagoTPV.php"), QStringLiteral("/tpv/RespuestaTPV.php?p=1"))}),
            qPrintable(http.errorString()));
        CartFixture f;
        f.harness->scenes().registerScene<ReceiptsStandIn>(SceneNames::receipts);
        f.harness->open(SceneNames::receipts);
        openPage(f, http, SceneNames::receipts, receipt());

        const QString confirmed = Lang::text(QStringLiteral("payment_confirmation"));
        QVERIFY(waitFor(*f.harness, [&] { return messages(*f.harness).contains(confirmed); }));
        f.harness->settle();
        auto *receipts = dynamic_cast<ReceiptsStandIn *>(f.harness->scenes().scene(SceneNames::receipts));
        QCOMPARE(receipts->paidReceipts, 1);
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::receipts);
        QVERIFY(!paymentPage(*f.harness)->webView());
    }

    // The edition's FTP account on the fixture (with `password`) and one cart line.
    static void cartToSend(CartFixture &f, const FtpFixture &ftp, const QString &password)
    {
        QDir(ftp.rootPath()).mkpath(QStringLiteral("Pellamo/docs"));
        EditionSettings &settings = f.state().settings;
        settings.ftpHost = ftp.host();
        settings.ftpPort = ftp.port();
        settings.ftpUser = ftp.options().user;
        settings.ftpPass = SecretText(password);
        settings.ftpFolder = QStringLiteral("Pellamo/");
        f.addArticle(QStringLiteral("A1"), QStringLiteral("Olive oil"), 9.5);
        LineRequest line;
        line.num_producto = QStringLiteral("A1");
        QVERIFY(f.addLine(line));
        f.harness->standInFor({SceneNames::cart, SceneNames::home});
    }
    static QJsonArray paidGateway()
    {
        return {redirect(QStringLiteral("/tpv/pagoTPV.php"), QStringLiteral("/tpv/RespuestaTPV.php?p=1"))};
    }

    // A paid order goes to the back office at once, marked paid, and the cart is emptied; one
    // that cannot be sent keeps its cart and its payment, the page never shows the gateway
    // again, and its back button leads back to the cart.
    void aPaidOrderIsSentAtOnceOrKeepsItsPayment_data()
    {
        QTest::addColumn<bool>("serverTakesIt");
        QTest::addColumn<QString>("outcome"); // text key of the alert that ends the sending
        QTest::newRow("sent") << true << "confirmation_order_send";
        QTest::newRow("the back office refuses the login") << false << "error_send_order";
    }
    void aPaidOrderIsSentAtOnceOrKeepsItsPayment()
    {
        QFETCH(bool, serverTakesIt);
        QFETCH(QString, outcome);
        FtpFixture ftp;
        QVERIFY2(ftp.start(), qPrintable(ftp.errorString()));
        HttpFixture http;
        QVERIFY2(http.start(paidGateway()), qPrintable(http.errorString()));
        CartFixture f;
        cartToSend(f, ftp, serverTakesIt ? ftp.options().password : QStringLiteral("wrong password"));
        const QString script =
            QStringLiteral("Pellamo/docs/durvel_") + f.state().orderNumber + QStringLiteral("_C1.dll");
        openPage(f, http, SceneNames::cart, order());

        QVERIFY(waitFor(*f.harness, [&] { return messages(*f.harness).contains(Lang::text(outcome)); }));
        f.harness->settle();
        QVERIFY(messages(*f.harness).contains(Lang::text(QStringLiteral("payment_confirmation"))));
        QCOMPARE(ftp.exists(script), serverTakesIt);
        QCOMPARE(f.data().cartLines.size(), serverTakesIt ? 0 : 1);
        const auto kept = PaidOrderSending::unsentPaidOrder(f.harness->engine().preferences(), QStringLiteral("C1"));
        QCOMPARE(bool(kept), !serverTakesIt);
        if (serverTakesIt) {
            QCOMPARE(BoundQuery::lastValue(f.data().dbConn, QStringLiteral("SELECT facturat FROM CAPVENTA"), {},
                                           QStringLiteral("test"))
                         .toInt(),
                     1);
            QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::home);
            return;
        }
        QCOMPARE(kept->paymentReference, order().document);
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::paymentPage);
        QVERIFY(!paymentPage(*f.harness)->webView());
        f.harness->tap(paymentPage(*f.harness)->backButtonRect().center());
        f.harness->settle();
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::cart);
        QCOMPARE(requestsTo(http, QStringLiteral("/tpv/pagoTPV.php")), 1);
    }

    // A page hidden behind another scene gives up its web view and asks the gateway again
    // when it comes back.
    void aPageShownAgainRequestsTheGatewayAgain()
    {
        HttpFixture http;
        CartFixture f;
        QVERIFY(openCardPage(f, http));

        f.harness->open(SceneNames::cart);
        QVERIFY(!paymentPage(*f.harness)->webView());
        f.harness->open(SceneNames::paymentPage);

        QVERIFY(paymentPage(*f.harness)->webView());
        QVERIFY(waitFor(*f.harness, [&] { return requestsTo(http, QStringLiteral("/tpv/pagoTPV.php")) == 2; }));
        QCOMPARE(http.requests().at(1).query, http.requests().at(0).query);
    }

    // Turning the device moves the page to the new area and keeps what it shows.
    void turningKeepsTheLoadedPage()
    {
        HttpFixture http;
        CartFixture f;
        QVERIFY(openCardPage(f, http));

        f.harness->stage().resizeWindow(QSize(667, 375));
        f.harness->advance(10);

        const QRectF safe = f.harness->stage().safeArea();
        const QRectF web = paymentPage(*f.harness)->webView()->geometry();
        QCOMPARE(web.width(), safe.width());
        QCOMPARE(web.bottom(), safe.bottom());
        QVERIFY(f.harness->texts().contains(Lang::text(QStringLiteral("action_make_payment"))));
        f.harness->advance(500);
        QCOMPARE(requestsTo(http, QStringLiteral("/tpv/pagoTPV.php")), 1);
    }

    // The back button returns without touching the order's paid mark.
    void backLeavesThePaidMarkAsItWas()
    {
        HttpFixture http;
        CartFixture f;
        f.data().cartHeader.facturat = true;
        QVERIFY(openCardPage(f, http));

        f.harness->tap(paymentPage(*f.harness)->backButtonRect().center());
        f.harness->settle();

        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::cart);
        QVERIFY(f.data().cartHeader.facturat);
    }

    // A gateway that cannot be reached, answers with an error page or breaks off its page is no
    // place to pay: the web engine's page goes, the user is told in their language and comes
    // back to the cart as it was, unpaid.
    void aFailingGatewayLeadsBackToTheIntactCart_data()
    {
        QTest::addColumn<QJsonObject>("answer"); // the gateway's route; empty: nothing listens
        const QString gatewayPath = QStringLiteral("/tpv/pagoTPV.php");
        QJsonObject brokenOff = page(gatewayPath, QStringLiteral("<html><body>") + QString(4000, QLatin1Char('x')));
        brokenOff[QStringLiteral("close_after")] = 100;
        QTest::newRow("connection refused") << QJsonObject();
        QTest::newRow("server error page")
            << HttpFixture::route(gatewayPath, 500, QStringLiteral("<html><body>Internal error</body></html>"));
        QTest::newRow("page not found") << HttpFixture::route(gatewayPath, 404, QStringLiteral("<html>gone</html>"));
        QTest::newRow("page broken off") << brokenOff;
    }
    void aFailingGatewayLeadsBackToTheIntactCart()
    {
        QFETCH(QJsonObject, answer);
        HttpFixture http;
        QVERIFY2(http.start({answer}), qPrintable(http.errorString()));
        if (answer.isEmpty())
            http.stop(); // its port is left with nothing listening
        CartFixture f;
        f.addArticle(QStringLiteral("A1"), QStringLiteral("Olive oil"), 9.5);
        LineRequest line;
        line.num_producto = QStringLiteral("A1");
        line.Cantidad = 3;
        QVERIFY(f.addLine(line));
        f.harness->standInFor({SceneNames::cart});
        f.data().cartHeader.facturat = true;
        openPage(f, http, SceneNames::cart, order());

        const QString unavailable = Lang::text(QStringLiteral("error_payment_gateway_maintenance"));
        QVERIFY(waitFor(*f.harness, [&] { return messages(*f.harness).contains(unavailable); }));
        QCOMPARE(f.harness->alerts().shown().last().title, Lang::text(QStringLiteral("payment_gateway")));
        QVERIFY(!paymentPage(*f.harness)->webView()); // no error page left under the alert
        QVERIFY(f.harness->alerts().answer(0));       // the warning shown first
        QVERIFY(f.harness->alerts().answer(0));
        f.harness->settle();

        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::cart);
        QCOMPARE(f.data().cartLines.size(), 1);
        QCOMPARE(f.data().cartLines.first().Cantidad, 3.0);
        QVERIFY(!f.data().cartHeader.facturat);
        QCOMPARE(messages(*f.harness).count(unavailable), 1);
    }

    // An amount that is no charge never reaches the gateway: the user is told and sent back.
    void anAmountThatIsNoChargeIsRefused_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::newRow("zero") << "0.00";
        QTest::newRow("negative") << "-9.50";
    }
    void anAmountThatIsNoChargeIsRefused()
    {
        QFETCH(QString, amount);
        HttpFixture http;
        QVERIFY2(http.start({gateway(QStringLiteral("<html></html>"))}), qPrintable(http.errorString()));
        CartFixture f;
        f.harness->standInFor({SceneNames::cart});
        openPage(f, http, SceneNames::cart, order(amount));

        QCOMPARE(messages(*f.harness), QStringList{Lang::text(QStringLiteral("error_incomplete_payment_data"))});
        QVERIFY(!paymentPage(*f.harness)->webView());
        QVERIFY(f.harness->alerts().answer(0));
        f.harness->settle();
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::cart);
        QCOMPARE(http.requests().size(), 0);
    }
};

QTEST_MAIN(TestPaymentPage)
#include "tst_payment_page.moc"
