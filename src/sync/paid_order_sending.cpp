/*
 * Keeps a single payment record in the preferences and reads it back to decide whether an order is
 * still waiting to be sent. sendPaidOrder writes the record, sends the order, and clears the
 * record on success. The two readers compare it with the current user or cart. A new payment
 * overwrites the previous record, as there is one slot, not one per user.
 */
#include "sync/paid_order_sending.h"

#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "sales/coupon_usage_online.h"

namespace PaidOrderSending {

namespace {

const QString group = QStringLiteral("paidOrder");
const QString userKey = QStringLiteral("user");
const QString orderKey = QStringLiteral("order");
const QString referenceKey = QStringLiteral("reference");

void keep(const Preferences &preferences, const PaidOrder &order)
{
    preferences.setValue(group, userKey, order.userCode);
    preferences.setValue(group, orderKey, order.orderNumber);
    // The readers take an empty reference as no record, whatever the other two keys hold.
    preferences.setValue(group, referenceKey, order.paymentReference);
}

void forget(const Preferences &preferences)
{
    for (const QString &key : {userKey, orderKey, referenceKey})
        preferences.remove(group, key);
}

PaidOrder stored(const Preferences &preferences)
{
    return {preferences.value(group, userKey).toString(), preferences.value(group, orderKey).toString(),
            preferences.value(group, referenceKey).toString()};
}

} // namespace

std::optional<PaidOrder> unsentPaidOrder(const Preferences &preferences, const QString &userCode)
{
    const PaidOrder order = stored(preferences);
    // Another user's record is passed over but stays stored, unlike in unsentPaidOrderOfCart.
    if (order.paymentReference.isEmpty() || order.userCode != userCode)
        return std::nullopt;
    return order;
}

std::optional<PaidOrder> unsentPaidOrderOfCart(const Preferences &preferences, const QString &userCode,
                                               const QString &orderNumber)
{
    const PaidOrder order = stored(preferences);
    if (order.paymentReference.isEmpty())
        return std::nullopt;
    // With order 120 stored for this user, a cart numbered 121 falls through to forget, and so
    // does a cart with no number yet.
    if (order.userCode == userCode && order.orderNumber == orderNumber && !orderNumber.isEmpty())
        return order;
    forget(preferences);
    return std::nullopt;
}

OrderSending::Outcome sendPaidOrder(OrderSendingContext &context, const QString &paymentReference)
{
    SalesContext &sales = context.sales;
    const Preferences &preferences = context.engine.preferences();
    keep(preferences, {sales.app.user, sales.app.orderNumber, paymentReference});
    sales.data.cartHeader.facturat = true;
    if (context.couponUsage && shouldShowCoupons(sales.app, sales.data))
        context.couponUsage->registerUse();
    const OrderSending::Outcome outcome = OrderSending::sendOrder(context);
    // Any other outcome keeps the record, and facturat stays true.
    if (outcome == OrderSending::Outcome::Sent)
        forget(preferences);
    return outcome;
}

} // namespace PaidOrderSending
