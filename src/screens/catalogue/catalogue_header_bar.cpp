/*
 * Draws the catalogue's header and answers its buttons. draw comes first: it stores the view and
 * the bar's rectangle, on which drawButtons and drawCart both depend. The cart is drawn apart from
 * the other buttons, so it can be renewed alone when its lines change. The buttons either change
 * scene, show an overlay or call a hook, and those that need a user show the sign-in form instead
 * when nobody is signed in.
 */
#include "screens/catalogue/catalogue_header_bar.h"

#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/directories.h"
#include "modules/scene_names.h"
#include "modules/scene_params/catalogue_params.h"
#include "modules/scene_params/search_panel_params.h"
#include "modules/scene_params/sign_in_params.h"
#include "sales/product_status.h"
#include "screens/catalogue/catalogue_header.h"
#include "screens/catalogue/catalogue_overlay_mark.h"
#include "startup/application.h"
#include "ui/icon_button.h"
#include "ui/screen_context.h"
#include "ui/selection_params.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

#include <utility>

namespace {

const QString viewChooserIcon = QStringLiteral("images/menu_2-64.png");
const QString statusFilterIcon = QStringLiteral("images/filter_list_black_96.png");

// The horizontal place of a header button from the safe area's left, where the popup under it
// is centred.
double buttonX(const GroupObject &view, const QString &id, double safeLeft)
{
    for (const DisplayObject *child : view.children()) {
        // A button already removed may still be listed among the children, so it is passed over;
        // with no match the popup gets 0.
        if (child->objectName() == id && !child->isRemoved())
            return child->pos().x() - safeLeft;
    }
    return 0;
}

} // namespace

CatalogueHeaderBar::CatalogueHeaderBar(const ScreenContext &context, const ScreenCallbacks &callbacks,
                                       SceneBusyIndicator &busy, CatalogueOverlayMark &overlay, Hooks hooks)
    : m_app(context.app)
    , m_overlay(overlay)
    , m_hooks(std::move(hooks))
    , m_navigation(context.app.engine(), callbacks, busy)
{
}

AppState &CatalogueHeaderBar::app() const
{
    return m_app.state();
}

DataState &CatalogueHeaderBar::data() const
{
    return m_app.data();
}

Engine &CatalogueHeaderBar::engine() const
{
    return m_app.engine();
}

// --- drawing ---

void CatalogueHeaderBar::draw(GroupObject &view)
{
    m_view = &view;
    // A header drawn anew stands on a view emptied of the old one, its cart with it.
    m_cartButton = nullptr;
    // drawCart calls removeSelf on whatever these two fields hold, so they must not keep the
    // objects of the old header.
    m_cartBadge = nullptr;
    const QRectF safe = engine().stage().safeArea();
    m_rect = QRectF(safe.topLeft(), QSizeF(safe.width(), app().barHeight));
    TitleBar::addBar(view, m_rect);
    TitleBar::addBack(view, engine(), app(), TitleBar::backCentre(app(), m_rect), [this] {
        engine().scenes().gotoScene(SceneNames::home, {SceneEffect::SlideRight, slideMs, {}});
    });

    drawButtons();
}

