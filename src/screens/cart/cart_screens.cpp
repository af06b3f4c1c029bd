/*
 * Gives the scene manager a factory for each of four scenes; registering builds none of them, as
 * each object is made when its factory runs.
 */
#include "screens/cart/cart_screens.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "modules/scene_names.h"
#include "screens/cart/cart_scene.h"
#include "screens/cart/delivery_overlay.h"
#include "screens/cart/payment_page_scene.h"
#include "screens/cart/sale_popup.h"
#include "startup/application.h"
#include "ui/screen_context.h"

namespace CartScreens {

void registerScreens(const ScreenContext &context)
{
    SceneManager &scenes = context.app.engine().scenes();
    // The factories keep a reference to context, not a copy, so context must live as long as a
    // scene can still be created.
    scenes.registerScene(SceneNames::cart, [&context] { return std::make_unique<CartScene>(context); });
    scenes.registerScene(SceneNames::delivery, [&context] { return std::make_unique<DeliveryOverlay>(context); });
    scenes.registerScene(SceneNames::salePopup, [&context] { return std::make_unique<SalePopup>(context); });
    scenes.registerScene(SceneNames::paymentPage, [&context] { return std::make_unique<PaymentPageScene>(context); });
}

} // namespace CartScreens
