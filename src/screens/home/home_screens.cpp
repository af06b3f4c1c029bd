#include "screens/home/home_screens.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "modules/scene_names.h"
#include "screens/home/about_panes_scene.h"
#include "screens/home/about_scene.h"
#include "screens/home/contact_scene.h"
#include "screens/home/home_scene.h"
#include "screens/home/language_selector.h"
#include "screens/home/queries_scene.h"
#include "startup/application.h"
#include "sync/download_chain.h"
#include "ui/screen_context.h"

namespace HomeScreens {

void registerScreens(const ScreenContext &context)
{
    SceneManager &scenes = context.app.engine().scenes();
    scenes.registerScene(SceneNames::home, [&context] { return std::make_unique<HomeScene>(context); });
    scenes.registerScene(SceneNames::about, [&context] { return std::make_unique<AboutPanesScene>(context); });
    scenes.registerScene(SceneNames::aboutPanes, [&context] { return std::make_unique<AboutScene>(context); });
    scenes.registerScene(SceneNames::contact, [&context] { return std::make_unique<ContactScene>(context); });
    scenes.registerScene(SceneNames::queries, [&context] { return std::make_unique<QueriesScene>(context); });
    registerLanguageSelector(scenes, SceneNames::languageSelector, context.app.state());
    // TreuImatges: the download chain asks the live home, if any, to let go of the pictures it
    // is about to replace. The home is looked up on every call: the scene manager may have
    // discarded it since.
    context.app.downloadChain().setReleaseHomeImages([&scenes] {
        if (auto *home = dynamic_cast<HomeScene *>(scenes.scene(SceneNames::home)))
            home->releaseImages();
    });
}

} // namespace HomeScreens
