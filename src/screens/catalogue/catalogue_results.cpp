/*
 * Searches with the current filters and shows what is left as table rows. A change of filter goes
 * through searchValues(), which replaces the result, and then fillList(), which rebuilds the rows;
 * the table then calls drawRow(), which looks its articles up by position in that result. A search
 * without a fill would therefore leave rows that no longer match. Delayed work and the alert run
 * through the scene's callbacks, and the filters are shared between m_filters and the application
 * state. draw() makes the table but adds no rows, so a fill has to follow it.
 */
#include "screens/catalogue/catalogue_results.h"

#include "data/user_stat.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/platform/alerts.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/search_result.h"
#include "screens/catalogue/catalogue_view_kind.h"
#include "startup/application.h"
#include "sync/thumbnail_cache.h"
#include "ui/activity_indicator.h"
#include "ui/flat_button.h"
#include "ui/grid_scroll.h"
#include "ui/screen_callbacks.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int fallbackSlideMs = 150;

} // namespace

// The callbacks and the busy indicator are kept by reference and must outlive this object.
CatalogueResults::CatalogueResults(const ScreenContext &context, const ScreenCallbacks &callbacks,
                                   SceneBusyIndicator &busy, Hooks hooks)
    : m_app(context.app)
    , m_indicator(context.busy)
    , m_callbacks(callbacks)
    , m_busy(busy)
    , m_hooks(std::move(hooks))
    , m_rows(context.app.state())
{
}

// Defined here because the header only declares ThumbnailCache, and unique_ptr needs the whole
// type to delete it.
CatalogueResults::~CatalogueResults() = default;

AppState &CatalogueResults::app() const
{
    return m_app.state();
}

DataState &CatalogueResults::data() const
{
    return m_app.data();
}

Engine &CatalogueResults::engine() const
{
    return m_app.engine();
}

void CatalogueResults::createThumbnails()
{
    m_thumbnails = std::make_unique<ThumbnailCache>(app().directories, app().settings.url, engine().timers());
    // The cache is also the connection's context, so the connection ends with it. The lambda's
    // `this` stays valid as long, since this object owns the cache.
    QObject::connect(m_thumbnails.get(), &ThumbnailCache::thumbnailSaved, m_thumbnails.get(),
                     [this](const QString &) { refreshSoon(thumbnailRefreshMs); });
}

void CatalogueResults::leave()
{
    // Forgotten, not cancelled: the scene drops its own timers, and a stale id must not reach
    // cancel() in a later refreshSoon().
    m_refreshTimer = 0;
    if (m_thumbnails)
        m_thumbnails->forgetInFlight();
}

// --- drawing ---

void CatalogueResults::draw(GroupObject &view, const QRectF &header)
{
    m_view = &view;
    // Drawn on a view emptied of the old table and bar.
    m_removeFilterBar = nullptr;
    const QRectF safe = engine().stage().safeArea();
    ScrollView::Options options;
    // Held at 0, so a safe area lower than the bar gives no negative height.
    options.size = QSizeF(safe.width(), std::max(0.0, safe.height() - app().barHeight - 2));
    options.background = Qt::white;
    auto *table = new TableView(&view, engine(), options);
    table->setPos(safe.left(), header.bottom() + 1);
    table->setRowRenderer([this](TableRow &row) { drawRow(row); });
    table->setRowTouchHandler([this](const RowTouchEvent &event) { rowTouched(event); });
    m_table = table;
    m_pages.setTable(table);
    updateRemoveFilterBar();
}

void CatalogueResults::drawRow(TableRow &row)
{
    QList<const Article *> articles;
    if (!CataloguePages::isLoadMoreRow(row.params()) && !CataloguePages::isBlankRow(row.params())) {
        const auto [first, end] = m_pages.articleRange(row.index(), m_search.size());
        for (qsizetype position = first; position < end; ++position) {
            // A position without an article is skipped, so the drawer may get fewer articles than
            // the row has columns. Load-more and blank rows pass an empty list.
            if (const Article *article = m_search.articleAt(data(), position))
                articles.append(article);
        }
    }
    m_rows.draw(row, CatalogueViews::current(app()), articles);
}

// A drag has already cancelled the touch of a row it began on (the table's own rule).
void CatalogueResults::rowTouched(const RowTouchEvent &event)
{
    if (event.phase != RowTouchPhase::Release || !m_table)
        return;
    if (CataloguePages::isLoadMoreRow(m_table->rowOptions(event.index).params)) {
        // An article noted by an earlier touch must not open on a later release.
        m_selectedArticle.clear();
        loadMore();
        return;
    }
    // Filled by select() when a touch begins on an article; empty means this release opens
    // nothing.
    if (m_selectedArticle.isEmpty())
        return;
    // The picture goes first, so the sheet's opening effect does not show it twice.
    const QVariant image = !event.row ? QVariant() : event.row->params().value(QStringLiteral("imgArticleIndexInRow"));
    // The row's params hold the picture's index among the row's children. An index out of range
    // yields null, and nothing is removed.
    if (event.row && image.isValid()) {
        if (DisplayObject *picture = event.row->children().value(image.toInt()))
            picture->removeSelf();
    }
    // Taken and cleared in one step before the hook runs, so another release cannot open the same
    // sheet again.
    const QString code = std::exchange(m_selectedArticle, QString());
    if (m_hooks.openSheet)
        m_hooks.openSheet(code);
}

