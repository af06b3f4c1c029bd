#pragma once

#include "data/stored_document.h"
#include "engine/core/scene_manager.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_params/cart_params.h"
#include "modules/scene_params/catalogue_params.h"
#include "modules/scene_params/search_result.h"
#include "screens/cart/cart_line_list.h"
#include "screens/cart/cart_totals_panel.h"
#include "sync/order_sending.h"
#include "ui/activity_indicator.h"
#include "ui/screen_scene.h"
#include "ui/selection_params.h"
#include "ui/text_entry_overlay.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

class ButtonObject;
class LineObservationPanel;
class OnlineStockCheck;
class TableRow;
struct Article;
struct CartLine;
struct RowTouchEvent;
class TableView;
class TextField;
class TextObject;

// The cart `finpedido`: the order being built as a list of lines (with promotion and coupon
// headers) beside or above a totals panel, a toolbar, the coupon code field, and the +/−
// buttons of each line. Entered with {tipo "3"} it shows a stored document read-only and never
// touches the cart.
//
// Its place-order button runs the checks before an order leaves (`fin`, cart_finish.cpp),
// offers the delivery overlay `entrega` once per scene, then the card payment or the sending;
// an order paid already and not sent is only offered to be sent again.
// A tap on a line's picture or description opens the line's product sheet; the line menu
// removes, marks as favourite or edits the line's observation (cart_row_callbacks.cpp).
class CartScene
    : public ScreenScene
    , public TextEntryReceiver
    , public SelectionReceiver
    , public SearchReceiver
    , public OverlayParentHooks
{
public:
    static constexpr int followUpDelayMs = 150;
    static constexpr int searchDelayMs = 300;
    static constexpr int dataCheckDelayMs = 500;
    static constexpr int alertGapMs = 300;           // lets the previous alert close first
    static constexpr int stockBusyHideDelayMs = 100; // after the online stock check
    static constexpr int addressReopenDelayMs = 500; // the delivery form after an address choice
    static constexpr int observationBytes = 500;

    explicit CartScene(const ScreenContext &context);
    ~CartScene() override;

    // The overlays' results.
    void popupTextSelect(const std::optional<TextEntryResult> &result) override;
    void popupSelect(const std::optional<PopupResult> &result) override;
    void resumeSearch(const std::optional<SearchResult> &result) override;
    void childOverlayShown() override;
    void childOverlayHidden() override;

    // What is shown, for the screen tests.
    TableView *lineTable() const { return m_table; }
    TextField *couponField() const { return m_couponField.get(); }
    int outOfStockCount() const { return m_plan.outOfStockCount; }
    const CartLineList::Plan &rowPlan() const { return m_plan; }
    bool isOverlayOpen() const { return m_overlayOpen; }
    std::optional<int> touchedLine() const { return m_touchedLine; }
    QString lastScrollPhase() const { return m_lastScrollPhase; }
    QRectF couponApplyRect() const { return m_applyRect; }
    bool isDocument() const { return m_params.isDocument(); }
    bool isDeliveryDone() const { return m_deliveryDone; }
    LineObservationPanel *observationPanel() const { return m_observationPanel.get(); }
    const StoredDocument &document() const { return m_document; }

    // ActualizaInfoCarrito: rewrites the panel's values.
    void updateTotals(bool withEuro);
    // OmpleList: the table's rows anew, keeping the scroll offset.
    void fillList();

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
    void drawBar();
    void drawToolbar();
    void drawTable(QRectF area);
    void drawPanel(QRectF area);
    void drawDeliveryLine(QRectF &area, double &top);
    void drawCouponRow(QRectF area, double top);
    void drawTotals(QRectF area);
    void drawPlaceOrder(QRectF area);
    ButtonObject *iconButton(const QString &id, const QString &image, QRectF rect,
                             const QColor &tile = Qt::transparent);
    QString resource(const QString &name) const;

    // Rows (cart_line_row.cpp).
    void renderRow(TableRow &row);
    void renderLineRow(TableRow &row, const CartLineList::RowPlan &plan);
    void renderDocumentRow(TableRow &row, const CartLineList::RowPlan &plan);
    void renderHeaderRow(TableRow &row, const CartLineList::RowPlan &plan);
    void drawLineTexts(TableRow &row, const CartLine &line, const CartLineList::RowPlan &plan, bool document);
    void drawLineButtons(TableRow &row, const CartLine &line, const CartLineList::RowPlan &plan);
    void drawObservation(TableRow &row, const CartLine &line);
    QString unitNameOf(const QString &unit) const;
    QString descriptionOf(const CartLine &line) const;
    QString unitPriceText(const CartLine &line, const Article *article, const QString &unitName) const;
    bool showsBadge(const CartLine &line, const Article *article) const;
    void drawDiscountBadge(TableRow &row, QPointF topLeft, double side);
    void onHeaderDelete(const CartLineList::RowPlan &header);
    void onHeaderEdit(const CartLineList::RowPlan &header);

    // Quantities (cart_quantity.cpp).
    void increase(qint64 idlinea);
    void decrease(qint64 idlinea);
    void setQuantity(qint64 idlinea, double quantity);
    void askToDeleteLine(qint64 idlinea);
    void openLineMenu(int rowIndex, qint64 idlinea);
    CartLine *lineById(qint64 idlinea);

    // Placing the order (cart_finish.cpp).
    void finish(); // fin
    void continueToDelivery();
    void askToRemoveLinesWithoutStock();
    void offerPayment();
    void confirmSending();
    void goToPayment(); // GoPagoWeb
    bool offerPaidOrderSending();
    void sendOrder(); // SendPedido
    void sendPaidOrder(const QString &paymentReference);
    // Runs `sending` on the application and presents the outcome it answers (none: it told
    // the user itself why nothing went).
    void send(const std::function<std::optional<OrderSending::Outcome>(OrderSendingContext &)> &sending);
    void checkStockOnline(); // RevisarStock
    void endStockCheck(int failedQueries);

    // Row touch and the overlays' results (cart_row_callbacks.cpp).
    void onRowTouch(const RowTouchEvent &event);
    void takeDeliveryAddress(const QVariant &value, const QString &index);
    void onLineMenu(int choice);
    void removeSelectedLine();
    void toggleSelectedFavourite();
    void editObservation(); // popupEditObservacion
    void saveObservation(const QString &text);

    // Toolbar and coupons (cart_toolbar.cpp).
    void onButton(const QString &id);
    void goBack();
    void emptyCart();
    bool openScene(const QString &name, const GotoOptions &options);
    bool openOverlay(const QString &name, const OverlayOptions &options);
    void onCouponEditing(int phase);
    void applyCouponCode(const QString &code);
    void askCouponCode();
    void showCouponInfo(qsizetype index);
    void invalidCouponAlert(const std::function<void()> &then);
    void dropFocus();

    SceneBusyIndicator m_busy;
    CartParams m_params;
    StoredDocument m_document;
    CartLineList::Plan m_plan;
    QHash<QString, QString> m_units;
    QHash<qint64, QString> m_variantDescs; // variantDescs: desc_variante by idlinea, when conVariantes
    bool m_justCreated = false;
    bool m_overlayOpen = false;
    bool m_couponSubmitted = false;
    bool m_deliveryDone = false;    // the delivery form was confirmed: fin skips it from now on
    bool m_sending = false;         // between the sending's confirmation and its outcome
    bool m_skipOnlineStock = false; // the last stock check failed: go on with the stock at hand
    std::unique_ptr<OnlineStockCheck> m_stockCheck;
    std::unique_ptr<LineObservationPanel> m_observationPanel;
    QString m_enteredCode;
    QString m_couponText; // what was typed in the coupon field: kept across a redraw
    std::optional<int> m_touchedLine;
    int m_selectedLine = 0;
    QString m_lastScrollPhase;
    QPointer<TableView> m_table;
    std::unique_ptr<TextField> m_couponField;
    QRectF m_applyRect;
    QHash<int, QPointer<TextObject>> m_totalValues; // by CartTotalsPanel::Entry
};
