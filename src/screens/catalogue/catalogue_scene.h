#pragma once

#include "engine/core/scene.h"
#include "engine/core/timers.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_params/search_result.h"
#include "modules/scene_params/sign_in_params.h"
#include "screens/catalogue/catalogue_filters.h"
#include "screens/catalogue/catalogue_pages.h"
#include "screens/catalogue/catalogue_rows.h"
#include "screens/catalogue/catalogue_search.h"
#include "ui/activity_indicator.h"

#include <QPointer>
#include <QRectF>

#include <memory>

struct ScreenContext;
#include "ui/flat_button.h"
class ImageObject;
class ThumbnailCache;

// The catalogue `catalogo`: the articles the filters leave, a page of rows at a time, under a
// header with the way back, the cart and the search panel, and over a bar that removes the
// filters. It is entered with CatalogueParams (a filter and its value); the search panel and
// the search bar hand their choice to resumeSearch(); a sign-in from the cart button reports
// to validateUser(). Its state lasts as long as the scene object, across hide and show.
//
// What the rows of each view draw is the views' drawers' (CatalogueRowDispatch); this class
// keeps the scene, its state and its lifecycle.
class CatalogueScene
    : public Scene
    , public SearchReceiver
    , public SignInReceiver
    , public OverlayParentHooks
{
public:
    static constexpr int busyDelayMs = 100;
    static constexpr int busyHideDelayMs = 200;
    static constexpr int slideMs = 150;
    static constexpr int panelSlideMs = 500;
    static constexpr int signInZoomMs = 250;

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

protected:
    void create(const SceneEvent &event) override;
    void show(ScenePhase phase, const SceneEvent &event) override;
    void hide(ScenePhase phase, const SceneEvent &event) override;
    void destroy() override;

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
    void openSearchPanel();
    void openCart();
    void removeFilters();
    void applySearchResult(const SearchResult &result);
    void searchAndFill();
    void alertEmptyResult();
    void fallBack();
    void showBusy();
    void hideBusy();

    const ScreenContext &m_context;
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
    std::unique_ptr<ThumbnailCache> m_thumbnails;
    QPointer<TableView> m_table;
    QPointer<FlatButton> m_removeFilterBar;
    QPointer<ImageObject> m_cartButton;
    QPointer<GroupObject> m_cartBadge;
    // Timers and alert answers that outlive the scene find it gone through this.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
