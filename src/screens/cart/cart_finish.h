#pragma once

#include "sync/order_sending.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ActivityIndicator;
class Application;
class CartNavigation;
class Engine;
class OnlineStockCheck;
class SceneBusyIndicator;
class ScreenCallbacks;
struct GotoOptions;
struct OverlayOptions;

// The cart's place-order button (`fin`): the checks before an order leaves, in their fixed
// order, the delivery overlay `entrega` once per cart, then the card payment or the sending
// confirmation and the hand-over to the sending service. An order paid already and not sent is
// only offered to be sent again. While the online stock check or a sending runs, a tap does
// nothing.
class CartCheckout
{
public:
    static constexpr int alertGapMs = 300;           // lets the previous alert close first
    static constexpr int stockBusyHideDelayMs = 100; // after the online stock check

    // What the checkout asks of the cart it places.
    struct Hooks
    {
        std::function<void()> fillList; // the rows anew (stock marks, lines removed)
        std::function<void(bool withEuro)> updateTotals;
        std::function<int()> outOfStockCount; // of the rows as last filled
    };

    CartCheckout(Application &app, const ScreenCallbacks &callbacks, SceneBusyIndicator &busy,
                 ActivityIndicator &indicator, CartNavigation &navigation, Hooks hooks);
    ~CartCheckout();

    void finish(); // fin
    // The delivery form was confirmed: the checks run again, without it from now on.
    void deliveryConfirmed();
    bool isDeliveryDone() const { return m_deliveryDone; }

    // A cart built anew asks for the delivery form again.
    void start();
    // The cart hides: see cart_finish.cpp.
    void leave();

private:
    void continueToDelivery();
    void askToRemoveLinesWithoutStock();
    void offerPayment();
    void confirmSending();
    void goToPayment(); // GoPagoWeb
    bool offerPaidOrderSending();
    void sendOrder(); // SendPedido
    void sendPaidOrder(const QString &paymentReference);
    // Runs `sending` on the application and presents the outcome it answers (none: it told
    // the user why nothing went).
    void send(const std::function<std::optional<OrderSending::Outcome>(OrderSendingContext &)> &sending);
    void checkStockOnline(); // RevisarStock
    void endStockCheck(int failedQueries);

    Application &application() const { return m_app; }
    Engine &engine() const;
    const ScreenCallbacks &callbacks() const { return m_callbacks; }
    ActivityIndicator &busy() const { return m_indicator; }
    bool openScene(const QString &name, const GotoOptions &options);
    bool openOverlay(const QString &name, const OverlayOptions &options);
    void fillList() { m_hooks.fillList(); }
    void updateTotals(bool withEuro) { m_hooks.updateTotals(withEuro); }
    int outOfStockCount() const { return m_hooks.outOfStockCount(); }

    Application &m_app;
    const ScreenCallbacks &m_callbacks;
    SceneBusyIndicator &m_busy;
    ActivityIndicator &m_indicator;
    CartNavigation &m_navigation;
    Hooks m_hooks;
    bool m_deliveryDone = false;    // the delivery form was confirmed: fin skips it from now on
    bool m_sending = false;         // between the sending's confirmation and its outcome
    bool m_skipOnlineStock = false; // the last stock check failed: go on with the stock at hand
    std::unique_ptr<OnlineStockCheck> m_stockCheck;
};