void CatalogueResults::refreshRows()
{
    if (m_hooks.beforeReload)
        m_hooks.beforeReload();
    if (m_table)
        m_table->reloadData();
}

void CatalogueResults::refreshSoon(int delayMs)
{
    // A waiting reload is pushed back, not added to: thumbnails saved at 0, 300 and 600 ms give
    // one reload at 1100 ms.
    if (m_refreshTimer != 0)
        m_callbacks.cancel(m_refreshTimer);
    m_refreshTimer = m_callbacks.later(delayMs, [this] {
        // Cleared first, so a refreshSoon() called during the reload does not cancel a timer that
        // has already fired.
        m_refreshTimer = 0;
        refreshRows();
    });
}

CatalogueResults::ScrollPlace CatalogueResults::noteScroll() const
{
    if (!m_table)
        return {};
    const CatalogueRowLayout &layout = m_pages.layout();
    const qsizetype count = m_search.size();
    ScrollPlace place;
    // Held to the count because the last grid row may be part-filled: 3 rows of 3 columns with 7
    // articles count as 7.
    place.articlesLoaded = std::min(count, qsizetype(m_pages.articleRows()) * layout.columns);
    // Every article row is as tall as the next, and the load-more and blank rows come after
    // them all; the row nearest the top counts as the one on top.
    const double offset = std::abs(m_table->contentOffset().y());
    if (layout.rowHeight > 0 && m_pages.articleRows() > 0) {
        // With rows 60 high, an offset of 100 rounds to row 2, which in 3 columns starts at
        // article 6. An offset down among the trailing rows counts as the last article row.
        const int firstRow = std::min(m_pages.articleRows() - 1, int(std::lround(offset / layout.rowHeight)));
        place.firstArticle = std::min(count, qsizetype(firstRow) * layout.columns);
    }
    // Published with its sign, unlike the absolute value used above.
    app().tableViewPosition = m_table->contentOffset().y();
    return place;
}

void CatalogueResults::restoreScroll(const ScrollPlace &place)
{
    if (!m_table)
        return;
    // The result may have become shorter since the place was noted.
    const qsizetype wanted = std::min(place.articlesLoaded, m_search.size());
    // Stops when enough articles are loaded or when loadMore() finds none left.
    while (qsizetype(m_pages.articleRows()) * m_pages.layout().columns < wanted && loadMore()) { }
    // The row follows the present columns: article 6, on row 2 in 3 columns, is on row 3 in 2
    // columns.
    const int firstRow = int(place.firstArticle / m_pages.layout().columns);
    TableViewRows rows(*m_table);
    GridScroll::scrollToRow(rows, app(), firstRow + 1, 1);
}

// --- search and rows ---

void CatalogueResults::searchValues(SearchRun run)
{
    // The noted article belongs to the old result.
    m_selectedArticle.clear();
    const CatalogueSearch::Outcome outcome = m_search.run(app(), data(), m_filters);
    m_searching = outcome.searching;
    if (!outcome.typedWords.isEmpty()) {
        UserStat::recordAll(app(), data(), QString(), QStringLiteral("SCH"), outcome.typedWords, m_app.startup().now());
    }
    // An empty catalogue with no search running raises no alert.
    if (m_searching && m_search.size() == 0 && run == SearchRun::UserAction)
        alertEmptyResult();
}

void CatalogueResults::fillList()
{
    const QRectF safe = engine().stage().safeArea();
    const bool portrait = engine().stage().orientation() == Orientation::Portrait;
    // The layout is worked out anew at each fill, so a changed view or a turned screen takes
    // effect here.
    m_pages.fill(m_search.size(), catalogueRowLayout(app(), safe.width(), portrait), m_filters.isFiltering);
}

bool CatalogueResults::loadMore()
{
    return m_pages.loadMore(m_search.size(), m_filters.isFiltering);
}

void CatalogueResults::searchAndFill()
{
    searchValues();
    fillList();
}

// --- the filters ---

void CatalogueResults::filterFavourites()
{
    // Favourites replace the other filters instead of narrowing them.
    CatalogueFiltering::resetFilters(m_filters, app());
    m_filters.favourites = true;
    // Comes before the fill: making the bar sets isFiltering, which fillList() reads to add the
    // blank row.
    updateRemoveFilterBar();
    searchAndFill();
}

void CatalogueResults::filterHabituals()
{
    // The filters change inside the delayed call, so until then they still match the rows on show.
    refilterBusy([this] {
        CatalogueFiltering::resetFilters(m_filters, app());
        app().habitualFilter = true;
    });
}

void CatalogueResults::removeFilters()
{
    refilterBusy([this] { CatalogueFiltering::resetFilters(m_filters, app()); });
}

