#pragma once

#include "data/stored_document.h"
#include "modules/scene_params/cart_params.h"
#include "modules/scene_params/search_result.h"
#include "screens/cart/cart_coupon_code.h"
#include "screens/cart/cart_finish.h"
#include "screens/cart/cart_line_actions.h"
#include "screens/cart/cart_line_rows.h"
#include "screens/cart/cart_navigation.h"
#include "screens/cart/cart_toolbar.h"
#include "screens/cart/cart_totals_panel.h"
#include "ui/activity_indicator.h"
#include "ui/screen_scene.h"
#include "ui/selection_params.h"
#include "ui/text_entry_overlay.h"

#include <QHash>
#include <QPointer>
#include <QRectF>

#include <optional>

class LineObservationPanel;
class TableView;
class TextField;
class TextObject;

// The cart `finpedido`: the order being built as a list of lines (with promotion and coupon
// headers) beside or above a totals panel, a toolbar, the coupon code field, and the +/−
// buttons of each line. Entered as a document (CartMode::Document) it shows a stored document
// read-only and never touches the cart.
//
// It is built from parts that own their state: the bar and toolbar (CartToolbar), the table of
// lines (CartLineRows) and what its buttons and line menu do (CartLineActions), the coupon code
// row (CartCouponCode) and the place-order chain (CartCheckout, cart_finish.cpp). The scene
// draws the layout by orientation and the totals, and takes the overlays' answers: the text
// overlay's code, the line menu's choice, the delivery form's confirmation and address, the
// search.
class CartScene
    : public ScreenScene
    , public TextEntryReceiver
    , public SelectionReceiver
    , public SearchReceiver
    , public OverlayParentHooks
{
public:
    static constexpr int followUpDelayMs = CartToolbar::followUpDelayMs;
    static constexpr int searchDelayMs = 300;
    static constexpr int dataCheckDelayMs = 500;
    static constexpr int alertGapMs = CartCheckout::alertGapMs;
    static constexpr int stockBusyHideDelayMs = CartCheckout::stockBusyHideDelayMs;
    static constexpr int addressReopenDelayMs = 500; // the delivery form after an address choice
    static constexpr int observationBytes = CartLineActions::observationBytes;

    explicit CartScene(const ScreenContext &context);
    ~CartScene() override;

    // The overlays' results.
    void popupTextSelect(const std::optional<TextEntryResult> &result) override;
    void popupSelect(const std::optional<PopupResult> &result) override;
    void resumeSearch(const std::optional<SearchResult> &result) override;
    void childOverlayShown() override;
    void childOverlayHidden() override;

    // What is shown, for the screen tests.
    TableView *lineTable() const { return m_rows.table(); }
    TextField *couponField() const { return m_couponCode.field(); }
    int outOfStockCount() const { return m_rows.plan().outOfStockCount; }
    const CartLineList::Plan &rowPlan() const { return m_rows.plan(); }
    bool isOverlayOpen() const { return m_navigation.isOverlayOpen(); }
    std::optional<int> touchedLine() const { return m_rows.touchedLine(); }
    QString lastScrollPhase() const { return m_rows.lastScrollPhase(); }
    QRectF couponApplyRect() const { return m_couponCode.applyRect(); }
    bool isDocument() const { return m_params.isDocument(); }
    bool isDeliveryDone() const { return m_checkout.isDeliveryDone(); }
    LineObservationPanel *observationPanel() const { return m_lineActions.observationPanel(); }
    const StoredDocument &document() const { return m_document; }

protected:
    void build(const SceneEvent &event) override;
    void willShow(const SceneEvent &event) override;
    void shown(const SceneEvent &event) override;
    void willHide() override;
    void hidden() override;
    void tearDown() override;
    void screenResized() override;

private:
    // Drawing (cart_scene_drawing.cpp).
    void drawScene();
    void clearScene();
    void rebuildScene();
    void drawPanel(QRectF area);
    void drawDeliveryLine(QRectF &area, double &top);
    void drawTotals(QRectF area);
    void drawPlaceOrder(QRectF area);
    std::optional<CartTotalsPanel::DocumentAmounts> documentAmounts() const;
    // ActualizaInfoCarrito: rewrites the panel's values.
    void updateTotals(bool withEuro);
    // OmpleList: the table's rows anew, keeping the scroll offset.
    void fillList();
    void dropFocus();
    void openDeliveryForm();

    void takeDeliveryAddress(const QVariant &value, const QString &index);

    SceneBusyIndicator m_busy;
    CartNavigation m_navigation;
    CartParams m_params;
    StoredDocument m_document;
    CartLineRows m_rows;
    CartLineActions m_lineActions;
    CartCheckout m_checkout;
    CartToolbar m_toolbar;
    CartCouponCode m_couponCode;
    bool m_justCreated = false;
    QHash<int, QPointer<TextObject>> m_totalValues; // by CartTotalsPanel::Entry
};
