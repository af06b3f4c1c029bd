#pragma once

#include "data/records_coupons.h"
#include "sales/coupon_objectives.h"

#include <QString>

#include <optional>

// The coupon detail's status sentences, each with whether it allows the coupon (the tick) or
// prevents it (the cross).
namespace CouponStatusTexts {

struct Status
{
    QString text;
    bool allows = true;
};

// The customer's uses. Until the usage server has answered for the coupon its counts are
// unknown: the row says they could not be checked. An edition without a usage server
// (`serverConfigured` false) has no counts to wait for: the uses made count as 0.
Status customerUses(const Coupon &coupon, bool serverConfigured);
// The uses over all customers; none when the coupon has no global limit.
std::optional<Status> globalUses(const Coupon &coupon);
// getTextRequisitoCuponActual: the objective sentence with the current and target values; ""
// for a kind without one, or a listed kind whose first detail is not of its kind.
QString objective(const Coupon &coupon, const ObjectiveStatus &status);
// Whether the objective row carries the add-products button (listed articles, families,
// suppliers).
bool choosesArticles(const Coupon &coupon);
// The one-coupon rule against the code of the coupon the order carries ("" none).
Status oneCoupon(const Coupon &coupon, const QString &appliedCode);
// The apply button's label, upper case.
QString applyLabel(const Coupon &coupon, const QString &appliedCode);

} // namespace CouponStatusTexts
