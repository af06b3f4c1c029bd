/*
 * Draws the cart's top bar and turns taps on its buttons into navigation or into emptying the
 * cart. Drawing reads the application state, the safe area and the cart parameters, and decides
 * which buttons exist; each drawn button calls back into one dispatcher with its own enum value.
 * The dispatcher first lets a toggling button close an open overlay, then opens an overlay at once
 * or a scene after a short delay. The cart itself is reached only through the navigation object
 * and two hooks.
 */
#include "screens/cart/cart_toolbar.h"

#include "app/value_conversions.h"
#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/cart_params.h"
#include "modules/scene_params/catalogue_params.h"
#include "modules/scene_params/search_panel_params.h"
#include "modules/shell.h"
#include "sales/cart_emptying.h"
#include "screens/cart/cart_navigation.h"
#include "startup/application.h"
#include "ui/activity_indicator.h"
#include "ui/icon_button.h"
#include "ui/screen_callbacks.h"
#include "ui/text_entry_overlay.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

namespace {

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

// Scenes that the back button does not return to: when one of them is the previous scene, goBack
// opens home instead.
const QStringList leadHome{SceneNames::productSheet, SceneNames::paymentPage, SceneNames::promotionSelector,
                           SceneNames::couponSelector};

QVariantMap catalogueFilter(const QString &filter)
{
    CatalogueParams params;
    params.tipofiltro = filter;
    return params.toParams();
}

} // namespace

// Only the hooks are owned here. The application, callbacks, busy indicator, navigation and
// parameters are kept as references, so they must outlive the toolbar.
CartToolbar::CartToolbar(Application &app, const ScreenCallbacks &callbacks, ActivityIndicator &busy,
                         CartNavigation &navigation, const CartParams &params, Hooks hooks)
    : m_app(app)
    , m_callbacks(callbacks)
    , m_busy(busy)
    , m_navigation(navigation)
    , m_params(params)
    , m_hooks(std::move(hooks))
{
}

// A stored document gets the bar alone, so the trash and the other cart buttons cannot be reached
// while one is shown.
void CartToolbar::draw(GroupObject &view)
{
    drawBar(view);
    if (!m_params.isDocument())
        drawButtons(view);
}

QString CartToolbar::idOf(Button button)
{
    switch (button) {
    case Button::Back:
        return QStringLiteral("back");
    case Button::Trash:
        return QStringLiteral("trash");
    case Button::Promotions:
        return QStringLiteral("promociones");
    case Button::Vouchers:
        return QStringLiteral("vales");
    case Button::Coupons:
        return QStringLiteral("cupones");
    case Button::Favourites:
        return QStringLiteral("favorito");
    case Button::Catalogue:
        return QStringLiteral("config");
    }
    // Reached only by a value outside the enum, since the switch covers each enumerator.
    return {};
}

// The right argument is the button's right edge, so drawButtons can lay the row out from the
// right. The release handler captures this, so the toolbar must live as long as the button can be
// tapped.
void CartToolbar::place(GroupObject &view, Button button, const QString &image, double right, double top)
{
    const double size = m_app.state().buttonSize;
    auto *drawn = new IconButton(&view, m_app.engine(), QRectF(right - size, top, size, size),
                                 {.id = idOf(button), .image = image}, [this, button] { onButton(button); });
    // Runs on the press, before the tap's own action, so the focus is already dropped when
    // onButton runs. The handler holds its own copy of the hook.
    drawn->setPressHandler([dropFocus = m_hooks.dropFocus](ButtonObject &) { dropFocus(); });
}

void CartToolbar::drawBar(GroupObject &view)
{
    const AppState &app = m_app.state();
    const QRectF safe = m_app.engine().stage().safeArea();
    const double bar = app.barHeight;
    const QRectF barRect(safe.topLeft(), QSizeF(safe.width(), bar - 1));
    TitleBar::addBar(view, barRect);
    IconButton *back = TitleBar::addBack(view, m_app.engine(), app, TitleBar::backCentre(app, barRect),
                                         [this] { onButton(Button::Back); });
    back->setPressHandler([dropFocus = m_hooks.dropFocus](ButtonObject &) { dropFocus(); });
    QString title = text("common_cart");
    if (m_params.isDocument()) {
        // With series A and number 120 the title ends in "A-120"; without a series it ends in
        // "120".
        title = text("common_document") + QLatin1Char(' ');
        if (Values::isTrue(m_params.series))
            title += m_params.series + QLatin1Char('-');
        title += QString::number(m_params.documentNumber);
    }
    auto *caption = new TextObject(&view, title, UiStyle::text(app, 14));
    caption->setAnchor(0, 0.5);
    caption->setPos(IconButton::placeOf(back).right() + 4, safe.top() + bar / 2);
}

