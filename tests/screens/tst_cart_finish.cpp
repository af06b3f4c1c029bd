// ctest-label: net
// Placing an order from the cart: each check of the chain stopping it with its alert and the
// cart unchanged, the delivery form once, the card payment's hand-over, the online stock
// check, the road of one order to a real FTP server and back to the home scene, and an order
// paid already whose sending failed, which is only sent again.
#include "modules/scene_params/payment_page_params.h"
#include "sales/order_payment.h"
#include "screens/cart/delivery_overlay.h"
#include "sync/credentials_check.h"
#include "sync/paid_order_sending.h"

#include "cart_fixture.h"
#include "cart_records.h"
#include "ftp_fixture.h"
#include "http_fixture.h"

#include <QDirIterator>

#include <algorithm>
#include <chrono>

using CartRecords::line;
using CartRecords::recordOf;

class TestCartFinish : public QObject
{
    Q_OBJECT

private:
    std::optional<FtpFixture> server;
    std::optional<CartFixture> cart;

    // A cart of two lines (4.50 x 2 and 1.20 x 5) on an edition whose back office is the
    // loopback FTP server; the delivery form and the minimum amount are off unless a test
    // turns them on.
    void makeCart(const std::function<void(EditionSettings &)> &adjust = {})
    {
        using namespace std::chrono_literals;
        server.emplace();
        QVERIFY(server->start());
        QDir(server->rootPath()).mkpath(QStringLiteral("Pellamo/docs"));
        StartupHooks hooks;
        hooks.checkInternet = [] { return true; };
        hooks.ftpOptions.timeout = 5s;
        cart.emplace(QSize(375, 667), EditionSettings{}, hooks);
        // The edition as its configuration would have it once loaded.
        EditionSettings &edition = cart->state().settings;
        edition.ftpHost = server->host();
        edition.ftpPort = server->port();
        edition.ftpUser = server->options().user;
        edition.ftpPass = SecretText(server->options().password);
        edition.ftpFolder = QStringLiteral("Pellamo/");
        edition.nomEmpresa = QStringLiteral("DISTRIBUTOR");
        edition.bloquearVentaImporteMinimo = 0;
        edition.mostrarInfoPedidoEntrega = false;
        if (adjust)
            adjust(edition);
        cart->harness->standInFor({SceneNames::paymentPage, SceneNames::home});
        cart->addArticle(QStringLiteral("A1"), QStringLiteral("Aceite de oliva"), 4.5, 100);
        cart->addArticle(QStringLiteral("A2"), QStringLiteral("Harina"), 1.2, 100);
        QVERIFY(cart->addLine(line(QStringLiteral("A1"), 2)));
        QVERIFY(cart->addLine(line(QStringLiteral("A2"), 5)));
    }

    // Makes the cart fail one check of the chain, named as in the tables below.
    void breakCheck(const QString &check)
    {
        EditionSettings &edition = cart->state().settings;
        DataState &data = cart->data();
        edition.bloquearVentaSinStock = check == QLatin1String("stock");
        if (check == QLatin1String("minimum"))
            edition.bloquearVentaImporteMinimo = 500;
        if (check == QLatin1String("receipts"))
            data.customer.row = recordOf(QStringLiteral("estado"), QStringLiteral("2"));
        if (check == QLatin1String("credit")) {
            data.configuration = recordOf(QStringLiteral("BloqueoRiesgo"), 1);
            data.customer.credito = 5;
        }
        if (check == QLatin1String("nothing")) {
            for (CartLine &each : data.cartLines)
                each.Cantidad = 0;
        }
        if (check == QLatin1String("stock")) {
            cart->run(QStringLiteral("UPDATE articles SET existencias = 1 WHERE codic_article = 'A2'"));
            readArticles(cart->state(), data);
        }
        if (check == QLatin1String("gateway"))
            data.paymentSettings.obligatorio = true;
    }

    QStringList uploaded() const
    {
        QStringList files;
        QDirIterator it(server->rootPath() + QStringLiteral("/Pellamo/docs"), QDir::Files);
        while (it.hasNext())
            files << it.next();
        return files;
    }

    bool pressFinish() const
    {
        const QString label = Lang::upper(
            text(cart->state().settings.mostrarInfoPedidoEntrega ? "action_continue" : "action_place_order"));
        const bool tapped = cart->tapLabel(label);
        cart->harness->advance(1);
        return tapped;
    }

