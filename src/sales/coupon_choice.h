#pragma once

#include "sales/sales_context.h"

#include <QString>

// The coupon selector's working choice (LINCUPONESTEMP), as other screens read it.
namespace CouponChoice {

// The quantity chosen of one variant of an article for the coupon: the sum of its rows of
// `kind` ("O" objective products, "R" gifts); a missing variant code matches "". 0 when none.
double chosenQuantity(SalesContext &context, const QString &couponCode, const QString &kind, const QString &article,
                      const QString &variant1, const QString &variant2);

} // namespace CouponChoice
