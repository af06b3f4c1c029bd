#pragma once

#include "engine/platform/alerts.h"
#include "sales/coupon_context.h"

#include <optional>

// The answer of a cart change the edition's product check may stop: whether it went ahead
// (false: nothing was changed), and what the user is to be told when the check stopped it. The
// screen that asked shows the notice.
struct ProductCheck
{
    bool passed = true;
    std::optional<Alert> notice;
};

// The edition's check before a product goes into the cart (PreSaveProd), with the signed-in
// customer's status; an edition without the hook lets every product in. The hook's alert comes
// back as the notice, in the user's language.
namespace ProductHook {

ProductCheck check(CouponContext &context);

} // namespace ProductHook
