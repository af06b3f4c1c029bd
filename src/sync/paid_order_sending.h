#pragma once

#include "sync/order_sending.h"

#include <QString>

#include <optional>

class Preferences;

// Sending an order that the card gateway reported paid. The payment is kept on the device, in
// the preferences store, from before the order is sent until it has reached the back office:
// a sending that fails, or an app that stops half way, leaves a record that the cart reads to
// offer only to send again, never to pay a second time.
namespace PaidOrderSending {

struct PaidOrder
{
    QString userCode;
    QString orderNumber;
    QString paymentReference; // the gateway's IDP
    friend bool operator==(const PaidOrder &, const PaidOrder &) = default;
};

// The paid order of `userCode` that is not sent yet, if any.
std::optional<PaidOrder> unsentPaidOrder(const Preferences &preferences, const QString &userCode);

// The record of the cart's own order (`userCode`, `orderNumber`) when it was paid and not sent.
// A record of any other order is removed: that cart was sent, emptied or left by its user since,
// and offering its payment would send this cart as paid when it is not.
std::optional<PaidOrder> unsentPaidOrderOfCart(const Preferences &preferences, const QString &userCode,
                                               const QString &orderNumber);

// The order of the cart, paid with `paymentReference`: its header is marked paid (facturat),
// the applied coupon's use is registered when coupons are shown, and it is sent at once,
// without the stored-credentials check (enviarPedido). The record of the payment is written
// first and removed once the order is sent.
OrderSending::Outcome sendPaidOrder(OrderSendingContext &context, const QString &paymentReference);

} // namespace PaidOrderSending
