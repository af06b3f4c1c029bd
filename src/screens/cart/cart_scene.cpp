#include "screens/cart/cart_scene.h"

#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/text_fields.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_names.h"
#include "sales/cart_delivery_address.h"
#include "sales/coupon_application.h"
#include "sales/online_stock_check.h"
#include "sales/order_totals.h"
#include "sales/promotion_removal.h"
#include "screens/cart/cart_display_rules.h"
#include "screens/cart/line_observation_panel.h"
#include "startup/application.h"
#include "startup/resume_check.h"
#include "ui/coupon_follow_up.h"
#include "ui/screen_context.h"

CartScene::CartScene(const ScreenContext &context)
    : ScreenScene(context)
    , m_busy(context.busy)
{
}

CartScene::~CartScene() = default;

void CartScene::build(const SceneEvent &event)
{
    Application &app = application();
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
    if (isDocument()) {
        // The document view reads the stored document and nothing of the cart.
        m_document = readStoredDocument(app.state(), app.data(),
                                        {m_params.num, m_params.serie, m_params.tipodoc, m_params.disp == 1});
    } else {
        const QString previous = engine().scenes().previousSceneName();
        if (event.params.isEmpty() && shouldShowCoupons(app.state(), app.data())
            && previous != SceneNames::cuponSelector && previous != SceneNames::cuponInfo) {
            // The coupon was applied before: the refresh tells nothing, the cart comes in again
            // over the refreshed lines.
            CouponFollowUp followUp = CouponApplication::updateApplied(app.coupons());
            followUp.notice = false;
            CouponFollowUps::carryOut(engine(), callbacks(), followUp);
        }
        recalculateTotals(app.sales());
        CartDeliveryAddress::fillDefaultAddress(app.sales());
    }
    drawScene();
}

void CartScene::willShow(const SceneEvent &)
{
    Application &app = application();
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
    if (m_couponField)
        m_couponField->setVisible(true);
}

void CartScene::shown(const SceneEvent &)
{
    callbacks().later(dataCheckDelayMs, [this] { application().resumeCheck().checkDataUpdate(); });
    if (m_couponField)
        m_couponField->setVisible(true);
}

void CartScene::screenResized()
{
    rebuildScene();
}

void CartScene::willHide()
{
    // A sending that waits goes on without the cart (see send()): the cart that shows again
    // is free to place an order.
    m_sending = false;
    // The stock check's answer no longer reaches a cart that has gone: neither does its box.
    if (m_stockCheck && m_stockCheck->isRunning())
        m_busy.handle(false);
    if (m_couponField)
        m_couponField->setVisible(false);
}

void CartScene::hidden()
{
    if (m_couponField)
        m_couponField->setVisible(false);
}

void CartScene::tearDown()
{
    m_observationPanel.reset();
    m_couponField.reset();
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
        params.valor = application().state().categoryFilter;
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
    callbacks().later(searchDelayMs, [this, params] {
        openScene(SceneNames::catalogo, {SceneEffect::None, 0, params.toParams()});
        busy().setBusyIndicator(false);
    });
}
