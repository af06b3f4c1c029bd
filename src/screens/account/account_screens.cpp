/*
 * Registers a factory for each account screen under its scene name, so that other code can open a
 * screen by name without knowing its class. Each factory builds a new scene object from the shared
 * screen context.
 */
#include "screens/account/account_screens.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "modules/scene_names.h"
#include "screens/account/customer_data_scene.h"
#include "screens/account/question_overlay.h"
#include "screens/account/settings_overlay.h"
#include "screens/account/sign_in_overlay.h"
#include "screens/account/splash_scene.h"
#include "startup/application.h"
#include "ui/screen_context.h"

namespace AccountScreens {

void registerScreens(const ScreenContext &context)
{
    SceneManager &scenes = context.app.engine().scenes();
    // The factories capture the context by reference, not by copy, so it must outlive the
    // registrations.
    scenes.registerScene(SceneNames::splash, [&context] { return std::make_unique<SplashScene>(context); });
    scenes.registerScene(SceneNames::signIn, [&context] { return std::make_unique<SignInOverlay>(context); });
    scenes.registerScene(SceneNames::questionForm, [&context] { return std::make_unique<QuestionOverlay>(context); });
    scenes.registerScene(SceneNames::customerData, [&context] { return std::make_unique<CustomerDataScene>(context); });
    // SettingsOverlay is registered as sideMenu; that is the name to use when opening it.
    scenes.registerScene(SceneNames::sideMenu, [&context] { return std::make_unique<SettingsOverlay>(context); });
}

} // namespace AccountScreens