    // What a card payment whose sending failed leaves behind: the cart as it was and the
    // payment recorded on the device. Returns the payment's reference.
    QString payAndFailToSend()
    {
        EditionSettings &edition = cart->state().settings;
        const quint16 port = edition.ftpPort;
        edition.ftpPort = HttpFixture::closedPort();
        Application &app = cart->application();
        const QString reference = OrderPayment::paymentReference(app.sales());
        OrderSendingContext sending{app.sales(), app.engine(), app.startup().hooks.ftpOptions, nullptr, [] {}, [] {}};
        const bool failed = PaidOrderSending::sendPaidOrder(sending, reference) == OrderSending::Outcome::Failed;
        edition.ftpPort = port;
        cart->harness->settle();
        cart->harness->alerts().answer(0); // the failure is acknowledged
        return failed ? reference : QString();
    }

    std::optional<PaidOrderSending::PaidOrder> unsentPaidOrder() const
    {
        return PaidOrderSending::unsentPaidOrder(cart->harness->engine().preferences(), cart->state().user);
    }

    // The stand-in is made on the first opening.
    qsizetype paymentPageOpenings() const
    {
        const auto *page = cart->harness->stub(SceneNames::paymentPage);
        return page ? page->openings.size() : 0;
    }

    const Alert *lastAlert() const
    {
        const QList<Alert> &shown = cart->harness->alerts().shown();
        return shown.isEmpty() ? nullptr : &shown.last();
    }

    // A cart whose lines are checked online against `http`, where A2 has 3 in stock now.
    bool openStockCheckedCart(HttpFixture &http)
    {
        if (!http.start(
                {HttpFixture::route(QStringLiteral("/SYNC/DISP1/durvelpc.zip"), 200, QStringLiteral("STOCK#3\n"))})) {
            qWarning("%s", qPrintable(http.errorString()));
            return false;
        }
        makeCart([&](EditionSettings &edition) {
            edition.revisarStockOnline = true;
            edition.hostNdController = QStringLiteral("http://127.0.0.1:%1").arg(http.port());
        });
        return cart->openCart();
    }

private Q_SLOTS:
    void cleanup()
    {
        cart.reset();
        server.reset();
    }