void CatalogueHeaderBar::drawButtons()
{
    GroupObject &view = *m_view;
    // The chooser takes place 0 and is drawn only when there is a choice to make; firstSlot uses
    // the same test, so the two must change together.
    if (app().catalogueViews.size() > 1) {
        // The chooser's bars are white: they stand on a disc of the edition's bar colour so
        // that they show on the white header.
        new IconButton(&view, engine(),
                       IconButton::square(CatalogueHeader::slotCentre(app(), m_rect, 0), app().buttonSize),
                       {.id = QStringLiteral("tipo"),
                        .image = viewChooserIcon,
                        .pictureShare = 0.7,
                        .disc = UiStyle::color(app().settings.colorBarra)},
                       [this] { openViewChooser(); });
    }
    const EditionSettings &settings = app().settings;
    const auto signedIn = [this] { return !app().user.isEmpty(); };
    // The order here is the order on screen from right to left. A button whose condition is false
    // takes no place, so the next one moves up into it; one with an empty condition, such as the
    // habitual button, is drawn every time. The conditions are read while drawing, so a sign-in or
    // newly loaded promotions show only after the header is drawn again.
    const QList<CatalogueHeader::Button> buttons{
        {QStringLiteral("promociones"), settings.icPromos,
         [this, signedIn] { return signedIn() && !data().promotionHeaders.isEmpty(); }, [this] { showPromotions(); }},
        {QStringLiteral("cupones"), settings.icCupones,
         [this] { return shouldShowCoupons(app(), data(), CouponPlace::List); }, [this] { showCoupons(); }},
        {QStringLiteral("favorito"), settings.icFavoritos, [this] { return app().settings.showFavoritos; },
         [this] { showFavourites(); }},
        {QStringLiteral("habituales"), settings.icHabituales, {}, [this] { showHabituals(); }},
        {QStringLiteral("filtres"), statusFilterIcon, [this] { return shouldShowStatusFilter(m_app.sales()); },
         [this] {
             if (m_view)
                 openStatusFilter(buttonX(*m_view, QStringLiteral("filtres"), engine().stage().safeArea().left()));
         }},
        {QStringLiteral("config"), settings.icConfig,
         [this] { return !(app().settings.ocultarAccesoCatalogoEntero && !app().habitualFilter); },
         [this] { openSearchPanel(); }},
    };
    // The added 1 leaves the cart its place. With several views the chooser is at 0, the cart at 1
    // and these start at 2; with one view the cart is at 0 and these start at 1.
    CatalogueHeader::addButtons(view, engine(), app(), m_rect, CatalogueHeader::firstSlot(app()) + 1, buttons);
}

// Can be called again at any time after draw to bring the badge up to date: it removes the old
// button and badge first, and without a view it draws nothing.
void CatalogueHeaderBar::drawCart()
{
    if (m_cartButton)
        m_cartButton->removeSelf();
    if (m_cartBadge)
        m_cartBadge->removeSelf();
    // An empty cart or a signed-out user ends the method before a new badge is made, and the field
    // must not keep the removed one.
    m_cartBadge = nullptr;
    if (!m_view)
        return;
    GroupObject &view = *m_view;
    const QPointF centre = CatalogueHeader::slotCentre(app(), m_rect, CatalogueHeader::firstSlot(app()));
    const double size = app().buttonSize;
    m_cartButton = new IconButton(&view, engine(), IconButton::square(centre, size), {.image = app().settings.icCarro},
                                  [this] { openCart(); });
    m_cartButton->setObjectName(QStringLiteral("carro"));
    // The badge counts the cart's lines, not the quantities in them: one line of 12 units shows 1.
    if (data().cartLines.isEmpty() || app().user.isEmpty())
        return;
    auto *badge = new GroupObject(&view);
    badge->setObjectName(QStringLiteral("globoCarro"));
    // On the button's right edge and a quarter of its size above the centre: for a button of 40
    // centred at 300, the badge is at 320 and 10 higher.
    badge->setPos(centre.x() + size / 2, centre.y() - size / 4);
    auto *spot = new ImageObject(
        badge, engine().directories().filePath(Directories::Base::Resource, QStringLiteral("images/orange spot.png")));
    spot->setSize(QSizeF(badgeSize, badgeSize));
    new TextObject(badge, QString::number(data().cartLines.size()), UiStyle::text(app(), 6, Qt::white));
    badge->setHitTestable(true);
    // The badge overlaps the button, so it opens the cart itself. It answers true to each phase of
    // the touch but acts only when the touch ends.
    badge->setTouchHandler([this](const TouchEvent &event) {
        if (event.phase == TouchPhase::Ended)
            openCart();
        return true;
    });
    m_cartBadge = badge;
}

// --- what the buttons open ---

