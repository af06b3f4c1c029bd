/*
 * Shows one coupon and lets the user apply it or choose articles for its objective. The coupon is
 * looked up when the scene is built, its status and the order's applied code are read before it
 * shows, and the history entry is made once it is shown. Drawing empties the view and builds it
 * again from these three values, so they must be set first. The apply and add-products buttons
 * judge by the same values before they hand over to the follow-up code.
 */
#include "screens/coupons/coupon_info_scene.h"

#include "app/screen_metrics.h"
#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/image_object.h"
#include "engine/display/text_object.h"
#include "engine/widgets/scroll_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "sales/coupon_application.h"
#include "sales/coupon_records.h"
#include "screens/coupons/coupon_drawing.h"
#include "screens/coupons/coupon_status_texts.h"
#include "startup/application.h"
#include "ui/coupon_follow_up.h"
#include "ui/flat_button.h"
#include "ui/icon_button.h"
#include "ui/screen_context.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

#include <algorithm>

// Off the back history until it knows it has a coupon to show: without one it hands over to
// the list at once, as if it had never been opened.
CouponInfoScene::CouponInfoScene(const ScreenContext &context)
    : ScreenScene(context, History::Skip)
    , m_busy(context.busy)
{
}

// A missing index, or one that is not a number, leaves m_coupon null. The other scene events test
// for that before they use it.
void CouponInfoScene::build(const SceneEvent &event)
{
    Application &app = application();
    adaptMeasures(app.state());
    const QVariant index = event.params.value(QStringLiteral("index"));
    bool isNumber = false;
    const qsizetype position = index.toLongLong(&isNumber);
    m_coupon = isNumber ? CouponRecords::atIndex(app.data(), position) : nullptr;
}

void CouponInfoScene::willShow(const SceneEvent &)
{
    // Nothing is drawn without a coupon; shown() then makes the move to the list.
    if (!m_coupon)
        return;
    Application &app = application();
    m_status = CouponObjectives::status(app.sales(), *m_coupon);
    m_appliedCode = CouponRecords::appliedCode(app.sales());
    redraw();
}

void CouponInfoScene::shown(const SceneEvent &)
{
    if (!m_coupon) {
        SceneManager &scenes = engine().scenes();
        // The name is copied first, and the method returns straight after the removal, because the
        // scene being removed is this one.
        const QString self = name();
        scenes.gotoScene(SceneNames::couponList, {SceneEffect::None, 0, {}});
        scenes.removeScene(self);
        return;
    }
    Application &app = application();
    // The status is read again but not drawn again: from here on apply() goes by this newer value.
    m_status = CouponObjectives::status(app.sales(), *m_coupon);
    // The constructor kept the scene off the history, so this is where it gets its entry.
    app.shell().history().pushScene(name());
}

// The follow-up of "add products" ends with the scene's timers, and so does its indicator.
void CouponInfoScene::willHide()
{
    m_busy.handle(false);
}

void CouponInfoScene::screenResized()
{
    if (!m_coupon)
        return;
    if (engine().scenes().isOverlayShowing())
        engine().scenes().hideOverlay();
    AppState &state = application().state();
    // The measures come before the drawing, which takes the bar height from the state.
    adaptMeasures(state);
    redraw();
}

void CouponInfoScene::redraw()
{
    for (DisplayObject *child : view().children())
        child->removeSelf();
    m_statusIcons.clear();
    // Drawing sets this again only when the coupon has a selector button; without the reset the
    // old place would remain after the button is gone.
    m_selectorRect = {};
    const QRectF safe = engine().stage().safeArea();
    CouponDrawing::page(view(), safe);
    const double bar = application().state().barHeight;
    // The picture is 0.6 of the width high; on a wide screen it keeps to half of the room
    // under the header (at its proportions), so the card with the texts starts in sight.
    const double imageHeight = std::min(safe.width() * 0.6, (safe.height() - 2 * bar) / 2);
    auto *picture = new ImageObject(&view(), CouponDrawing::couponPicture(engine(), *m_coupon));
    picture->setSize(QSizeF(imageHeight / 0.6, imageHeight));
    picture->setPos(safe.center().x(), safe.top() + bar + imageHeight / 2);
    drawCard(safe, imageHeight);
    drawHeader(safe);
    drawApplyButton(safe);
}

