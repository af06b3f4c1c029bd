#include "screens/cart/cart_scene.h"

#include "app/screen_metrics.h"
#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/platform/text_fields.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "sales/cart_delivery_address.h"
#include "sales/coupon_application.h"
#include "sales/online_stock_check.h"
#include "sales/order_totals.h"
#include "sales/promotion_removal.h"
#include "screens/cart/cart_display_rules.h"
#include "screens/cart/line_observation_panel.h"
#include "startup/application.h"
#include "startup/resume_check.h"
#include "ui/screen_context.h"

CartScene::CartScene(const ScreenContext &context)
    : m_context(context)
    , m_busy(context.busy)
{
}

CartScene::~CartScene()
{
    *m_alive = false;
}

void CartScene::create(const SceneEvent &event)
{
    Application &app = m_context.app;
    m_justCreated = true;
    m_overlayOpen = false;
    m_couponSubmitted = false;
    m_deliveryDone = false;
    m_observationPanel.reset();
    m_enteredCode.clear();
    m_touchedLine.reset();
    m_selectedLine = 0;
    m_lastScrollPhase.clear();
    m_params = CartParams::fromParams(event.params);
    m_document = {};
    setCoordinatesOrigin(app.state(), app.shell().screen());
    if (isDocument()) {
        // The document view reads the stored document and nothing of the cart.
        m_document = readStoredDocument(app.state(), app.data(),
                                        {m_params.num, m_params.serie, m_params.tipodoc, m_params.disp == 1});
    } else {
        const QString previous = engine().scenes().previousSceneName();
        if (event.params.isEmpty() && shouldShowCoupons(app.state(), app.data())
            && previous != SceneNames::cuponSelector && previous != SceneNames::cuponInfo)
            CouponApplication::updateApplied(app.coupons(), {false, true});
        recalculateTotals(app.sales());
        CartDeliveryAddress::fillDefaultAddress(app.sales());
    }
    drawScene();
}

void CartScene::show(ScenePhase phase, const SceneEvent &)
{
    Application &app = m_context.app;
    if (phase == ScenePhase::Will) {
        if (!isDocument())
            PromotionRemoval::removeInvalidPromotions(app.sales());
        engine().scenes().removeScene(SceneNames::docsHistory);
        fillList();
        if (!isDocument() && !app.data().cartLines.isEmpty() && CartDisplayRules::showCartInfo(app.state()))
            updateTotals(true);
        if (m_justCreated)
            m_justCreated = false;
        else
            rebuildScene();
    } else {
        app.shell().navManager().pushScene(name());
        if (!m_resizeListener)
            m_resizeListener = engine().stage().addResizeListener([this](const ResizeEvent &) { rebuildScene(); });
        const std::shared_ptr<bool> alive = m_alive;
        m_timers.append(engine().timers().performWithDelay(dataCheckDelayMs, [this, alive](const TimerEvent &) {
            if (*alive)
                m_context.app.resumeCheck().checkDataUpdate();
        }));
    }
    if (m_couponField)
        m_couponField->setVisible(true);
}

void CartScene::hide(ScenePhase, const SceneEvent &)
{
    stopListening();
    if (m_couponField)
        m_couponField->setVisible(false);
}

void CartScene::destroy()
{
    stopListening();
    m_observationPanel.reset();
    m_couponField.reset();
}

void CartScene::stopListening()
{
    if (!hasView())
        return;
    if (m_resizeListener)
        engine().stage().removeResizeListener(m_resizeListener);
    m_resizeListener = 0;
    for (const TimerId timer : std::as_const(m_timers))
        engine().timers().cancel(timer);
    m_timers.clear();
}

void CartScene::childOverlayShown()
{
    if (m_couponField)
        m_couponField->setVisible(false);
}

void CartScene::childOverlayHidden()
{
    if (m_couponField)
        m_couponField->setVisible(true);
}

void CartScene::resumeSearch(const std::optional<SearchResult> &result)
{
    m_overlayOpen = false;
    if (!result)
        return;
    CatalogueParams params;
    const QString kind = result->tipofiltro;
    if (kind == QLatin1String("categoria")) {
        params.tipofiltro = kind;
        params.valor = m_context.app.state().categoryFilter;
    } else if (kind == QLatin1String("marca")) {
        params.tipofiltro = QStringLiteral("filtromarca");
        params.valor = result->valor.value_or(QString());
    } else if (kind == QLatin1String("buscar")) {
        params.tipofiltro = kind;
        params.valor = result->valor.value_or(QString());
    } else {
        return;
    }
    m_busy.show();
    const std::shared_ptr<bool> alive = m_alive;
    m_timers.append(engine().timers().performWithDelay(searchDelayMs, [this, alive, params](const TimerEvent &) {
        if (!*alive)
            return;
        openScene(SceneNames::catalogo, {SceneEffect::None, 0, params.toParams()});
        m_context.busy.setBusyIndicator(false);
    }));
}