void CatalogueHeaderBar::openCart()
{
    if (app().user.isEmpty()) {
        showSignIn();
        return;
    }
    // Cleared before the scene changes, so the cart scene starts with the habitual filter off;
    // showCoupons does the same.
    app().habitualFilter = false;
    engine().scenes().gotoScene(SceneNames::cart, {SceneEffect::SlideLeft, slideMs, {}});
}

void CatalogueHeaderBar::showSignIn()
{
    SignInParams params;
    params.amagarSN = true;
    engine().scenes().showOverlay(
        SceneNames::signIn, {SceneEffect::ZoomInOutFade, signInZoomMs, params.toParams(), OverlayModality::Modal});
}

void CatalogueHeaderBar::openViewChooser()
{
    // The shared overlay mark is asked before it is set, and set before the popup is shown. The
    // status filter and the search panel keep the same order.
    if (!m_overlay.mayOpen())
        return;
    m_overlay.set();
    PopupParams params;
    params.tipo = QStringLiteral("1");
    engine().scenes().showOverlay(SceneNames::selection, {SceneEffect::ZoomInOutFade, popupZoomMs, params.toParams()});
}

void CatalogueHeaderBar::openStatusFilter(double x)
{
    if (!m_overlay.mayOpen())
        return;
    // Tested before the mark is set, so that falling back to the sign-in form does not mark a
    // popup as open.
    if (app().user.isEmpty()) {
        showSignIn();
        return;
    }
    m_overlay.set();
    PopupParams params;
    params.tipo = QStringLiteral("filtrescataleg");
    params.x = x;
    engine().scenes().showOverlay(SceneNames::selection, {SceneEffect::ZoomInOutFade, popupZoomMs, params.toParams()});
}

void CatalogueHeaderBar::openSearchPanel()
{
    if (!m_overlay.mayOpen())
        return;
    m_overlay.set();
    // Notes that the search overlay was opened from this header; takeSearchAnswer reads the note
    // later.
    m_awaitingSearchResult = true;
    // With the whole catalogue hidden and the habitual filter on, the search bar opens in place of
    // the full panel. With it hidden and that filter off, drawButtons leaves this button out.
    const QString panel = app().settings.ocultarAccesoCatalogoEntero && app().habitualFilter ? SceneNames::searchBar
                                                                                             : SceneNames::searchPanel;
    engine().scenes().showOverlay(panel,
                                  {SceneEffect::SlideRight, panelSlideMs,
                                   SearchPanelParams{QStringLiteral("producte"), {}}.toParams(),
                                   OverlayModality::Modal});
}

// Reads and clears in one step: after one opening the first call gives true and the next false, so
// an answer is taken only once.
bool CatalogueHeaderBar::takeSearchAnswer()
{
    return std::exchange(m_awaitingSearchResult, false);
}

void CatalogueHeaderBar::showPromotions()
{
    if (app().user.isEmpty()) {
        showSignIn();
        return;
    }
    // Enters the catalogue scene anew with the filter in its parameters. The habitual filter is
    // not changed here, since CatalogueFiltering::applyParams sets it again when it handles them.
    CatalogueParams params;
    params.tipofiltro = QStringLiteral("promociones");
    m_navigation.go({SceneNames::catalogue, params.toParams(), slideMs, SceneEffect::SlideLeft, slideMs, false});
}

void CatalogueHeaderBar::showCoupons()
{
    if (app().user.isEmpty()) {
        showSignIn();
        return;
    }
    app().habitualFilter = false;
    m_navigation.go({SceneNames::couponList, {}, slideMs, SceneEffect::SlideLeft, slideMs, true});
}

void CatalogueHeaderBar::showFavourites()
{
    if (app().user.isEmpty()) {
        showSignIn();
        return;
    }
    // The favourites and the habituals filter the list through a hook, without a change of scene.
    // Either hook may be left empty, and calling an empty std::function would throw.
    if (m_hooks.filterFavourites)
        m_hooks.filterFavourites();
}

void CatalogueHeaderBar::showHabituals()
{
    if (app().user.isEmpty()) {
        showSignIn();
        return;
    }
    if (m_hooks.filterHabituals)
        m_hooks.filterHabituals();
}
