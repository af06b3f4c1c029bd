#pragma once

#include "data/records_coupons.h"
#include "sales/coupon_follow_up.h"

class Engine;
class ScreenCallbacks;

// Carrying out what a coupon rule answered (CouponFollowUp) for every screen that applies or
// removes a coupon: the 150 ms wait, the notice, the cart and the gift selector, in one place.
//
//     CouponFollowUps::carryOut(engine(), callbacks(), CouponApplication::apply(app.coupons(), coupon, {}));
namespace CouponFollowUps {

// The wait before the notice and the cart: the tap's look ends and the cart's lines settle.
constexpr int delayMs = 150;

// At once the redraw of the cart (when it is current) and the gift selector; after the wait,
// one of `callbacks`' timers, the notice and then the cart (slide left, 150 ms). A screen that
// has left by then shows neither.
void carryOut(Engine &engine, const ScreenCallbacks &callbacks, const CouponFollowUp &followUp);

// The same for a screen that leaves as it hands the follow-up over (a selector that closes
// once the coupon is applied): the wait is the application's and runs whatever screen shows.
void carryOutAfterLeaving(Engine &engine, const CouponFollowUp &followUp);

// ShowCuponSelector: the coupon selector (slide left, 250 ms) on one of its steps.
enum class SelectorStep { ObjectiveProducts, Gifts };
void openSelector(Engine &engine, const CouponPtr &coupon, SelectorStep step);

} // namespace CouponFollowUps
