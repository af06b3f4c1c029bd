#pragma once

#include "engine/core/stage.h"
#include "engine/core/timers.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_params/sale_params.h"
#include "modules/scene_params/search_result.h"
#include "modules/scene_params/sign_in_params.h"
#include "screens/catalogue/catalogue_filters.h"
#include "screens/catalogue/catalogue_pages.h"
#include "screens/catalogue/catalogue_row_parts.h"
#include "screens/catalogue/catalogue_rows.h"
#include "screens/catalogue/catalogue_search.h"
#include "ui/activity_indicator.h"
#include "ui/delayed_navigation.h"
#include "ui/screen_scene.h"
#include "ui/selection_params.h"

#include <QPointer>
#include <QRectF>

#include <memory>

#include "ui/flat_button.h"

struct ScreenContext;
struct ReplenishmentValues;
class ButtonObject;
class ImageObject;
class ReplenishmentSteps;
class ThumbnailCache;

// The catalogue `catalogo`: the articles the filters leave, a page of rows at a time, in the
// list, the image grid or the replenishment view, under a header with the way back, the view
// chooser, the cart and the filter buttons, and over a bar that removes the filters. It is
// entered with CatalogueParams (a filter and its value, or the cart's add-products visit); the
// search panel and the search bar hand their choice to resumeSearch(), the selection popup its
// choice to popupSelect(), the sale popup its result to takeSaleResult(), the sign-in overlay to
// validateUser(). Its state lasts as long as the scene object, across hide and show.
//
// What the rows of each view draw is the views' drawers' (CatalogueRowDispatch); this class
// keeps the scene, its state and its lifecycle.
class CatalogueScene
    : public ScreenScene
    , public SearchReceiver
    , public SignInReceiver
    , public OverlayParentHooks
    , public SaleReceiver
    , public SelectionReceiver
{
public:
    static constexpr int busyDelayMs = 100;
    static constexpr int busyHideDelayMs = 200;
    static constexpr int slideMs = 150;
    static constexpr int panelSlideMs = 500;
    static constexpr int signInZoomMs = 250;
    static constexpr int popupZoomMs = 200;
    static constexpr int sheetFadeMs = 200;
    static constexpr int cartFadeMs = 300;
    static constexpr int saleRefreshMs = 25;
    static constexpr int dataCheckDelayMs = 500;

    // Whether a search may raise the empty-result alert: a user's search may, the empty
    // result's own fallback search never does (it would raise the alert for ever).
    enum class SearchRun { UserAction, Fallback };

    explicit CatalogueScene(const ScreenContext &context);
    ~CatalogueScene() override;

    // What the views' drawers and the tests read.
    const CatalogueSearch &search() const { return m_search; }
    CatalogueFilters &filters() { return m_filters; }
    const CataloguePages &pages() const { return m_pages; }
    TableView *table() const { return m_table; }
    CatalogueRowDispatch &rowDispatch() { return m_rows; }
    bool isSearching() const { return m_searching; }
    // The thumbnails the rows show (made as the scene is created).
    ThumbnailCache *thumbnails() const { return m_thumbnails.get(); }
    QString selectedArticle() const { return m_selectedArticle; } // ArticleSel
    bool isOverlayOpen() const { return m_overlayOpen; }
    int cartLineIndex() const { return m_cartLineIndex; }
    bool returnedFromSheet() const { return m_returnedFromSheet; }
    bool isAddProductMode() const { return m_addProductMode; }
    TimerId refreshTimer() const { return m_refreshTimer; }
    void setRefreshTimer(TimerId timer) { m_refreshTimer = timer; }
    QRectF headerRect() const { return m_header; }
    QPointer<FlatButton> removeFilterBar() const { return m_removeFilterBar; }

    void searchValues(SearchRun run = SearchRun::UserAction); // SearchValors
    void fillList();                                          // OmpleList
    void loadMore();                                          // RecargaList
    void updateRemoveFilterBar();                             // addFilter / removeFilter
    void refreshRows();                                       // tRefesh
    void addCartButton();                                     // AddCarrito
    void showSignIn();
    // ArticleTouch: true when the touch is swallowed.
    bool touchArticle(const QString &code);
    // The sale button of a row: the sale popup for the article at the row's price.
    void sellArticle(const Article &article, double price);
    void openArticlePromotions(const QString &code);

    void resumeSearch(const std::optional<SearchResult> &result) override;
    void validateUser(const QVariantMap &result) override;
    void childOverlayShown() override { }
    void childOverlayHidden() override { }
    void takeSaleResult(const std::optional<SaleResult> &result) override;
    void popupSelect(const std::optional<PopupResult> &result) override;
    // ADD: the result written into the cart; false when it was refused.
    bool applySale(const SaleResult &result);
    const ReplenishmentSteps *replenishmentSteps() const { return m_steps.get(); }
    // The discount-scale panel open now (discountPanel), or none.
    GroupObject *discountPanel() const { return m_discountPanel; }

protected:
    void build(const SceneEvent &event) override;
    void willShow(const SceneEvent &event) override;
    void shown(const SceneEvent &event) override;
    void willHide() override;
    void tearDown() override;
    void screenResized() override;

private:
    AppState &app() const;
    DataState &data() const;
    void draw();
    void drawHeader();
    void drawTable();
    void drawRow(TableRow &row);
    void setArticleDrawers();
    void thumbnailArrived();
    void rowTouched(const RowTouchEvent &event);
    void drawHeaderButtons();
    void openSearchPanel();
    void openViewChooser();
    void openStatusFilter(double x);
    void showPromotions();
    void showCoupons();
    void showFavourites();
    void showHabituals();
    bool guardOverlay();
    void chooseView(int preferred);
    void changeUnit(const PopupResult &result);
    void openUnitChooser(const Article &article, const ReplenishmentValues &values, QPointF corner);
    void scheduleSaleRefresh();
    void toggleDiscountPanel(ButtonObject &button, const QList<CatalogueRowRules::DiscountStep> &steps,
                             DiscountPanelPlace place);
    void closeDiscountPanel();
    void gotoSheet();
    void rebuildOnResize();
    void openCart();
    void removeFilters();
    void applySearchResult(const SearchResult &result);
    void searchAndFill();
    void alertEmptyResult();
    void fallBack();
    void showBusy();
    void hideBusy();

    CatalogueFilters m_filters;
    CatalogueSearch m_search;
    CataloguePages m_pages;
    CatalogueRowDispatch m_rows;
    SceneBusyIndicator m_busy;
    bool m_searching = false;
    QString m_selectedArticle;
    bool m_overlayOpen = false;
    // Set as the panel or the bar opens; its first report applies the result, a second
    // report of the same opening only closes.
    bool m_awaitingSearchResult = false;
    bool m_emptyAlertPending = false;
    int m_cartLineIndex = -1;
    TimerId m_refreshTimer = 0;
    QRectF m_header;
    bool m_returnedFromSheet = false;
    bool m_addProductMode = false;
    std::optional<Orientation> m_savedOrientation; // as the scene last saw the screen
    std::unique_ptr<ThumbnailCache> m_thumbnails;
    std::unique_ptr<ReplenishmentSteps> m_steps;
    DelayedNavigation m_navigation;
    QPointer<TableView> m_table;
    QPointer<FlatButton> m_removeFilterBar;
    QPointer<ImageObject> m_cartButton;
    QPointer<GroupObject> m_cartBadge;
    QPointer<GroupObject> m_discountPanel;
    QPointer<ButtonObject> m_discountPanelButton;
};
