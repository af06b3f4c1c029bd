#pragma once

#include "engine/platform/alerts.h"
#include "sales/coupon_context.h"
#include "sales/promotion_candidates.h"

#include <optional>

// Putting a chosen promotion line into the cart: its working rows become promotion lines
// (gifts at a 100 % discount), replacing the lines the cart held for that line.
namespace PromotionCartTransfer {

enum class Outcome {
    Added,
    Refused, // the edition's hook said no (its notice comes with it), or no database; nothing changed
    Ended,   // the promotion line is no longer in force today; nothing changed
};

struct Result
{
    Outcome outcome = Outcome::Added;
    std::optional<Alert> notice; // the edition's hook's, when it refused
};

// The rows with a quantity above 0 go in line type order ("O" first), fixed rows before free
// ones, each at its promotion price when it has one. The replacement lands whole or not at all.
Result putIntoCart(CouponContext &context, const PromotionLineKey &key);

} // namespace PromotionCartTransfer
