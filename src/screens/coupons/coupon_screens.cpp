/*
 * Hands the scene manager one factory for each of the four coupon screens, keyed by scene name,
 * and each factory call builds a new scene.
 */
#include "screens/coupons/coupon_screens.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "modules/scene_names.h"
#include "screens/coupons/coupon_info_scene.h"
#include "screens/coupons/coupon_list_scene.h"
#include "screens/coupons/coupon_selector_scene.h"
#include "screens/coupons/promo_selector_scene.h"
#include "startup/application.h"
#include "ui/screen_context.h"

namespace CouponScreens {

void registerScreens(const ScreenContext &context)
{
    // The factories hold the context by reference and read it only when they are called, so the
    // context must outlive their registration. A temporary passed in here would leave them with a
    // dangling reference.
    SceneManager &scenes = context.app.engine().scenes();
    scenes.registerScene(SceneNames::couponList, [&context] { return std::make_unique<CouponListScene>(context); });
    scenes.registerScene(SceneNames::couponInfo, [&context] { return std::make_unique<CouponInfoScene>(context); });
    scenes.registerScene(SceneNames::couponSelector,
                         [&context] { return std::make_unique<CouponSelectorScene>(context); });
    scenes.registerScene(SceneNames::promotionSelector,
                         [&context] { return std::make_unique<PromoSelectorScene>(context); });
}

} // namespace CouponScreens
