// The catalogue's header buttons and what each opens.
#include "screens/catalogue/catalogue_scene.h"

#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "modules/scene_names.h"
#include "modules/scene_params/search_panel_params.h"
#include "sales/product_status.h"
#include "screens/catalogue/catalogue_header.h"
#include "startup/application.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

namespace {

// File-level QString constants, built once during static initialisation and shared by each redraw
// of the header.
const QString viewChooserIcon = QStringLiteral("images/menu_2-64.png");
const QString statusFilterIcon = QStringLiteral("images/filter_list_black_96.png");

// The horizontal place of a header button from the safe area's left, where the popup under it
// is centred.
double buttonX(const GroupObject &view, const QString &id, double safeLeft)
{
    // The search goes by object name among the view's direct children and passes over a removed
    // one even if its name matches. A button at x 500 with the safe area starting at 40 gives 460;
    // no match gives 0.
    for (const DisplayObject *child : view.children()) {
        if (child->objectName() == id && !child->isRemoved())
            return child->pos().x() - safeLeft;
    }
    return 0;
}

} // namespace

// The view chooser is built by hand in slot 0, while the other buttons go as one list to
// CatalogueHeader::addButtons. The conditions and actions in that list are lambdas, so they read
// the user, the filters and the button's place when they are called, not when the list is built.
void CatalogueScene::drawHeaderButtons()
{
    if (app().catalogueViews.size() > 1) {
        // The chooser's bars are white: they stand on a square of the edition's bar colour so
        // that they show on the white header.
        const QPointF centre = CatalogueHeader::slotCentre(app(), m_header, 0);
        // Made before the icon so that it lies beneath it. With a buttonSize of 100 the icon is 80
        // wide, which leaves a rim of 10 on each side.
        auto *backdrop = new RoundedRectObject(&view(), QSizeF(app().buttonSize, app().buttonSize), 4);
        backdrop->setPos(centre);
        backdrop->setFillColor(UiStyle::color(app().settings.colorBarra));
        ImageObject *chooser = CatalogueHeader::addIconButton(view(), engine(), viewChooserIcon, app().buttonSize * 0.8,
                                                              centre, [this] { openViewChooser(); });
        chooser->setObjectName(QStringLiteral("tipo"));
    }
    const EditionSettings &settings = app().settings;
    // The promotions condition captures this by value, because the local is gone once the method
    // returns.
    const auto signedIn = [this] { return !app().user.isEmpty(); };
    // The condition of "config" is false only while ocultarAccesoCatalogoEntero is on and
    // habitualFilter is off; turning the habitual filter on makes it true again.
    const QList<CatalogueHeader::Button> buttons{
        {QStringLiteral("promociones"), settings.icPromos,
         [this, signedIn] { return signedIn() && !data().promotionHeaders.isEmpty(); }, [this] { showPromotions(); }},
        {QStringLiteral("cupones"), settings.icCupones,
         [this] { return shouldShowCoupons(app(), data(), CouponPlace::List); }, [this] { showCoupons(); }},
        {QStringLiteral("favorito"), settings.icFavoritos, [this] { return app().settings.showFavoritos; },
         [this] { showFavourites(); }},
        {QStringLiteral("habituales"), settings.icHabituales, {}, [this] { showHabituals(); }},
        {QStringLiteral("filtres"), statusFilterIcon, [this] { return shouldShowStatusFilter(application().sales()); },
         [this] { openStatusFilter(buttonX(view(), QStringLiteral("filtres"), engine().stage().safeArea().left())); }},
        {QStringLiteral("config"), settings.icConfig,
         [this] { return !(app().settings.ocultarAccesoCatalogoEntero && !app().habitualFilter); },
         [this] { openSearchPanel(); }},
    };
    CatalogueHeader::addButtons(view(), engine(), app(), m_header, CatalogueHeader::firstSlot(app()) + 1, buttons);
}

// The view chooser, the status filter and the search share one rule: a press while an overlay
// of theirs is taken to be open only clears the mark, so a lost callback never locks them.
bool CatalogueScene::guardOverlay()
{
    // A mark left behind costs one press: the first finds it set, clears it and gets false, the
    // second gets true and opens.
    if (!m_overlayOpen)
        return true;
    m_overlayOpen = false;
    return false;
}

void CatalogueScene::openViewChooser()
{
    if (!guardOverlay())
        return;
    // popupSelect clears the mark when the popup answers, and hands an answer of tipo "1" to
    // chooseView.
    m_overlayOpen = true;
    PopupParams params;
    params.tipo = QStringLiteral("1");
    engine().scenes().showOverlay(SceneNames::popup, {SceneEffect::ZoomInOutFade, popupZoomMs, params.toParams()});
}

void CatalogueScene::openStatusFilter(double x)
{
    if (!guardOverlay())
        return;
    // Tested before the mark is set: this path opens no popup, so a mark set earlier would make
    // the next press do nothing.
    if (app().user.isEmpty()) {
        showSignIn();
        return;
    }
    m_overlayOpen = true;
    PopupParams params;
    params.tipo = QStringLiteral("filtrescataleg");
    params.x = x;
    engine().scenes().showOverlay(SceneNames::popup, {SceneEffect::ZoomInOutFade, popupZoomMs, params.toParams()});
}

// Promotions open as a catalogue scene of their own, told what to show by tipofiltro; the filters
// of the present scene stay as they are.
void CatalogueScene::showPromotions()
{
    if (app().user.isEmpty()) {
        showSignIn();
        return;
    }
    CatalogueParams params;
    params.tipofiltro = QStringLiteral("promociones");
    m_navigation.go({SceneNames::catalogo, params.toParams(), slideMs, SceneEffect::SlideLeft, slideMs, false});
}

void CatalogueScene::showCoupons()
{
    if (app().user.isEmpty()) {
        showSignIn();
        return;
    }
    // This filter lives in the application state, not in the scene, so without the reset it would
    // outlast the move to the coupon list.
    app().habitualFilter = false;
    m_navigation.go({SceneNames::cuponList, {}, slideMs, SceneEffect::SlideLeft, slideMs, true});
}

void CatalogueScene::showFavourites()
{
    if (app().user.isEmpty()) {
        showSignIn();
        return;
    }
    // The reset comes first so that it cannot wipe the favourites flag, and the search last
    // because it reads the flag.
    CatalogueFiltering::resetFilters(m_filters, app());
    m_filters.favourites = true;
    updateRemoveFilterBar();
    searchAndFill();
}

// Unlike favourites, this filter is kept in the application state. When it is the only one active,
// CatalogueSearch lists the articles in the order of the habitual codes.
void CatalogueScene::showHabituals()
{
    if (app().user.isEmpty()) {
        showSignIn();
        return;
    }
    showBusy();
    // The search waits for a later callback, which gives the busy sign a chance to be drawn before
    // the work holds up the thread. Hiding it is delayed in turn, and is scheduled only once the
    // list is filled.
    callbacks().later(busyDelayMs, [this] {
        CatalogueFiltering::resetFilters(m_filters, app());
        app().habitualFilter = true;
        updateRemoveFilterBar();
        searchAndFill();
        callbacks().later(busyHideDelayMs, [this] { hideBusy(); });
    });
}
