#include "screens/cart/sale_popup.h"

#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "lang/lang.h"
#include "modules/shell.h"
#include "screens/cart/sale_add_checks.h"
#include "startup/application.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

SalePopup::SalePopup(const ScreenContext &context)
    : KitOverlay(context.app.state(), ParentHooks::Skip)
    , m_context(context)
{
}

void SalePopup::readParams(const QVariantMap &params)
{
    setCoordinatesOrigin(app(), m_context.app.shell().screen());
    m_state = SalePopupOpening::open(m_context.app.sales(), SaleParams::fromParams(params));
    if (!m_state)
        return;
    if (!m_state->variantForm && m_state->lineIndex < 0)
        SalePopupOpening::prefillFromCart(m_context.app.sales(), *m_state);
    m_pad = std::make_unique<QuantityPad>(m_context.app.coupons(), *m_state,
                                          [this](const SaleResult &result) { finish(result); });
}

void SalePopup::show(ScenePhase phase, const SceneEvent &event)
{
    KitOverlay::show(phase, event);
    // The refusal waits until the popup is on screen: it cannot hide while it is being made.
    if (phase == ScenePhase::Did && !m_state && !m_refused)
        refuseMissingArticle();
}

void SalePopup::refuseMissingArticle()
{
    m_refused = true;
    SaleAddChecks::notify(m_context.app.coupons(), QStringLiteral("error_product_not_available"),
                          Lang::text(QStringLiteral("error_product_not_available_description")));
    close(SceneEffect::SlideDown, slideMs);
}

void SalePopup::draw()
{
    setCoordinatesOrigin(app(), m_context.app.shell().screen());
    if (!m_state)
        return;
    drawPanel(quantityPanelHeight);
    m_pad->draw(view(), m_panel);
}

void SalePopup::drawPanel(double height)
{
    const Stage &stage = engine().stage();
    const QRectF safe = UiStyle::safeArea(stage);
    auto *backdrop = new RectObject(&view(), safe.size());
    backdrop->setAnchor(0, 0);
    backdrop->setPos(safe.topLeft());
    backdrop->setFillColor(QColor::fromRgbF(0, 0, 0, 0.4f));
    backdrop->setTouchHandler([this](const TouchEvent &event) {
        if (event.phase == TouchPhase::Began && !isClosing())
            close(SceneEffect::SlideDown, slideMs);
        return true;
    });

    m_panel = QRectF(safe.left(), safe.bottom() - height, safe.width(), height);
    auto *panel = new RectObject(&view(), m_panel.size());
    panel->setAnchor(0, 0);
    panel->setPos(m_panel.topLeft());
    panel->setFillColor(Qt::white);
    panel->swallowTouches();

    const QString titleKey = m_state->gifts() ? QStringLiteral("coupon_choose_gift") : QStringLiteral("coupon_add_to_cart");
    auto *title = new TextObject(&view(), Lang::text(titleKey), UiStyle::text(app(), 13, Qt::darkGray));
    title->setAnchor(0, 0);
    title->setPos(m_panel.left() + 10, m_panel.top() + 6);
}

void SalePopup::finish(const SaleResult &result)
{
    if (isClosing())
        return;
    m_result = result;
    close(SceneEffect::SlideDown, slideMs);
}

void SalePopup::reportResult()
{
    if (auto *receiver = parentAs<SaleReceiver>())
        receiver->popupVenta(m_result);
}
