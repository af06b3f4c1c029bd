#pragma once

#include "modules/scene_params/sale_params.h"
#include "screens/catalogue/product_sheet_state.h"
#include "ui/selection_params.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

struct ScreenContext;
class ActivityIndicator;
class Application;
class Engine;
class SceneBusyIndicator;
class ScreenCallbacks;
struct AppState;
struct DataState;

// What the product sheet does for the user: its share menu, the price tiers and promotions
// popups, the favourite mark, the sale (the sale popup and its answer) and the online stock
// query. It keeps which of its overlays is taken to be open: while one is, a touch on a
// control that opens one only clears that mark. The stock query is aborted with the sheet
// (end()); its answer, and the alerts' answers, are the sheet's callbacks.
class ProductSheetActions
{
public:
    static constexpr int overlayMs = 200;

    struct Hooks
    {
        std::function<void()> redrawRows;
        std::function<void()> leaveAfterSale; // a sale was written: back to the opener
    };

    ProductSheetActions(const ScreenContext &context, const ScreenCallbacks &callbacks, SceneBusyIndicator &busy,
                        ProductSheetState &state, Hooks hooks);
    ~ProductSheetActions();
    ProductSheetActions(const ProductSheetActions &) = delete;
    ProductSheetActions &operator=(const ProductSheetActions &) = delete;

    // A sheet made (again) starts with no query on its way; one that is gone aborts its query.
    void start();
    void end();

    bool isOverlayOpen() const { return m_overlayOpen; }
    void overlayClosed() { m_overlayOpen = false; }

    void openOptions();
    void openPriceTiers();
    void openPromotions();
    // Whether the article is a favourite now; the button drawn shows it, and a press turns it.
    bool readFavourite();
    bool isFavourite() const { return m_favourite; }
    void toggleFavourite();
    bool addButtonShown() const;
    void addToCart();
    void askStockUpdate();

    // The answers of the overlays it opened.
    void saleAnswered(const std::optional<SaleResult> &result);
    void selectionAnswered(const std::optional<PopupResult> &result);

    // An alert with the accept button alone.
    void alert(const QString &titleKey, const QString &messageKey);

private:
    AppState &app() const;
    DataState &data() const;
    Engine &engine() const;

    bool overlayTouchSwallowed();
    void share();
    void refreshStock();
    void stockAnswered(std::optional<double> stock);

    Application &m_app;
    ActivityIndicator &m_indicator;
    const ScreenCallbacks &m_callbacks;
    SceneBusyIndicator &m_busy;
    ProductSheetState &m_state;
    Hooks m_hooks;
    bool m_overlayOpen = false;
    bool m_favourite = false;
    // The context of the online stock query: its request is aborted once the sheet is gone.
    std::unique_ptr<QObject> m_queries = std::make_unique<QObject>();
};
