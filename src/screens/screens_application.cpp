#include "screens/screens_application.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "modules/scene_names.h"
#include "screens/account/account_screens.h"
#include "screens/cart/cart_screens.h"
#include "screens/catalogue/catalogue_screens.h"
#include "screens/coupons/coupon_screens.h"
#include "screens/documents/document_screens.h"
#include "screens/home/home_screens.h"
#include "screens/placeholder_overlay.h"
#include "screens/placeholder_scene.h"
#include "sync/scene_file_transfer.h"
#include "ui/selection_overlay.h"

ScreensApplication::ScreensApplication(std::unique_ptr<Engine> engine, EditionSettings edition, StartupHooks hooks,
                                       AppControl::QuitFunction quit)
    : m_app(std::move(engine), std::move(edition), std::move(hooks), std::move(quit))
    , m_busy(m_app.engine(), m_app.state())
    , m_screens{m_app, m_busy}
{
    registerScenes();
    attachScreenHooks();
}

ScreensApplication::~ScreensApplication()
{
    m_busy.setBusyIndicator(false);
}

// The one place where scenes are registered.
void ScreensApplication::registerScenes()
{
    SceneManager &scenes = engine().scenes();
    registerKitOverlays(scenes, m_app.state(), m_app.data());
    HomeScreens::registerScreens(m_screens);
    CatalogueScreens::registerScreens(m_screens);
    CartScreens::registerScreens(m_screens);
    AccountScreens::registerScreens(m_screens);
    CouponScreens::registerScreens(m_screens);
    DocumentScreens::registerScreens(m_screens);
    registerPlaceholders();
}

// The scenes and overlays the built screens open that are not built yet stand in as
// placeholders under their names, so every button leads somewhere a person can see.
void ScreensApplication::registerPlaceholders()
{
    SceneManager &scenes = engine().scenes();
    const QStringList placeholderScenes{
        SceneNames::home,       SceneNames::catalogue,           SceneNames::cart,
        SceneNames::couponList, SceneNames::commercialDocuments, SceneNames::documentHistory,
        SceneNames::receipts};
    for (const QString &name : placeholderScenes) {
        if (!scenes.isRegistered(name)) {
            scenes.registerScene<PlaceholderScene>(name);
            m_placeholderNames.append(name);
        }
    }
    AppState &state = m_app.state();
    for (const QString &name : {SceneNames::searchPanel, SceneNames::searchBar}) {
        if (!scenes.isRegistered(name)) {
            scenes.registerScene(name, [&state] { return std::make_unique<PlaceholderOverlay>(state); });
            m_placeholderNames.append(name);
        }
    }
}

// The hooks of the lower layers that only this level can fill. The home's image release is
// attached by the home scene once it exists.
void ScreensApplication::attachScreenHooks()
{
    m_app.fileTransfer().setHideBusyIndicator([this] { m_busy.setBusyIndicator(false); });
}
