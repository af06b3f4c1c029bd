#pragma once

#include "modules/scene_params/sale_params.h"
#include "screens/cart/quantity_pad.h"
#include "screens/cart/sale_popup_state.h"
#include "ui/kit_overlay.h"

#include <QRectF>

#include <memory>
#include <optional>

struct ScreenContext;

// The sale popup `popVenta`: how much of one article goes into the cart, and in which unit. It
// slides up over the dimmed scene beneath, with a white panel along the bottom holding the
// quantity form. A successful add hides it with a slide down and hands the SaleResult to the
// scene beneath (SaleReceiver::popupVenta); a touch on the dimmed area or the back key hides it
// with no result. An article that is no longer in the catalogue is refused with an alert.
class SalePopup : public KitOverlay
{
public:
    static constexpr int slideMs = 200;
    static constexpr double quantityPanelHeight = 150;

    explicit SalePopup(const ScreenContext &context);

    // What is drawn, for the screen tests.
    QRectF panelRect() const { return m_panel; }
    const QuantityPad *quantityPad() const { return m_pad.get(); }
    const std::optional<SalePopupState> &state() const { return m_state; }

protected:
    void readParams(const QVariantMap &params) override;
    void draw() override;
    void reportResult() override;
    void show(ScenePhase phase, const SceneEvent &event) override;

private:
    void drawPanel(double height);
    void finish(const SaleResult &result);
    void refuseMissingArticle();

    const ScreenContext &m_context;
    std::optional<SalePopupState> m_state;
    std::unique_ptr<QuantityPad> m_pad;
    std::optional<SaleResult> m_result;
    QRectF m_panel;
    bool m_refused = false;
};