void CouponInfoScene::drawHeader(QRectF safe)
{
    const AppState &app = application().state();
    const QRectF bar(safe.topLeft(), QSizeF(safe.width(), app.barHeight));
    TitleBar::addBar(view(), bar);
    m_backRect = IconButton::placeOf(
        TitleBar::addBack(view(), engine(), app, TitleBar::backCentre(app, bar), [this] { goBack(); }));
}

void CouponInfoScene::drawApplyButton(QRectF safe)
{
    const AppState &app = application().state();
    const double bar = app.barHeight;
    // One bar high at the bottom edge, the same room that drawCard() leaves free under the scroll
    // area.
    m_applyRect = QRectF(safe.left(), safe.bottom() - bar, safe.width(), bar);
    TextObject::Style style = UiStyle::text(app, 15, Qt::white);
    style.bold = true;
    auto *button = new FlatButton(&view(), m_applyRect.size(), CouponStatusTexts::applyLabel(*m_coupon, m_appliedCode),
                                  style, UiStyle::color(app.settings.colorBarra));
    button->setPos(m_applyRect.topLeft());
    button->setOnRelease([this] { apply(); });
}

void CouponInfoScene::apply()
{
    // The coupon that is already applied does not count as another one, so its own button still
    // works. With "A" applied, coupon "A" passes and coupon "B" is refused.
    const bool otherApplied = !m_appliedCode.isEmpty() && m_appliedCode != m_coupon->Codigo;
    // Three things refuse the coupon with the same message: the objective is not met, no uses are
    // left, or another coupon is on the order.
    if (!m_status.estado || !m_status.quedanUsos || otherApplied) {
        callbacks().ask({Lang::text(QStringLiteral("coupon_action_apply_coupon")),
                         Lang::text(QStringLiteral("coupon_error_requirements")),
                         {Lang::text(QStringLiteral("action_accept"))}});
        return;
    }
    CouponFollowUps::carryOut(engine(), callbacks(), CouponApplication::apply(application().coupons(), m_coupon, {}));
}

void CouponInfoScene::addProducts()
{
    // An order without a coupon, or with this one, may go on; another coupon's code stops it
    // before any row is inserted.
    if (!m_appliedCode.isEmpty() && m_appliedCode != m_coupon->Codigo) {
        callbacks().ask({Lang::text(QStringLiteral("coupon_action_add_products")),
                         Lang::text(QStringLiteral("coupon_error_edit_another_coupon")),
                         {Lang::text(QStringLiteral("action_accept"))}});
        return;
    }
    m_busy.show();
    // The work waits 150 ms behind the busy indicator. The objective's rows go into the sales data
    // before the selector opens.
    callbacks().later(followUpDelayMs, [this] {
        Application &app = application();
        // With a local copy the calls below do not depend on the member.
        const CouponPtr coupon = m_coupon;
        m_busy.handle(false);
        engine().scenes().removeHiddenScenes();
        CouponObjectives::insertObjectiveRows(app.sales(), *coupon);
        CouponFollowUps::openSelector(engine(), coupon, CouponFollowUps::SelectorStep::ObjectiveProducts);
    });
}

// The name taken from the history is followed only if it is the splash or the cart. Any other goes
// to the coupon list while that may be shown, and else to the home.
void CouponInfoScene::goBack()
{
    Application &app = application();
    const QString top = app.shell().history().popScene();
    QString target;
    if (top == SceneNames::splash || top == SceneNames::cart)
        target = top;
    else if (shouldShowCoupons(app.state(), app.data(), CouponPlace::List))
        target = SceneNames::couponList;
    else
        target = SceneNames::home;
    engine().scenes().gotoScene(target, {SceneEffect::SlideRight, 150, {}});
}