    void eachCheckStopsTheChainAndChangesNothing_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // Texts by key: the rows are made before the test's language is set.
        QTest::newRow("pending receipts") << "receipts"
                                          << "common_status"
                                          << "error_pending_receipts";
        QTest::newRow("credit limit") << "credit"
                                      << "action_finish_document"
                                      << "error_document_credit_limit_exceeded";
        QTest::newRow("nothing selected") << "nothing"
                                          << "action_finish_document"
                                          << "error_product_not_selected";
        QTest::newRow("lines without stock") << "stock"
                                             << "action_finish_document"
                                             << "error_product_out_of_stock_delete_confirmation_request";
        QTest::newRow("minimum amount") << "minimum"
                                        << "action_finish_document"
                                        << "error_minimum_amount_not_reached";
        QTest::newRow("payment required, no gateway") << "gateway"
                                                      << "payment_gateway"
                                                      << "error_payment_gateway_maintenance";
    }
    void eachCheckStopsTheChainAndChangesNothing()
    {
        QFETCH(QString, check);
        QFETCH(QString, title);
        QFETCH(QString, message);
        makeCart();
        breakCheck(check);
        DataState &data = cart->data();
        QVERIFY(cart->openCart());
        const QList<CartLine> before = data.cartLines;

        cart->harness->alerts().answerNext(1); // "no" where the alert asks
        QVERIFY(pressFinish());
        cart->harness->advance(1000);

        QVERIFY(lastAlert());
        QCOMPARE(lastAlert()->title, Lang::text(title));
        const QString expected = check == QLatin1String("minimum") ? Lang::text(message) + QStringLiteral(" (500.00€)")
                                                                   : Lang::text(message);
        QCOMPARE(lastAlert()->message, expected);
        QCOMPARE(cart->harness->alerts().shown().size(), 1);
        QCOMPARE(data.cartLines.size(), before.size());
        QCOMPARE(cart->tempRows(QStringLiteral("LINVENTATEMP")), int(before.size()));
        QVERIFY(uploaded().isEmpty());
        QCOMPARE(cart->harness->scenes().currentSceneName(), SceneNames::cart);
    }

    void theStockAlertsFirstButtonRemovesTheShortLines()
    {
        makeCart([](EditionSettings &edition) { edition.bloquearVentaSinStock = true; });
        cart->run(QStringLiteral("UPDATE articles SET existencias = 1 WHERE codic_article = 'A2'"));
        readArticles(cart->state(), cart->data());
        QVERIFY(cart->openCart());
        cart->harness->alerts().answerNext(0);
        QVERIFY(pressFinish());
        cart->harness->advance(10);
        QCOMPARE(cart->data().cartLines.size(), qsizetype(1));
        QCOMPARE(cart->data().cartLines.first().num_producto, QStringLiteral("A1"));
        QCOMPARE(cart->cart()->lineTable()->rowCount(), 1);
        QVERIFY(uploaded().isEmpty()); // the customer presses again to go on
    }

    // The road of one order: the delivery form, its observation, the confirmation, the
    // script on the server statement by statement, then the empty cart and the home scene.
    void theRoadOfOneOrder()
    {
        makeCart([](EditionSettings &edition) {
            edition.mostrarInfoPedidoEntrega = true;
            edition.visualizarObservaciones = true;
            edition.visualizarFechaEntrega = true;
            edition.dataEntrega = QStringLiteral("MOSTRAR");
        });
        QVERIFY(cart->openCart());
        const QString order = cart->state().orderNumber;
        QVERIFY(pressFinish());
        cart->harness->settle();
        auto *form = dynamic_cast<DeliveryOverlay *>(cart->harness->scenes().overlay());
        QVERIFY(form);
        QVERIFY(!cart->cart()->couponField() || !cart->cart()->couponField()->isVisible());
        auto *observations = dynamic_cast<ScriptedTextField *>(form->field(QStringLiteral("observacions")));
        QVERIFY(observations);
        observations->type(QStringLiteral("Door 'B'\nafter 9"));
        QCOMPARE(cart->data().cartHeader.observacions, QStringLiteral("Door 'B'\nafter 9"));

        cart->harness->alerts().answerNext(0); // yes, send it
        QVERIFY(cart->tapLabel(Lang::upper(text("action_place_order"))));
        cart->harness->settle();
        QVERIFY(cart->cart()->isDeliveryDone());
        QCOMPARE(cart->harness->alerts().shown().first().message, text("request_confirmation_to_send_order"));
        cart->harness->advance(CartScene::alertGapMs * 2 + 200);
        cart->harness->settle();

        const QStringList files = uploaded();
        QCOMPARE(files.size(), 1);
        QCOMPARE(QFileInfo(files.first()).fileName(), QStringLiteral("durvel_%1_C1.dll").arg(order));
        QFile file(files.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList statements = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList headers;
        QStringList lines;
        for (const QString &statement : statements) {
            if (statement.startsWith(QLatin1String("INSERT INTO CAPVENTA")))
                headers << statement;
            else if (statement.startsWith(QLatin1String("INSERT INTO LINVENTA")))
                lines << statement;
        }
        QCOMPARE(headers.size(), 1);
        QVERIFY2(headers.first().contains(QStringLiteral("'Door ''B'' after 9'")), qPrintable(headers.first()));
        QVERIFY(headers.first().contains(QStringLiteral("'20260317'"))); // the first delivery date, settled by the form
        QVERIFY(headers.first().contains(QStringLiteral("'C1'")));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).contains(QStringLiteral("'A1'")));
        QVERIFY(lines.at(1).contains(QStringLiteral("'A2'")));

        QCOMPARE(lastAlert()->title, cart->state().settings.nomEmpresa);
        QCOMPARE(lastAlert()->message, text("confirmation_order_send"));
        QVERIFY(cart->data().cartLines.isEmpty());
        QCOMPARE(cart->tempRows(QStringLiteral("LINVENTATEMP")), 0);
        QCOMPARE(cart->harness->scenes().currentSceneName(), SceneNames::home);
        // The home's history was read again and holds the order just sent.
        const QList<HistoryDocument> &history = cart->data().historyDocuments;
        QVERIFY(std::any_of(history.begin(), history.end(),
                            [&](const HistoryDocument &d) { return d.num_pedido == order.toLongLong(); }));
    }

    void aFailedUploadKeepsTheCart()
    {
        makeCart();
        QVERIFY(cart->openCart());
        // The back office stops answering between the confirmation and the upload.
        cart->state().settings.ftpPort = HttpFixture::closedPort();
        cart->harness->alerts().answerNext(0);
        QVERIFY(pressFinish());
        cart->harness->advance(CartScene::alertGapMs * 2 + 200);
        QCOMPARE(lastAlert()->message, text("error_send_order"));
        QCOMPARE(cart->data().cartLines.size(), qsizetype(2));
        QCOMPARE(cart->tempRows(QStringLiteral("LINVENTATEMP")), 2);
        QCOMPARE(cart->tempRows(QStringLiteral("CAPVENTA")), 0);
        QCOMPARE(cart->harness->scenes().currentSceneName(), SceneNames::cart);
    }

    void noNetworkSendsNothing()
    {
        makeCart();
        QVERIFY(cart->openCart());
        cart->application().startup().hooks.checkInternet = [] { return false; };
        cart->harness->alerts().answerNext(0);
        QVERIFY(pressFinish());
        cart->harness->advance(CartScene::alertGapMs * 2);
        QCOMPARE(lastAlert()->title, text("error_network"));
        QCOMPARE(lastAlert()->message, text("error_network_required"));
        QVERIFY(uploaded().isEmpty());
        QCOMPARE(cart->data().cartLines.size(), qsizetype(2));
    }

    // Remembered credentials the back office no longer holds: nothing goes, and the cart says why.
    void credentialsNoLongerHeldSendNothing()
    {
        makeCart();
        QVERIFY(cart->openCart());
        static_cast<void>(
            StoredCredentials::store(cart->state().directories, QStringLiteral("C1"), QStringLiteral("old")));
        QVERIFY(StoredCredentials::exists(cart->state().directories));
        cart->harness->alerts().answerNext(0);
        QVERIFY(pressFinish());
        cart->harness->advance(CartScene::alertGapMs * 2 + 200);
        QCOMPARE(lastAlert()->title, text("alert_title_login"));
        QCOMPARE(lastAlert()->message, text("error_login"));
        QVERIFY(uploaded().isEmpty());
        QCOMPARE(cart->data().cartLines.size(), qsizetype(2));
    }

    void backDuringSendingStillSendsOnce()
    {
        makeCart();
        QVERIFY(cart->openCart());
        cart->harness->alerts().answerNext(0);
        QVERIFY(pressFinish());
        cart->harness->advance(CartScene::alertGapMs + 10); // confirmed: the sending waits
        cart->harness->pressBack();
        cart->harness->advance(CartScene::alertGapMs + 200);
        cart->harness->settle();
        QCOMPARE(uploaded().size(), 1);
        QVERIFY(cart->data().cartLines.isEmpty());
    }

    // The sending goes on without the cart it was started from; once it has failed, that
    // same cart places the order again.
    void aCartLeftDuringAFailedSendingSendsAgain()
    {
        makeCart();
        QVERIFY(cart->openCart());
        CartScene *first = cart->cart();
        cart->state().settings.ftpPort = HttpFixture::closedPort();
        cart->harness->alerts().answerNext(0);
        QVERIFY(pressFinish());
        cart->harness->advance(CartScene::alertGapMs + 10); // confirmed: the sending waits
        QVERIFY(cart->tapButton(QStringLiteral("back")));
        cart->harness->advance(CartScene::alertGapMs + 200);
        cart->harness->settle();
        QCOMPARE(lastAlert()->message, text("error_send_order"));
        QVERIFY(cart->harness->alerts().answer(0));
        QCOMPARE(cart->data().cartLines.size(), qsizetype(2));

        QVERIFY(cart->openCart());
        QCOMPARE(cart->cart(), first); // the cart shows again, not a new one
        QVERIFY(pressFinish());
        QCOMPARE(lastAlert()->message, text("request_confirmation_to_send_order"));
    }

    void cardPayment_data()
    {
        QTest::addColumn<bool>("required");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("paymentPage");
        QTest::newRow("required: straight to the page") << true << -2 << true;
        QTest::newRow("offered and taken") << false << 0 << true;
        QTest::newRow("offered and refused: the plain sending") << false << 1 << false;
    }
    void cardPayment()
    {
        QFETCH(bool, required);
        QFETCH(int, answer);
        QFETCH(bool, paymentPage);
        makeCart([](EditionSettings &edition) { edition.pagoTPVPedido = true; });
        cart->data().paymentSettings.obligatorio = required;
        QVERIFY(cart->openCart());
        if (answer >= 0)
            cart->harness->alerts().answerNext(answer);
        QVERIFY(pressFinish());
        cart->harness->advance(CartScene::alertGapMs + 10);
        cart->harness->settle();
        if (!paymentPage) {
            QCOMPARE(lastAlert()->message, text("request_confirmation_to_send_order"));
            QCOMPARE(cart->harness->scenes().currentSceneName(), SceneNames::cart);
            return;
        }
        QCOMPARE(cart->harness->scenes().currentSceneName(), SceneNames::paymentPage);
        const PaymentPageParams params =
            PaymentPageParams::fromParams(cart->harness->stub(SceneNames::paymentPage)->openings.last());
        const QString order = cart->state().orderNumber;
        const double total = cart->data().cartHeader.Importe_total;
        QCOMPARE(params.tipo, QStringLiteral("pedido"));
        QCOMPARE(params.amount, QString::asprintf("%.2f", total).remove(QLatin1Char('.')));
        QCOMPARE(params.document, order + QStringLiteral("_101500_C1"));
        QVERIFY(uploaded().isEmpty());
    }

    // The payment page is never opened again for an order paid already: the only offer is to
    // send it, and the record of the payment goes only once the order has reached the server.
    void aPaidOrderNotSentIsOnlySentAgain_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("serverAnswers");
        QTest::addColumn<QString>("outcome"); // text key of the last alert
        QTest::newRow("sent again") << 0 << true << "confirmation_order_send";
        QTest::newRow("the server fails again") << 0 << false << "error_send_order";
        QTest::newRow("not now") << 1 << true << "request_paid_order_resend";
    }
    void aPaidOrderNotSentIsOnlySentAgain()
    {
        QFETCH(int, answer);
        QFETCH(bool, serverAnswers);
        QFETCH(QString, outcome);
        makeCart([](EditionSettings &edition) { edition.pagoTPVPedido = true; });
        cart->data().paymentSettings.obligatorio = true; // without the record: straight to the page
        const QString order = cart->state().orderNumber;
        const QString reference = payAndFailToSend();
        QVERIFY(!reference.isEmpty());
        QVERIFY(uploaded().isEmpty());
        QVERIFY(cart->openCart());
        if (!serverAnswers)
            cart->state().settings.ftpPort = HttpFixture::closedPort();
        const qsizetype before = cart->harness->alerts().shown().size();

        cart->harness->alerts().answerNext(answer);
        QVERIFY(pressFinish());
        cart->harness->advance(CartScene::alertGapMs * 2 + 200);
        cart->harness->settle();

        QCOMPARE(paymentPageOpenings(), 0);
        const QList<Alert> &shown = cart->harness->alerts().shown();
        QVERIFY(shown.size() > before);
        QCOMPARE(shown.at(before).message, text("request_paid_order_resend"));
        QVERIFY(!cart->alertMessages().contains(text("request_order_payment_confirmation")));
        QCOMPARE(lastAlert()->message, Lang::text(outcome));
        const bool sent = answer == 0 && serverAnswers;
        QCOMPARE(uploaded().size(), sent ? 1 : 0);
        QCOMPARE(bool(unsentPaidOrder()), !sent);
        if (!sent) {
            QCOMPARE(unsentPaidOrder()->paymentReference, reference);
            QCOMPARE(cart->data().cartLines.size(), qsizetype(2));
            QCOMPARE(cart->harness->scenes().currentSceneName(), SceneNames::cart);
            return;
        }
        QCOMPARE(QFileInfo(uploaded().first()).fileName(), QStringLiteral("durvel_%1_C1.dll").arg(order));
        QFile file(uploaded().first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString script = QString::fromUtf8(file.readAll());
        QCOMPARE(script.count(QStringLiteral("INSERT INTO CAPVENTA")), 1);
        QVERIFY(cart->data().cartLines.isEmpty());
        QCOMPARE(cart->harness->scenes().currentSceneName(), SceneNames::home);
    }

    // The customer has paid: no check meant for a new order may keep the order from going out.
    void aPaidOrderIsOfferedBeforeAnyCheck_data()
    {
        QTest::addColumn<QString>("check");
        QTest::newRow("pending receipts") << "receipts";
        QTest::newRow("credit limit") << "credit";
        QTest::newRow("lines without stock") << "stock";
        QTest::newRow("minimum amount") << "minimum";
    }
    void aPaidOrderIsOfferedBeforeAnyCheck()
    {
        QFETCH(QString, check);
        makeCart([](EditionSettings &edition) { edition.pagoTPVPedido = true; });
        QVERIFY(!payAndFailToSend().isEmpty());
        breakCheck(check);
        QVERIFY(cart->openCart());
        const qsizetype before = cart->harness->alerts().shown().size();

        cart->harness->alerts().answerNext(0);
        QVERIFY(pressFinish());
        cart->harness->advance(CartScene::alertGapMs * 2 + 200);
        cart->harness->settle();

        QCOMPARE(cart->harness->alerts().shown().at(before).message, text("request_paid_order_resend"));
        QCOMPARE(lastAlert()->message, text("confirmation_order_send"));
        QCOMPARE(uploaded().size(), 1);
        QVERIFY(!unsentPaidOrder());
    }

    // A payment kept for another order than the one in the cart pays nothing of this one: the
    // record is dropped and this order is paid on its own.
    void aPaymentOfAnotherOrderIsDroppedNotOffered_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("order");
        QTest::newRow("another order of the same user") << "C1"
                                                        << "20260101000000";
        QTest::newRow("the same order number, another user") << "C2"
                                                             << "";
    }
    void aPaymentOfAnotherOrderIsDroppedNotOffered()
    {
        QFETCH(QString, user);
        QFETCH(QString, order);
        makeCart([](EditionSettings &edition) { edition.pagoTPVPedido = true; });
        cart->data().paymentSettings.obligatorio = true;
        QVERIFY(!payAndFailToSend().isEmpty());
        cart->state().user = user;
        if (!order.isEmpty())
            cart->state().orderNumber = order;
        QVERIFY(cart->openCart());
        QVERIFY(pressFinish());
        cart->harness->advance(CartScene::alertGapMs + 10);
        cart->harness->settle();
        QCOMPARE(paymentPageOpenings(), 1);
        QVERIFY(!cart->alertMessages().contains(text("request_paid_order_resend")));
        QVERIFY(!PaidOrderSending::unsentPaidOrder(cart->harness->engine().preferences(), QStringLiteral("C1")));
    }

    void onlineStockQueriesEachLineOnce()
    {
        HttpFixture http;
        QVERIFY(openStockCheckedCart(http));
        QVERIFY(pressFinish());
        QTRY_COMPARE(cart->harness->alerts().shown().size(), 1);
        QCOMPARE(http.requests().size(), 2);
        // A2 asks for 5 and has 3 now: its line goes red and the customer is asked.
        QCOMPARE(lastAlert()->message, text("error_document_lines_out_of_stock"));
        QCOMPARE(cart->cart()->outOfStockCount(), 1);
        QVERIFY(cart->state().stockChecked);
        QCOMPARE(cart->harness->alerts().answer(0), true); // no: the red lines stay
        cart->harness->advance(10);
        // A second press with the lines unchanged asks the server no more.
        QVERIFY(pressFinish());
        cart->harness->advance(10);
        QCOMPARE(http.requests().size(), 2);
        QCOMPARE(lastAlert()->message, text("request_confirmation_to_send_order"));
    }

    // The stock check's answers reach no cart that has gone: no question over the next
    // screen, and the busy box goes with the cart.
    void aCartLeftDuringTheStockCheckHearsNoMore()
    {
        HttpFixture http;
        QVERIFY(openStockCheckedCart(http));
        QVERIFY(pressFinish());
        const QString checking = text("timmer_validation_progress");
        QVERIFY(cart->harness->texts().contains(checking));
        QVERIFY(cart->tapButton(QStringLiteral("back")));
        cart->harness->settle();
        QCOMPARE(cart->harness->scenes().currentSceneName(), SceneNames::home);
        QVERIFY(!cart->harness->texts().contains(checking));

        // The answers still come in and are stored.
        const auto stockOfA2 = [this] {
            for (const Article &article : cart->data().articles) {
                if (article.codic_article == QLatin1String("A2"))
                    return article.existencias;
            }
            return -1.0;
        };
        QTRY_COMPARE(stockOfA2(), 3.0);
        cart->harness->advance(CartScene::stockBusyHideDelayMs + 10);
        QVERIFY(cart->harness->alerts().shown().isEmpty());
        QCOMPARE(cart->harness->scenes().currentSceneName(), SceneNames::home);
    }

    void failedStockQueriesAreNoCheckedStock()
    {
        makeCart([](EditionSettings &edition) {
            edition.revisarStockOnline = true;
            edition.hostNdController = QStringLiteral("http://127.0.0.1:%1").arg(HttpFixture::closedPort());
        });
        QVERIFY(cart->openCart());
        QVERIFY(pressFinish());
        QTRY_COMPARE(cart->harness->alerts().shown().size(), 1);
        // The order goes on with the stock at hand, and the next try asks again.
        QCOMPARE(lastAlert()->message, text("request_confirmation_to_send_order"));
        QVERIFY(!cart->state().stockChecked);
    }
};

QTEST_MAIN(TestCartFinish)
#include "tst_cart_finish.moc"