void CartToolbar::drawButtons(GroupObject &view)
{
    const AppState &app = m_app.state();
    const DataState &data = m_app.data();
    const EditionSettings &settings = app.settings;
    const QRectF safe = m_app.engine().stage().safeArea();
    const double size = app.buttonSize;
    const double top = safe.top() + (app.barHeight - size) / 2;
    double right = safe.right() - 10;
    // Moves the right edge only for a button that is shown, so a hidden one leaves no gap. With a
    // safe right edge of 1000 and a size of 40, the first button spans 950 to 990 and the next
    // shown one 890 to 930.
    const auto next = [&](bool shown, Button button, const QString &image) {
        if (!shown)
            return;
        place(view, button, image, right, top);
        right -= size + 20;
    };
    const bool signedIn = !app.user.isEmpty();
    next(true, Button::Trash, QStringLiteral("images/trash.png"));
    // Promotions need both loaded headers and a signed-in user; onButton checks the user again at
    // the tap.
    next(!data.promotionHeaders.isEmpty() && signedIn, Button::Promotions, settings.icPromos);
    next(settings.vales || data.hasVouchers, Button::Vouchers, QStringLiteral("images/Discount-64.png"));
    next(shouldShowCoupons(app, data, CouponPlace::List), Button::Coupons, settings.icCupones);
    next(settings.showFavoritos, Button::Favourites, settings.icFavoritos);
    next(!settings.ocultarAccesoCatalogoEntero, Button::Catalogue, settings.icConfig);
}

void CartToolbar::onButton(Button button)
{
    SceneManager &scenes = m_app.engine().scenes();
    const bool toggles = button == Button::Vouchers || button == Button::Catalogue || button == Button::Favourites;
    // Must come before the switch: when the tap closes an overlay it is used up, and going on
    // would open another one straight away.
    if (toggles && m_navigation.tapClosesOverlay())
        return;
    switch (button) {
    case Button::Back:
        goBack();
        return;
    case Button::Trash:
        emptyCart();
        return;
    case Button::Vouchers: {
        TextEntryParams params{QStringLiteral("short"), text("request_coupon_discount_code"), {}, text("action_apply")};
        m_navigation.openOverlay(SceneNames::textEntry, {SceneEffect::ZoomInOutFade, 250, params.toParams()});
        return;
    }
    case Button::Catalogue: {
        const SearchPanelParams params{QStringLiteral("producte"), std::nullopt};
        m_navigation.openOverlay(SceneNames::searchPanel,
                                 {SceneEffect::None, 0, params.toParams(), OverlayModality::NotModal});
        return;
    }
    case Button::Promotions:
        if (m_app.state().user.isEmpty())
            return;
        // The lambda outlives this call. Capturing scenes by reference is valid because it is
        // itself a reference, so the capture refers to the scene manager and not to a local.
        m_callbacks.later(followUpDelayMs, [this, &scenes] {
            scenes.removeHiddenScenes();
            m_navigation.openScene(SceneNames::catalogue,
                                   {SceneEffect::None, 0, catalogueFilter(QStringLiteral("promociones"))});
            m_busy.setBusyIndicator(false);
        });
        return;
    case Button::Favourites:
        m_callbacks.later(followUpDelayMs, [this] {
            m_navigation.openScene(SceneNames::catalogue,
                                   {SceneEffect::None, 0, catalogueFilter(QStringLiteral("favoritos"))});
        });
        return;
    case Button::Coupons:
        // Cleared at the tap, not in the delayed step, so the filter is already off during the
        // delay.
        m_app.state().habitualFilter = false;
        m_callbacks.later(followUpDelayMs, [this, &scenes] {
            scenes.removeHiddenScenes();
            m_navigation.openScene(SceneNames::couponList, {SceneEffect::None, 0, {}});
            m_busy.setBusyIndicator(false);
        });
        return;
    }
}

// popScene takes the entry off the history, so it is called once and its result is kept for all
// the branches. A previous scene outside the two special cases is simply opened again with the
// same slide.
void CartToolbar::goBack()
{
    SceneManager &scenes = m_app.engine().scenes();
    const QString previous = m_app.shell().history().popScene();
    const GotoOptions slide{SceneEffect::SlideRight, 150, {}};
    if (leadHome.contains(previous)) {
        // The payment page is removed before home opens, so the scene that was left is not kept in
        // the scene manager.
        if (previous == SceneNames::paymentPage)
            scenes.removeScene(SceneNames::paymentPage);
        m_navigation.openScene(SceneNames::home, slide);
    } else if (previous == SceneNames::documentHistory) {
        // The document history is the one target that gets a parameter: it is told again which
        // kind of documents to list.
        m_navigation.openScene(previous,
                               {SceneEffect::SlideRight, 150, {{QStringLiteral("tipo"), m_params.historyKind}}});
    } else {
        m_navigation.openScene(previous, slide);
    }
}

// Does nothing on a cart without lines. Otherwise the order matters: the sales data is emptied
// first, then the hook lets the rows and totals follow it, and last the cart scene is opened again
// without parameters.
void CartToolbar::emptyCart()
{
    if (m_app.data().cartLines.isEmpty())
        return;
    CartEmptying::emptyCart(m_app.sales());
    m_hooks.cartEmptied();
    m_navigation.openScene(SceneNames::cart, {SceneEffect::None, 0, {}});
}
