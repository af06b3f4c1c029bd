// Placing the order (fin): the checks in their fixed order, the delivery form, the card
// payment or the sending confirmation, and the hand-over to the sending service. An order
// paid already and not sent is only offered to be sent again.
#include "screens/cart/cart_finish.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/timers.h"
#include "engine/platform/alerts.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/payment_page_params.h"
#include "sales/online_stock_check.h"
#include "sales/order_checks.h"
#include "sales/order_payment.h"
#include "screens/cart/cart_navigation.h"
#include "screens/cart/order_sending_screen.h"
#include "startup/application.h"
#include "sync/credentials_check.h"
#include "sync/paid_order_sending.h"
#include "ui/activity_indicator.h"
#include "ui/screen_callbacks.h"

namespace {

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

Alert finishAlert(const char *message, const QStringList &buttons = {text("action_yes")})
{
    return {text("action_finish_document"), text(message), buttons};
}

} // namespace

CartCheckout::CartCheckout(Application &app, const ScreenCallbacks &callbacks, SceneBusyIndicator &busy,
                           ActivityIndicator &indicator, CartNavigation &navigation, Hooks hooks)
    : m_app(app)
    , m_callbacks(callbacks)
    , m_busy(busy)
    , m_indicator(indicator)
    , m_navigation(navigation)
    , m_hooks(std::move(hooks))
{
}

CartCheckout::~CartCheckout() = default;

Engine &CartCheckout::engine() const
{
    return m_app.engine();
}

bool CartCheckout::openScene(const QString &name, const GotoOptions &options)
{
    return m_navigation.openScene(name, options);
}

bool CartCheckout::openOverlay(const QString &name, const OverlayOptions &options)
{
    return m_navigation.openOverlay(name, options);
}

void CartCheckout::start()
{
    m_deliveryDone = false;
}

// A sending that waits goes on without the cart (see send()): the cart that shows again is
// free to place an order. The stock check's answer no longer reaches a cart that has gone:
// neither does its box.
void CartCheckout::leave()
{
    m_sending = false;
    if (m_stockCheck && m_stockCheck->isRunning())
        m_busy.handle(false);
}

void CartCheckout::deliveryConfirmed()
{
    m_deliveryDone = true;
    finish();
}

void CartCheckout::finish()
{
    Application &app = application();
    if (m_stockCheck && m_stockCheck->isRunning())
        return;
    if (m_sending)
        return;
    // Before any check: the customer has paid, so no rule of a new order may hold it back.
    if (offerPaidOrderSending())
        return;
    if (OrderChecks::hasPendingReceipts(app.data())) {
        callbacks().ask({text("common_status"), text("error_pending_receipts"), {text("action_accept")}});
        return;
    }
    if (OrderChecks::exceedsCreditLimit(app.sales())) {
        callbacks().ask(finishAlert("error_document_credit_limit_exceeded"));
        return;
    }
    if (!OrderChecks::hasQuantity(app.data())) {
        callbacks().ask(finishAlert("error_product_not_selected"));
        return;
    }
    const bool skipOnlineStock = std::exchange(m_skipOnlineStock, false);
    if (!skipOnlineStock && !app.state().stockChecked && app.state().settings.revisarStockOnline
        && !app.state().settings.hostNdController.isEmpty()) {
        checkStockOnline();
        return;
    }
    if (app.state().settings.bloquearVentaSinStock && OrderChecks::firstLineWithoutStock(app.sales())) {
        askToRemoveLinesWithoutStock();
        return;
    }
    if (OrderChecks::belowMinimumAmount(app.state(), app.data())) {
        const QString minimum = QString::asprintf("%.2f", app.state().settings.bloquearVentaImporteMinimo);
        callbacks().ask(
            {text("action_finish_document"),
             text("error_minimum_amount_not_reached") + QStringLiteral(" (") + minimum + QStringLiteral("€)"),
             {text("action_yes")}});
        return;
    }
    if (app.state().hooks.preSaveDoc && !app.state().hooks.preSaveDoc())
        return;
    continueToDelivery();
}

void CartCheckout::continueToDelivery()
{
    const AppState &state = application().state();
    if (!m_deliveryDone && state.settings.mostrarInfoPedidoEntrega) {
        openOverlay(SceneNames::delivery, {SceneEffect::SlideRight, 500, {}});
        return;
    }
    if (!state.settings.formPreGuardar.isEmpty()) {
        openScene(state.settings.formPreGuardar, {SceneEffect::None, 0, {}});
        return;
    }
    offerPayment();
}

void CartCheckout::askToRemoveLinesWithoutStock()
{
    callbacks().ask(
        finishAlert("error_product_out_of_stock_delete_confirmation_request", {text("action_yes"), text("action_no")}),
        [this](int button) {
            if (button != 0)
                return;
            OrderChecks::removeLinesWithoutStock(application().sales());
            fillList();
            updateTotals(false);
        });
}

void CartCheckout::offerPayment()
{
    Application &app = application();
    const bool required = app.data().paymentSettings.obligatorio;
    if (app.state().settings.pagoTPVPedido) {
        if (required) {
            goToPayment();
            return;
        }
        callbacks().ask(finishAlert("request_order_payment_confirmation", {text("action_yes"), text("action_no")}),
                        [this](int button) {
                            if (button == 0)
                                goToPayment();
                            else if (button == 1)
                                callbacks().later(alertGapMs, [this] { confirmSending(); });
                        });
        return;
    }
    if (required) {
        callbacks().ask({text("payment_gateway"), text("error_payment_gateway_maintenance"), {text("action_yes")}});
        return;
    }
    confirmSending();
}

