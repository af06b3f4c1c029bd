// The coupon list's header (AddButtons): the back button at the left, the cart at the right
// edge with the area buttons to its left, and the cart's badge.
#include "screens/coupons/coupon_list_scene.h"

#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/display/image_object.h"
#include "engine/display/text_object.h"
#include "modules/scene_names.h"
#include "modules/scene_params/catalogue_params.h"
#include "modules/scene_params/search_panel_params.h"
#include "screens/coupons/coupon_drawing.h"
#include "startup/application.h"
#include "ui/icon_button.h"
#include "ui/screen_context.h"
#include "ui/sign_in_gate.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

#include <algorithm>

// The id ties the parts together: it is the button's fallback text, its name in m_buttons and the
// value onHeaderButton() compares. A new button needs its id in both methods.
void CouponListScene::drawHeader(QRectF safe)
{
    const AppState &app = application().state();
    const DataState &data = application().data();
    const EditionSettings &settings = app.settings;
    const double bar = app.barHeight;
    const QRectF barRect(safe.topLeft(), QSizeF(safe.width(), bar));
    TitleBar::addBar(view(), barRect);
    const QString back = QStringLiteral("back");
    const QRectF backPlace = IconButton::placeOf(TitleBar::addBack(
        view(), engine(), app, TitleBar::backCentre(app, barRect), [this, back] { onHeaderButton(back); }));
    // m_buttons gets the back button first, then the others from right to left, and the badge
    // last. redraw() empties it beforehand.
    m_buttons.append({back, backPlace});

    const bool signedIn = !app.user.isEmpty();
    // The list runs from the right edge to the left, so the order of the appends is the order on
    // the screen. The cart has to stay first, because the badge is placed on the rightmost slot.
    QList<std::pair<QString, QString>> right{{QStringLiteral("carro"), settings.icCarro}};
    if (!data.promotionHeaders.isEmpty() && signedIn)
        right.append({QStringLiteral("promociones"), settings.icPromos});
    if (shouldShowCoupons(app, data, CouponPlace::List))
        right.append({QStringLiteral("cupones"), settings.icCupones});
    if (settings.showFavoritos)
        right.append({QStringLiteral("favorito"), settings.icFavoritos});
    right.append({QStringLiteral("habituales"), settings.icHabituales});
    // The button is left out in one case: the full catalogue is closed off by the setting and the
    // habitual filter is not on.
    if (!settings.ocultarAccesoCatalogoEntero || app.habitualFilter)
        right.append({QStringLiteral("config"), settings.icConfig});
    if (app.hasCommercialDocuments)
        right.append({QStringLiteral("doccom"), QStringLiteral("images/Download-64.png")});
    // On a narrow phone the buttons share the bar beside the back button.
    const double step = std::min(bar, (safe.right() - backPlace.right()) / double(right.size()));
    // With a bar of 50, a safe right edge at 320 and a back button ending at 50, seven buttons get
    // 270 / 7, about 38.6 each, while four keep the full 50. The cart and the habitual button are
    // always in the list, so the division never meets a zero.
    for (qsizetype at = 0; at < right.size(); ++at) {
        const QRectF place(safe.right() - step * double(at + 1), safe.top(), step, bar);
        // The handler keeps its own copy of the id, since the list is gone when the method ends.
        const QString id = right.at(at).first;
        new IconButton(&view(), engine(), place,
                       {.id = id, .image = right.at(at).second, .fallback = id, .pictureShare = 0.7},
                       [this, id] { onHeaderButton(id); });
        m_buttons.append({id, place});
    }
    // Drawn after the buttons, since the badge lies over the cart button.
    if (signedIn && !data.cartLines.isEmpty())
        drawBadge(QRectF(safe.right() - step, safe.top(), step, bar));
}

// A cart slot from 270 to 320 puts the badge at min(297, 302) = 297. On a slot from 290 to 320 the
// centre would give 307, so the limit of 302 holds and the badge ends exactly at 320.
void CouponListScene::drawBadge(QRectF cart)
{
    const double side = 18;
    // Beside the button's centre, but never past its right edge: the rightmost button ends at
    // the window's.
    const QRectF place(std::min(cart.center().x() + 2, cart.right() - side), cart.top() + 2, side, side);
    auto *spot = new ImageObject(&view(), CouponDrawing::resource(engine(), QStringLiteral("images/orange spot.png")));
    spot->setSize(place.size());
    spot->setPos(place.center());
    // The badge covers part of the cart button, so it sends the cart's id itself. It waits for the
    // end of the touch, so that one tap makes one trip.
    spot->setTouchHandler([this](const TouchEvent &event) {
        if (event.phase == TouchPhase::Ended)
            onHeaderButton(QStringLiteral("carro"));
        return true;
    });
    const AppState &app = application().state();
    // This is the number of cart lines, not the sum of their quantities.
    auto *count = new TextObject(&view(), QString::number(application().data().cartLines.size()),
                                 UiStyle::text(app, 10, Qt::white));
    count->setPos(place.center());
    m_buttons.append({QStringLiteral("globoCarro"), place});
}

// Carries out a header button by its id; an id without a branch does nothing.
void CouponListScene::onHeaderButton(const QString &id)
{
    AppState &app = application().state();
    SceneManager &scenes = engine().scenes();
    if (id == QLatin1String("back")) {
        scenes.gotoScene(SceneNames::home, {SceneEffect::None, 0, {}});
    } else if (id == QLatin1String("config")) {
        // While the flag is set, a tap clears it and opens no second panel. resumeSearch() clears
        // the same flag when the search answers.
        if (m_searchOpen) {
            m_searchOpen = false;
            return;
        }
        // The search bar replaces the full panel when the whole catalogue is closed off and the
        // habitual filter is on.
        const QString panel = app.settings.ocultarAccesoCatalogoEntero && app.habitualFilter ? SceneNames::searchBar
                                                                                             : SceneNames::searchPanel;
        const SearchPanelParams params{QStringLiteral("producte"), std::nullopt};
        // The flag takes the answer of showOverlay(), so it is not set when that reports false.
        m_searchOpen = scenes.showOverlay(panel, {SceneEffect::None, 0, params.toParams(), OverlayModality::NotModal});
    } else if (id == QLatin1String("habituales") || id == QLatin1String("favorito")
               || id == QLatin1String("promociones")) {
        // The gate comes before the filter is changed: a user who is turned back leaves
        // habitualFilter as it was.
        if (!SignInGate::passes(engine(), app))
            return;
        if (id == QLatin1String("habituales"))
            app.habitualFilter = true;
        // Only the favourites' id differs from its catalogue filter ("favorito" becomes
        // "favoritos"); the other two ids are used as they are.
        const QString filter = id == QLatin1String("favorito") ? QStringLiteral("favoritos") : id;
        // Promotions open without the busy indicator, the other two with it.
        openCatalogue(filter, id != QLatin1String("promociones"));
    } else if (id == QLatin1String("carro")) {
        if (SignInGate::passes(engine(), app))
            m_navigation.go({SceneNames::cart, {}, detailDelayMs, SceneEffect::None, 0, true});
    } else if (id == QLatin1String("doccom")) {
        // The same picture opens the commercial documents at the home: here too, at once.
        m_navigation.go({SceneNames::commercialDocuments, {}, 0, SceneEffect::SlideLeft, detailDelayMs, false});
    }
    // The coupons button is this scene.
}

void CouponListScene::openCatalogue(const QString &filter, bool busy)
{
    CatalogueParams params;
    params.tipofiltro = filter;
    m_navigation.go({SceneNames::catalogue, params.toParams(), detailDelayMs, SceneEffect::None, 0, busy});
}
