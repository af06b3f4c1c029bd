#pragma once

#include "engine/core/stage.h"
#include "modules/scene_params/sale_params.h"
#include "modules/scene_params/search_result.h"
#include "modules/scene_params/sign_in_params.h"
#include "screens/catalogue/catalogue_discount_panel.h"
#include "screens/catalogue/catalogue_header_bar.h"
#include "screens/catalogue/catalogue_overlay_mark.h"
#include "screens/catalogue/catalogue_results.h"
#include "screens/catalogue/catalogue_view_kind.h"
#include "ui/activity_indicator.h"
#include "ui/screen_scene.h"
#include "ui/selection_params.h"

#include <memory>
#include <optional>

struct ScreenContext;
struct ReplenishmentValues;
class ReplenishmentSteps;

// The catalogue `catalogo`: the articles the filters leave, a page of rows at a time, in the
// list, the image grid or the replenishment view, under a header with the way back, the view
// chooser, the cart and the filter buttons, and over a bar that removes the filters. It is
// entered with CatalogueParams (a filter and its value, or the cart's add-products visit); the
// search panel and the search bar hand their choice to resumeSearch(), the selection popup its
// choice to popupSelect(), the sale popup its result to takeSaleResult(), the sign-in overlay to
// validateUser(). Its state lasts as long as the scene object, across hide and show.
//
// It is made of its header (CatalogueHeaderBar), what it shows (CatalogueResults, whose rows the
// views' drawers draw), the replenishment view's steps and the discount-scale panel; this class
// keeps the lifecycle, puts the parts together and takes the overlays' answers.
class CatalogueScene
    : public ScreenScene
    , public SearchReceiver
    , public SignInReceiver
    , public OverlayParentHooks
    , public SaleReceiver
    , public SelectionReceiver
{
public:
    static constexpr int busyDelayMs = CatalogueResults::busyDelayMs;
    static constexpr int busyHideDelayMs = CatalogueResults::busyHideDelayMs;
    static constexpr int slideMs = CatalogueHeaderBar::slideMs;
    static constexpr int popupZoomMs = CatalogueHeaderBar::popupZoomMs;
    static constexpr int sheetFadeMs = 200;
    static constexpr int cartFadeMs = 300;
    static constexpr int saleRefreshMs = 25;
    static constexpr int dataCheckDelayMs = 500;

    using SearchRun = CatalogueResults::SearchRun;

    explicit CatalogueScene(const ScreenContext &context);
    ~CatalogueScene() override;

    // The parts, and what the tests read of them.
    CatalogueResults &results() { return m_results; }
    const CatalogueHeaderBar &header() const { return m_header; }
    const CatalogueSearch &search() const { return m_results.search(); }
    CatalogueFilters &filters() { return m_results.filters(); }
    const CataloguePages &pages() const { return m_results.pages(); }
    TableView *table() const { return m_results.table(); }
    bool isSearching() const { return m_results.isSearching(); }
    // The thumbnails the rows show (made as the scene is created).
    ThumbnailCache *thumbnails() const { return m_results.thumbnails(); }
    QString selectedArticle() const { return m_results.selectedArticle(); } // ArticleSel
    TimerId refreshTimer() const { return m_results.refreshTimer(); }
    QPointer<FlatButton> removeFilterBar() const { return m_results.removeFilterBar(); }
    QRectF headerRect() const { return m_header.rect(); }
    const ReplenishmentSteps *replenishmentSteps() const { return m_steps.get(); }
    // The discount-scale panel open now (discountPanel), or none.
    GroupObject *discountPanel() const { return m_discountPanel.panel(); }
    bool isOverlayOpen() const { return m_overlay.isOpen(); }
    int cartLineIndex() const { return m_cartLineIndex; }
    bool returnedFromSheet() const { return m_returnedFromSheet; }
    bool isAddProductMode() const { return m_addProductMode; }

    void searchValues(SearchRun run = SearchRun::UserAction) { m_results.searchValues(run); }
    void fillList() { m_results.fillList(); }
    void loadMore() { m_results.loadMore(); }
    void refreshRows() { m_results.refreshRows(); }

    void resumeSearch(const std::optional<SearchResult> &result) override;
    void validateUser(const QVariantMap &result) override;
    void childOverlayShown() override { }
    void childOverlayHidden() override { }
    void takeSaleResult(const std::optional<SaleResult> &result) override;
    void popupSelect(const std::optional<PopupResult> &result) override;
    // ADD: the result written into the cart; false when it was refused.
    bool applySale(const SaleResult &result);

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
    void setArticleDrawers();
    // ArticleTouch: true when the touch is swallowed.
    bool touchArticle(const QString &code);
    // The sale button of a row: the sale popup for the article at the row's price.
    void sellArticle(const Article &article, double price);
    void openArticlePromotions(const QString &code);
    void chooseView(std::optional<CatalogueViewKind> chosen);
    void changeUnit(const PopupResult &result);
    void openUnitChooser(const Article &article, const ReplenishmentValues &values, QPointF corner);
    void openSheet(const QString &code);
    void rebuildOnResize();

    SceneBusyIndicator m_busy;
    CatalogueOverlayMark m_overlay;
    CatalogueHeaderBar m_header;
    CatalogueResults m_results;
    CatalogueDiscountPanel m_discountPanel;
    std::unique_ptr<ReplenishmentSteps> m_steps;
    int m_cartLineIndex = -1;
    bool m_returnedFromSheet = false;
    bool m_addProductMode = false;
    std::optional<Orientation> m_savedOrientation; // as the scene last saw the screen
};