void CartCheckout::confirmSending()
{
    callbacks().ask(finishAlert("request_confirmation_to_send_order", {text("action_yes"), text("action_no")}),
                    [this](int button) {
                        if (button == 0)
                            callbacks().later(alertGapMs, [this] { sendOrder(); });
                    });
}

void CartCheckout::goToPayment()
{
    SalesContext &sales = application().sales();
    const std::optional<QString> cents = OrderPayment::amountInCents(OrderPayment::amountToPay(sales.data, sales.app));
    if (!cents) {
        // Nothing is left to pay: the order goes the way of an order without card payment.
        confirmSending();
        return;
    }
    engine().scenes().removeScene(SceneNames::paymentPage);
    const PaymentPageParams params{OrderPayment::paymentReference(sales), *cents, QStringLiteral("pedido")};
    openScene(SceneNames::paymentPage, {SceneEffect::None, 0, params.toParams()});
}

// The card payment of this order was made but its sending failed, here or in an earlier run:
// opening the payment page again would charge the customer twice, so only the sending is
// offered. A record of another order than the cart's is no payment of this one and is dropped.
bool CartCheckout::offerPaidOrderSending()
{
    const AppState &state = application().state();
    const std::optional<PaidOrderSending::PaidOrder> paid =
        PaidOrderSending::unsentPaidOrderOfCart(engine().preferences(), state.user, state.orderNumber);
    if (!paid)
        return false;
    callbacks().ask(finishAlert("request_paid_order_resend", {text("action_yes"), text("action_no")}),
                    [this, reference = paid->paymentReference](int button) {
                        if (button == 0)
                            callbacks().later(alertGapMs, [this, reference] { sendPaidOrder(reference); });
                    });
    return true;
}

void CartCheckout::sendOrder()
{
    Application &app = application();
    send([&app](OrderSendingContext &sending) -> std::optional<OrderSending::Outcome> {
        switch (CredentialsCheck::checkAndSend(sending, [&app] { return app.startup().checkInternet(); })) {
        case CredentialsCheck::Result::Sent:
            return OrderSending::Outcome::Sent;
        case CredentialsCheck::Result::SendFailed:
            return OrderSending::Outcome::Failed;
        case CredentialsCheck::Result::NoNetwork:
            OrderSendingScreen::presentRefusal(app, OrderSendingScreen::Refusal::NoNetwork);
            break;
        case CredentialsCheck::Result::LoginFailed:
            OrderSendingScreen::presentRefusal(app, OrderSendingScreen::Refusal::LoginFailed);
            break;
        }
        return std::nullopt;
    });
}

// As from the payment page: the payment stands for the user, so the stored credentials are
// not checked again, and a failure keeps the record for the next try.
void CartCheckout::sendPaidOrder(const QString &paymentReference)
{
    send([paymentReference](OrderSendingContext &sending) -> std::optional<OrderSending::Outcome> {
        return PaidOrderSending::sendPaidOrder(sending, paymentReference);
    });
}

void CartCheckout::send(const std::function<std::optional<OrderSending::Outcome>(OrderSendingContext &)> &sending)
{
    Application &app = application();
    if (!app.startup().checkInternet()) {
        callbacks().ask({text("error_network"), text("error_network_required"), {text("action_yes")}});
        return;
    }
    m_sending = true;
    m_busy.show(text("timmer_sending_progress"));
    // The sending runs even when the cart is left meanwhile (back during the wait): it works
    // on the application alone, so the order goes out once and its outcome is always told.
    // Its timer is therefore the application's (it has no owner), not one of the cart's.
    ActivityIndicator &indicator = busy();
    auto sent = callbacks().guarded([this] { m_sending = false; });
    engine().timers().performWithDelay(alertGapMs, [&app, &indicator, sending, sent](const TimerEvent &) mutable {
        OrderSendingContext context = OrderSendingScreen::context(app, indicator);
        if (const std::optional<OrderSending::Outcome> outcome = sending(context))
            OrderSendingScreen::present(app, *outcome);
        sent();
    });
}

void CartCheckout::checkStockOnline()
{
    Application &app = application();
    if (!m_stockCheck)
        m_stockCheck = std::make_unique<OnlineStockCheck>(app.sales());
    m_busy.show(text("timmer_validation_progress"));
    m_stockCheck->start(callbacks().guarded([this](int failedQueries) { endStockCheck(failedQueries); }));
}

// A query that failed is no checked stock: the order goes on with the stock at hand this
// once, and the next try asks the server again.
void CartCheckout::endStockCheck(int failedQueries)
{
    application().state().stockChecked = failedQueries == 0;
    m_skipOnlineStock = failedQueries > 0;
    callbacks().later(stockBusyHideDelayMs, [this] { busy().setBusyIndicator(false); });
    fillList();
    if (outOfStockCount() == 0) {
        finish();
        return;
    }
    callbacks().ask({text("product_detail_stock"),
                     text("error_document_lines_out_of_stock"),
                     {text("action_no"), text("action_yes")}},
                    [this](int button) {
                        if (button == 1)
                            finish();
                    });
}
