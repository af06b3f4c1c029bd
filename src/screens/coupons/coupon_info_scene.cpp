#include "screens/coupons/coupon_info_scene.h"

#include "app/screen_metrics.h"
#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/core/timers.h"
#include "engine/display/image_object.h"
#include "engine/display/text_object.h"
#include "engine/platform/alerts.h"
#include "engine/widgets/scroll_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "sales/coupon_application.h"
#include "sales/coupon_records.h"
#include "screens/coupons/coupon_drawing.h"
#include "screens/coupons/coupon_status_texts.h"
#include "startup/application.h"
#include "ui/flat_button.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

#include <algorithm>

CouponInfoScene::CouponInfoScene(const ScreenContext &context)
    : m_context(context)
    , m_busy(context.busy)
{
}

CouponInfoScene::~CouponInfoScene()
{
    *m_alive = false;
}

void CouponInfoScene::create(const SceneEvent &event)
{
    Application &app = m_context.app;
    adaptMeasures(app.state());
    setCoordinatesOrigin(app.state(), app.shell().screen());
    const QVariant index = event.params.value(QStringLiteral("index"));
    bool isNumber = false;
    const qsizetype position = index.toLongLong(&isNumber);
    m_coupon = isNumber ? CouponRecords::atIndex(app.data(), position) : nullptr;
}

void CouponInfoScene::show(ScenePhase phase, const SceneEvent &)
{
    Application &app = m_context.app;
    if (!m_coupon) {
        // Without a coupon there is nothing to show: the list takes over.
        if (phase == ScenePhase::Did) {
            SceneManager &scenes = engine().scenes();
            const QString self = name();
            scenes.gotoScene(SceneNames::cuponList, {SceneEffect::None, 0, {}});
            scenes.removeScene(self);
        }
        return;
    }
    m_status = CouponObjectives::status(app.sales(), *m_coupon);
    if (phase == ScenePhase::Did) {
        app.shell().navManager().pushScene(name());
        return;
    }
    m_appliedCode = CouponRecords::appliedCode(app.sales());
    redraw();
    if (!m_resizeListener) {
        m_resizeListener = engine().stage().addResizeListener([this](const ResizeEvent &) {
            if (engine().scenes().isOverlayShowing())
                engine().scenes().hideOverlay();
            AppState &state = m_context.app.state();
            adaptMeasures(state);
            setCoordinatesOrigin(state, m_context.app.shell().screen());
            redraw();
        });
    }
}

void CouponInfoScene::hide(ScenePhase, const SceneEvent &)
{
    stopListening();
}

void CouponInfoScene::destroy()
{
    stopListening();
}

void CouponInfoScene::stopListening()
{
    if (hasView() && m_resizeListener)
        engine().stage().removeResizeListener(m_resizeListener);
    m_resizeListener = 0;
}

void CouponInfoScene::redraw()
{
    for (DisplayObject *child : view().children())
        child->removeSelf();
    m_statusIcons.clear();
    m_selectorRect = {};
    const QRectF safe = engine().stage().safeArea();
    CouponDrawing::page(view(), safe);
    const double bar = m_context.app.state().barHeight;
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
    const AppState &app = m_context.app.state();
    CouponDrawing::headerBar(view(), app, safe);
    m_backRect = QRectF(safe.left(), safe.top(), app.barHeight, app.barHeight);
    CouponDrawing::imageButton(view(), engine(), app.settings.imgBack, m_backRect, QStringLiteral("<"),
                               [this] { goBack(); });
}

void CouponInfoScene::drawApplyButton(QRectF safe)
{
    const AppState &app = m_context.app.state();
    const double bar = app.barHeight;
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
    const bool otherApplied = !m_appliedCode.isEmpty() && m_appliedCode != m_coupon->Codigo;
    if (!m_status.estado || !m_status.quedanUsos || otherApplied) {
        engine().alerts().show({Lang::text(QStringLiteral("coupon_action_apply_coupon")),
                                Lang::text(QStringLiteral("coupon_error_requirements")),
                                {Lang::text(QStringLiteral("action_accept"))}},
                               [](int) {});
        return;
    }
    CouponApplication::apply(m_context.app.coupons(), m_coupon, {false, {true, true}});
}

void CouponInfoScene::addProducts()
{
    if (!m_appliedCode.isEmpty() && m_appliedCode != m_coupon->Codigo) {
        engine().alerts().show({Lang::text(QStringLiteral("coupon_action_add_products")),
                                Lang::text(QStringLiteral("coupon_error_edit_another_coupon")),
                                {Lang::text(QStringLiteral("action_accept"))}},
                               [](int) {});
        return;
    }
    m_busy.show();
    const std::shared_ptr<bool> alive = m_alive;
    engine().timers().performWithDelay(followUpDelayMs, [this, alive](const TimerEvent &) {
        if (!*alive)
            return;
        Application &app = m_context.app;
        const CouponPtr coupon = m_coupon;
        m_busy.handle(false);
        engine().scenes().removeHiddenScenes();
        CouponObjectives::insertObjectiveRows(app.sales(), *coupon);
        CouponRecords::showSelector(app.coupons(), coupon, CouponRecords::SelectorKind::ObjectiveProducts);
    });
}

void CouponInfoScene::goBack()
{
    Application &app = m_context.app;
    const QString top = app.shell().navManager().popScene();
    QString target;
    if (top == SceneNames::identify || top == SceneNames::finPedido)
        target = top;
    else if (shouldShowCoupons(app.state(), app.data(), CouponPlace::List))
        target = SceneNames::cuponList;
    else
        target = SceneNames::menu;
    engine().scenes().gotoScene(target, {SceneEffect::SlideRight, 150, {}});
}
