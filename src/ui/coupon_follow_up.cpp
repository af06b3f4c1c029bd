/*
 * Splits a coupon follow-up into what happens at once, the cart's redraw and the gift selector,
 * and what waits, the notice and the move to the cart. Both entry points run the first half, start
 * a timer only if it answers that something is left, and run the second half from that timer. They
 * differ in whose timer it is and in how the notice is shown, which the function passed as tell
 * decides.
 */
#include "ui/coupon_follow_up.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/timers.h"
#include "engine/platform/alerts.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/coupon_selector_params.h"
#include "sales/coupon_records.h"
#include "ui/screen_callbacks.h"

#include <functional>

namespace CouponFollowUps {

namespace {

Alert appliedNotice()
{
    return {Lang::text(QStringLiteral("coupon_action_apply_coupon")),
            Lang::text(QStringLiteral("coupon_confirmation_message_applied_status")),
            {Lang::text(QStringLiteral("action_accept"))}};
}

// What comes at once; answers whether anything is left for after the wait.
bool carryOutAtOnce(Engine &engine, const CouponFollowUp &followUp)
{
    SceneManager &scenes = engine.scenes();
    // Going to the cart while it is current redraws it; without the name check a redraw would pull
    // the user out of another scene.
    if (followUp.redrawCart && scenes.currentSceneName() == SceneNames::cart)
        scenes.gotoScene(SceneNames::cart);
    if (followUp.giftSelector)
        openSelector(engine, followUp.giftSelector, SelectorStep::Gifts);
    return followUp.notice || followUp.openCart;
}

void carryOutAfterWait(Engine &engine, const CouponFollowUp &followUp, const std::function<void(const Alert &)> &tell)
{
    if (followUp.notice)
        tell(appliedNotice());
    if (followUp.openCart)
        engine.scenes().gotoScene(SceneNames::cart, {SceneEffect::SlideLeft, 150, {}});
}

} // namespace

void carryOut(Engine &engine, const ScreenCallbacks &callbacks, const CouponFollowUp &followUp)
{
    if (!carryOutAtOnce(engine, followUp))
        return;
    // The follow-up and the callbacks are captured by copy, since the caller's may be temporaries
    // that end before the timer fires.
    callbacks.later(delayMs, [&engine, callbacks, followUp] {
        carryOutAfterWait(engine, followUp, [&callbacks](const Alert &alert) { callbacks.ask(alert); });
    });
}

void carryOutAfterLeaving(Engine &engine, const CouponFollowUp &followUp)
{
    if (!carryOutAtOnce(engine, followUp))
        return;
    // Ownerless on purpose: the screen that asked is gone before the wait ends.
    engine.timers().performWithDelay(delayMs, [&engine, followUp](const TimerEvent &) {
        // The answer to the notice is not used, hence the empty handler.
        carryOutAfterWait(engine, followUp, [&engine](const Alert &alert) { engine.alerts().show(alert, [](int) {}); });
    });
}

void openSelector(Engine &engine, const CouponPtr &coupon, SelectorStep step)
{
    const CouponSelectorParams params{QVariant::fromValue(coupon),
                                      step == SelectorStep::Gifts ? CouponSelectorParams::gifts
                                                                  : CouponSelectorParams::objectiveProducts,
                                      std::nullopt};
    engine.scenes().gotoScene(SceneNames::couponSelector, {SceneEffect::SlideLeft, 250, params.toParams()});
}

} // namespace CouponFollowUps
