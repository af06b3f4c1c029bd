#pragma once

#include "engine/core/timers.h"
#include "engine/widgets/table_view.h"
#include "screens/catalogue/catalogue_filters.h"
#include "screens/catalogue/catalogue_pages.h"
#include "screens/catalogue/catalogue_rows.h"
#include "screens/catalogue/catalogue_search.h"
#include "ui/flat_button.h"

#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

struct ScreenContext;
struct SearchResult;
class ActivityIndicator;
class Application;
class Engine;
class GroupObject;
class SceneBusyIndicator;
class ScreenCallbacks;
class ThumbnailCache;

// What the catalogue shows: the articles its filters leave (SearchValors), a page of rows at a
// time in the table, each row drawn by the drawer of the current view, and the bar that removes
// the filters. It owns the thumbnails the rows show and reloads the rows once when a burst of
// them has arrived; a search that leaves nothing says so and falls back (to the habitual
// products, home, or the whole catalogue).
//
// A tap on an article row opens its product sheet through the catalogue; the load-more row
// adds a page.
class CatalogueResults
{
public:
    static constexpr int busyDelayMs = 100;
    static constexpr int busyHideDelayMs = 200;
    // Thumbnails arriving together reload the rows once, this long after the last one.
    static constexpr int thumbnailRefreshMs = 500;

    // Whether a search may raise the empty-result alert: a user's search may, the empty
    // result's own fallback search never does (it would raise the alert for ever).
    enum class SearchRun { UserAction, Fallback };

    struct Hooks
    {
        std::function<void()> beforeReload;                 // the rows are drawn anew
        std::function<void(const QString &code)> openSheet; // an article row was tapped
    };

    CatalogueResults(const ScreenContext &context, const ScreenCallbacks &callbacks, SceneBusyIndicator &busy,
                     Hooks hooks);
    ~CatalogueResults();
    CatalogueResults(const CatalogueResults &) = delete;
    CatalogueResults &operator=(const CatalogueResults &) = delete;

    // Makes the thumbnails (as the scene is created).
    void createThumbnails();
    // Draws the table into `view` below `header`, and the remove-filter bar when it belongs.
    void draw(GroupObject &view, const QRectF &header);
    // The thumbnails still on their way will not be shown; a reload that waits is dropped with
    // the scene's timers.
    void leave();

    void searchValues(SearchRun run = SearchRun::UserAction); // SearchValors
    void fillList();                                          // OmpleList
    bool loadMore();                                          // RecargaList: false when none were left
    void searchAndFill();
    void refreshRows(); // tRefesh
    // The rows reloaded `delayMs` from now; a reload already waiting is replaced, so a burst
    // of changes draws once.
    void refreshSoon(int delayMs);
    void updateRemoveFilterBar(); // addFilter / removeFilter

    // ArticleSel: the article a touch began on, which a release on its row opens.
    void select(const QString &code) { m_selectedArticle = code; }
    // The filters of the header and of the search's answer, each searched and filled anew.
    void filterFavourites();
    void filterHabituals(); // with the indicator, a moment later
    void applySearchResult(const SearchResult &result);

    // Where the rows stand before the scene is drawn anew for a new size: the article on top
    // and how many articles the loaded pages hold. Counted in articles, not rows, since the
    // grid's columns change with the screen's turn.
    struct ScrollPlace
    {
        qsizetype firstArticle = 0;
        qsizetype articlesLoaded = 0;
    };
    // Notes the place (and publishes the table's offset).
    ScrollPlace noteScroll() const;
    // After fillList(): the pages loaded again up to the place's articles, and the row of its
    // first article scrolled to the top.
    void restoreScroll(const ScrollPlace &place);

    CatalogueFilters &filters() { return m_filters; }
    const CatalogueSearch &search() const { return m_search; }
    const CataloguePages &pages() const { return m_pages; }
    CatalogueRowDispatch &rowDispatch() { return m_rows; }
    TableView *table() const { return m_table; }
    bool isSearching() const { return m_searching; }
    ThumbnailCache *thumbnails() const { return m_thumbnails.get(); }
    QString selectedArticle() const { return m_selectedArticle; }
    TimerId refreshTimer() const { return m_refreshTimer; }
    QPointer<FlatButton> removeFilterBar() const { return m_removeFilterBar; }

private:
    AppState &app() const;
    DataState &data() const;
    Engine &engine() const;

    void drawRow(TableRow &row);
    void rowTouched(const RowTouchEvent &event);
    void removeFilters();
    void refilterBusy(std::function<void()> change);
    void alertEmptyResult();
    void fallBack();
    void hideBusy();

    Application &m_app;
    ActivityIndicator &m_indicator;
    const ScreenCallbacks &m_callbacks;
    SceneBusyIndicator &m_busy;
    Hooks m_hooks;
    CatalogueFilters m_filters;
    CatalogueSearch m_search;
    CataloguePages m_pages;
    CatalogueRowDispatch m_rows;
    std::unique_ptr<ThumbnailCache> m_thumbnails;
    QPointer<GroupObject> m_view;
    QPointer<TableView> m_table;
    QPointer<FlatButton> m_removeFilterBar;
    TimerId m_refreshTimer = 0;
    QString m_selectedArticle;
    bool m_searching = false;
    bool m_emptyAlertPending = false;
};
