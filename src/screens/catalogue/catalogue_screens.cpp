/*
 * Ties the catalogue's scene names to factories, so that other code opens these screens by name
 * through the scene manager without knowing their classes.
 */
#include "screens/catalogue/catalogue_screens.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "modules/scene_names.h"
#include "screens/catalogue/catalogue_scene.h"
#include "screens/catalogue/image_viewer.h"
#include "screens/catalogue/product_sheet_scene.h"
#include "screens/catalogue/search_bar.h"
#include "screens/catalogue/search_panel.h"
#include "startup/application.h"
#include "ui/screen_context.h"

namespace CatalogueScreens {

// Registering builds no screen: each call of a factory makes a new one and hands its ownership to
// the caller.
void registerScreens(const ScreenContext &context)
{
    SceneManager &scenes = context.app.engine().scenes();
    // The factories hold a reference to `context`, not a copy, so it must outlive them.
    scenes.registerScene(SceneNames::catalogue, [&context] { return std::make_unique<CatalogueScene>(context); });
    scenes.registerScene(SceneNames::productSheet, [&context] { return std::make_unique<ProductSheetScene>(context); });
    scenes.registerScene(SceneNames::searchPanel, [&context] { return std::make_unique<SearchPanel>(context); });
    scenes.registerScene(SceneNames::searchBar, [&context] { return std::make_unique<SearchBar>(context); });
    scenes.registerScene(SceneNames::imageViewer, [&context] { return std::make_unique<ImageViewer>(context); });
}

} // namespace CatalogueScreens