// The indicator shows before the search, which may take a while on a long catalogue.
void CatalogueResults::refilterBusy(std::function<void()> change)
{
    m_busy.show();
    m_callbacks.later(busyDelayMs, [this, change = std::move(change)] {
        change();
        updateRemoveFilterBar();
        searchAndFill();
        // Counted from the end of the fill, so the indicator goes at least 300 ms after it was
        // shown.
        m_callbacks.later(busyHideDelayMs, [this] { hideBusy(); });
    });
}

void CatalogueResults::applySearchResult(const SearchResult &result)
{
    if (result.tipofiltro == QLatin1String("categoria")) {
        // This answer does not use `valor`: the category and text are already in the application
        // state, and are copied so they survive the reset.
        const QString category = app().categoryFilter;
        const QString text = app().searchText;
        CatalogueFiltering::resetFilters(m_filters, app());
        app().categoryFilter = category;
        app().searchText = text;
    } else if (result.tipofiltro == QLatin1String("buscar")) {
        CatalogueFiltering::resetFilters(m_filters, app());
        app().searchText = result.valor.value_or(QString());
    } else if (result.tipofiltro == QLatin1String("marca")) {
        CatalogueFiltering::resetFilters(m_filters, app());
        m_filters.brand = true;
        m_filters.value = result.valor.value_or(QString());
    } else {
        // Any other kind of answer leaves filters, bar and rows as they are.
        return;
    }
    updateRemoveFilterBar();
    searchAndFill();
}

void CatalogueResults::hideBusy()
{
    m_indicator.setBusyIndicator(false);
}

// --- the remove-filter bar ---

void CatalogueResults::updateRemoveFilterBar()
{
    const bool wanted = CatalogueFiltering::wantsRemoveFilterBar(m_filters, app());
    // Does nothing when the bar already stands as wanted, so it may be called after any change.
    // Before draw() there is no view, and no bar is made.
    if (wanted && !m_removeFilterBar && m_view) {
        const QRectF safe = engine().stage().safeArea();
        auto *bar = new FlatButton(m_view, QSizeF(safe.width(), app().barHeight),
                                   Lang::upper(Lang::text(QStringLiteral("action_remove_filter"))),
                                   UiStyle::text(app(), 10, Qt::white), UiStyle::color(app().settings.colorBarra, 0.9));
        bar->setObjectName(QStringLiteral("delfiltre"));
        bar->setPos(safe.left(), safe.bottom() - app().barHeight);
        // removeFilters() works after a delay, so the bar is not removed while its own release is
        // still being handled.
        bar->setOnRelease([this] { removeFilters(); });
        m_removeFilterBar = bar;
        m_filters.isFiltering = true;
    } else if (!wanted && m_removeFilterBar) {
        m_removeFilterBar->removeSelf();
        m_removeFilterBar = nullptr;
    }
}

// --- the empty result ---

void CatalogueResults::alertEmptyResult()
{
    // One alert at a time: further empty searches before the answer add none.
    if (m_emptyAlertPending)
        return;
    m_emptyAlertPending = true;
    const Alert alert{Lang::text(QStringLiteral("nav_catalog_filter")),
                      Lang::text(QStringLiteral("error_no_product_for_filter")),
                      {Lang::text(QStringLiteral("action_accept"))}};
    m_callbacks.ask(alert, [this](int) {
        // Cleared before falling back, so a later search can raise the alert again.
        m_emptyAlertPending = false;
        fallBack();
    });
}

// Where an empty result leads: back to the habitual products, home, or the whole catalogue.
void CatalogueResults::fallBack()
{
    // When the whole catalogue is closed to this user, the ways out are the habitual products or
    // home.
    const bool restricted = app().settings.ocultarAccesoCatalogoEntero || CatalogueFiltering::habitualsMandatory(app());
    if (restricted) {
        // The habitual filter stays on while category, text and the other flags are dropped. This
        // is tried only when there are habitual products to show.
        if (app().habitualFilter && !data().habitualArticleCodes.isEmpty()) {
            m_busy.show();
            app().categoryFilter.clear();
            CatalogueFiltering::updateIsFiltering(m_filters, app());
            m_filters.clearFlags();
            m_filters.value.clear();
            app().searchText.clear();
            // Run as a fallback, so a second empty result raises no alert and goes on to home
            // below.
            searchValues(SearchRun::Fallback);
            fillList();
            hideBusy();
            if (m_search.size() > 0)
                return;
        }
        // Reached when the habitual filter is off, when there are no habitual products, or when
        // they too left nothing.
        engine().scenes().gotoScene(SceneNames::home, {SceneEffect::SlideRight, fallbackSlideMs, {}});
        return;
    }
    m_busy.show();
    // With the whole catalogue open, all filters go and everything is listed again.
    CatalogueFiltering::resetFilters(m_filters, app());
    searchValues(SearchRun::Fallback);
    fillList();
    updateRemoveFilterBar();
    hideBusy();
}
