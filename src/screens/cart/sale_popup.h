#pragma once

#include "modules/scene_params/sale_params.h"
#include "screens/cart/quantity_pad.h"
#include "screens/cart/sale_popup_state.h"
#include "screens/cart/size_list.h"
#include "screens/cart/variant_grid.h"
#include "screens/cart/variant_header.h"
#include "ui/kit_overlay.h"

#include <QRectF>

#include <memory>
#include <optional>

struct ScreenContext;

// The sale popup `popVenta`: how much of one article goes into the cart, and in which unit. It
// slides up over the dimmed scene beneath, with a white panel along the bottom holding one of
// three forms: the quantity form, or for an article with variants the variant grid (both
// dimensions with several values) or the size list. A successful add hides it with a slide
// down and hands the SaleResult to the scene beneath (SaleReceiver::takeSaleResult); a touch on the
// dimmed area, the variant forms' back button or the back key hides it with no result. An
// article that is no longer in the catalogue is refused with an alert. In coupon mode
// (tipoSeleccionCupon) the size list's presses go to the coupon selector beneath
// (CouponVariantReceiver).
class SalePopup : public KitOverlay
{
public:
    static constexpr int slideMs = 200;
    static constexpr double quantityPanelHeight = 150;
    static constexpr double variantPanelShare = 0.8; // of the safe height

    explicit SalePopup(const ScreenContext &context);

    // What is drawn, for the screen tests.
    QRectF panelRect() const { return m_panel; }
    const QuantityPad *quantityPad() const { return m_pad.get(); }
    SizeList *sizeList() const { return m_sizes.get(); }
    VariantGrid *variantGrid() const { return m_grid.get(); }
    QRectF backRect() const { return m_header.backRect; }
    const std::optional<SalePopupState> &state() const { return m_state; }

protected:
    void readParams(const QVariantMap &params) override;
    void draw() override;
    void reportResult() override;
    void show(ScenePhase phase, const SceneEvent &event) override;
    void hide(ScenePhase phase, const SceneEvent &event) override;

private:
    void drawPanel(double height, bool withTitle);
    void drawVariantForm();
    void showGridTotal(double total);
    void closeWithoutResult();
    void finish(const SaleResult &result);
    void refuseMissingArticle();

    const ScreenContext &m_context;
    std::optional<SalePopupState> m_state;
    std::unique_ptr<QuantityPad> m_pad;
    std::unique_ptr<SizeList> m_sizes;
    std::unique_ptr<VariantGrid> m_grid;
    VariantHeader m_header;
    std::optional<SaleResult> m_result;
    QRectF m_panel;
    bool m_refused = false;
};
