#include "screens/catalogue/catalogue_scene.h"

#include "app/screen_metrics.h"
#include "data/article_lookups.h"
#include "data/user_stat.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/alerts.h"
#include "engine/platform/directories.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/sale_params.h"
#include "modules/scene_params/search_panel_params.h"
#include "sales/catalogue_row_rules.h"
#include "screens/catalogue/catalogue_grid_cell.h"
#include "screens/catalogue/catalogue_header.h"
#include "screens/catalogue/catalogue_list_row.h"
#include "screens/catalogue/replenishment_row.h"
#include "screens/catalogue/replenishment_steps.h"
#include "startup/application.h"
#include "startup/resume_check.h"
#include "sync/thumbnail_cache.h"
#include "ui/flat_button.h"
#include "ui/screen_context.h"
#include "ui/selection_params.h"
#include "ui/ui_style.h"

namespace {

constexpr double badgeSize = 15;
// Thumbnails arriving together reload the rows once, this long after the last one.
constexpr int thumbnailRefreshMs = 500;
constexpr int saleOverlayMs = 200;

} // namespace

CatalogueScene::CatalogueScene(const ScreenContext &context)
    : ScreenScene(context)
    , m_rows(context.app.state())
    , m_busy(context.busy)
    , m_navigation(context.app.engine(), callbacks(), m_busy)
{
    for (int view = 1; view <= 3; ++view) {
        m_rows.setDrawer(view, std::make_unique<PlainArticleDrawer>(context.app.state(), [this](const QString &code) {
                             return touchArticle(code);
                         }));
    }
}

CatalogueScene::~CatalogueScene() = default;

AppState &CatalogueScene::app() const
{
    return application().state();
}

DataState &CatalogueScene::data() const
{
    return application().data();
}

// --- lifecycle ---

void CatalogueScene::build(const SceneEvent &)
{
    m_thumbnails = std::make_unique<ThumbnailCache>(app().directories, app().settings.url, engine().timers());
    m_steps = std::make_unique<ReplenishmentSteps>(
        callbacks(), application().coupons(),
        ReplenishmentSteps::Hooks{[this] { refreshRows(); }, [this] { addCartButton(); }});
    QObject::connect(m_thumbnails.get(), &ThumbnailCache::thumbnailSaved, m_thumbnails.get(),
                     [this](const QString &) { thumbnailArrived(); });
    setArticleDrawers();
    draw();
}

void CatalogueScene::setArticleDrawers()
{
    const CatalogueRowContext context{
        .app = app(),
        .data = data(),
        .sales = application().sales(),
        .thumbnails = *m_thumbnails,
        .screenWidth = [this] { return engine().stage().screen().width(); },
        .screenHeight = [this] { return engine().stage().screen().height(); },
        .gridColumns = [this] { return m_pages.layout().columns; },
        .touch = [this](const QString &code) { return touchArticle(code); },
        .sell = [this](const Article &article, double price) { sellArticle(article, price); },
        .openPromotions = [this](const QString &code) { openArticlePromotions(code); },
        .toggleDiscountPanel = [this](ButtonObject &button, const QList<CatalogueRowRules::DiscountStep> &steps,
                                      DiscountPanelPlace place) { toggleDiscountPanel(button, steps, place); },
    };
    m_rows.setDrawer(1, std::make_unique<ListArticleDrawer>(context));
    m_rows.setDrawer(2, std::make_unique<GridArticleDrawer>(context));
    ReplenishmentRowActions actions{
        .up = [this](const Article &article, const ReplenishmentValues &values) { m_steps->up(article, values); },
        .down = [this](const Article &article, const ReplenishmentValues &values) { m_steps->down(article, values); },
        .changeUnit = [this](const Article &article, const ReplenishmentValues &values,
                             QPointF corner) { openUnitChooser(article, values, corner); },
        .pending = [this](const QString &article, const QString &unit) { return m_steps->pending(article, unit); },
    };
    m_rows.setDrawer(3, std::make_unique<ReplenishmentArticleDrawer>(context, std::move(actions)));
}

void CatalogueScene::thumbnailArrived()
{
    if (m_refreshTimer != 0)
        callbacks().cancel(m_refreshTimer);
    m_refreshTimer = callbacks().later(thumbnailRefreshMs, [this] {
        m_refreshTimer = 0;
        refreshRows();
    });
}

void CatalogueScene::willShow(const SceneEvent &event)
{
    if (!m_returnedFromSheet)
        m_addProductMode = false;
    // Favourites change on the product sheet and in the cart.
    const bool searched = m_filters.favourites;
    if (searched) {
        searchValues();
        fillList();
    }
    const CatalogueParams params = CatalogueParams::fromParams(event.params);
    const bool refresh = !event.params.isEmpty() && params.refresh;
    if (!event.params.isEmpty() && CatalogueFiltering::applyParams(m_filters, app(), params)) {
        updateRemoveFilterBar();
        searchAndFill();
        m_returnedFromSheet = false;
        m_overlayOpen = false;
        return;
    }
    if (params.tipo == QLatin1String("addproducto"))
        m_addProductMode = true;
    if (searched || ((m_returnedFromSheet || refresh) && !m_search.isStale(data()))) {
        refreshRows();
    } else {
        if (m_search.isStale(data()))
            searchValues();
        fillList();
    }
    m_returnedFromSheet = false;
    m_overlayOpen = false;
    if (m_addProductMode && refresh) {
        m_addProductMode = false;
        engine().scenes().removeHiddenScenes();
        engine().scenes().gotoScene(SceneNames::finPedido, {SceneEffect::Fade, cartFadeMs, {}});
    }
}

void CatalogueScene::shown(const SceneEvent &)
{
    // The screen may have turned while another scene showed.
    const Orientation orientation = engine().stage().orientation();
    if (m_savedOrientation && *m_savedOrientation != orientation)
        rebuildOnResize();
    m_savedOrientation = orientation;
    addCartButton();
    callbacks().later(dataCheckDelayMs, [this] { application().resumeCheck().checkDataUpdate(); });
}

void CatalogueScene::screenResized()
{
    rebuildOnResize();
}

// The timers end right after this, the write of a minus still waiting with them: it is
// written now, as the user saw its quantity.
void CatalogueScene::willHide()
{
    m_navigation.cancel(); // a trip still waiting goes nowhere now, and takes its indicator
    if (m_steps)
        m_steps->flush();
    m_refreshTimer = 0;
    if (m_thumbnails)
        m_thumbnails->forgetInFlight();
    closeDiscountPanel();
    m_savedOrientation = engine().stage().orientation();
}

// A scene may be removed while it is still leaving, before its hide (the home removes the
// hidden scenes as it is made): what waits is written here too.
void CatalogueScene::tearDown()
{
    if (m_steps)
        m_steps->flush();
    m_refreshTimer = 0;
    if (m_thumbnails)
        m_thumbnails->forgetInFlight();
    app().habitualFilter = false;
}

// --- drawing ---

void CatalogueScene::draw()
{
    const QRectF screen = engine().stage().screen();
    auto *background = new RectObject(&view(), screen.size());
    background->setAnchor(0, 0);
    background->setPos(screen.topLeft());
    background->setFillColor(Qt::white);
    drawHeader();
    drawTable();
    updateRemoveFilterBar();
}

void CatalogueScene::drawHeader()
{
    const QRectF safe = engine().stage().safeArea();
    m_header = QRectF(safe.topLeft(), QSizeF(safe.width(), app().barHeight));
    auto *bar = new RectObject(&view(), m_header.size());
    bar->setAnchor(0, 0);
    bar->setPos(m_header.topLeft());
    bar->setFillColor(Qt::white);
    bar->swallowTouches();
    auto *line = new RectObject(&view(), QSizeF(m_header.width(), 1));
    line->setAnchor(0, 0);
    line->setPos(m_header.left(), m_header.bottom());
    line->setFillColor(Qt::black);

    const double size = app().buttonSize;
    ImageObject *back = CatalogueHeader::addIconButton(
        view(), engine(), app().settings.imgBack, size, QPointF(m_header.left() + size, m_header.center().y()), [this] {
            engine().scenes().gotoScene(SceneNames::menu, {SceneEffect::SlideRight, slideMs, {}});
        });
    back->setObjectName(QStringLiteral("back"));

    drawHeaderButtons();
}

void CatalogueScene::drawTable()
{
    const QRectF safe = engine().stage().safeArea();
    ScrollView::Options options;
    options.size = QSizeF(safe.width(), std::max(0.0, safe.height() - app().barHeight - 2));
    options.background = Qt::white;
    auto *table = new TableView(&view(), engine(), options);
    table->setPos(safe.left(), m_header.bottom() + 1);
    table->setRowRenderer([this](TableRow &row) { drawRow(row); });
    table->setRowTouchHandler([this](const RowTouchEvent &event) { rowTouched(event); });
    m_table = table;
    m_pages.setTable(table);
}

void CatalogueScene::drawRow(TableRow &row)
{
    QList<const Article *> articles;
    if (!CataloguePages::isLoadMoreRow(row.params()) && !CataloguePages::isBlankRow(row.params())) {
        const auto [first, end] = m_pages.articleRange(row.index(), m_search.size());
        for (qsizetype position = first; position < end; ++position) {
            if (const Article *article = m_search.articleAt(data(), position))
                articles.append(article);
        }
    }
    m_rows.draw(row, app().settings.tipoCatalogo, articles);
}

// A drag has already cancelled the touch of a row it began on (the table's own rule).
void CatalogueScene::rowTouched(const RowTouchEvent &event)
{
    if (event.phase != RowTouchPhase::Release || !m_table)
        return;
    if (CataloguePages::isLoadMoreRow(m_table->rowOptions(event.index).params)) {
        m_selectedArticle.clear();
        loadMore();
        return;
    }
    if (m_selectedArticle.isEmpty())
        return;
    // The picture goes first, so the sheet's opening effect does not show it twice.
    const QVariant image = !event.row ? QVariant() : event.row->params().value(QStringLiteral("imgArticleIndexInRow"));
    if (event.row && image.isValid()) {
        if (DisplayObject *picture = event.row->children().value(image.toInt()))
            picture->removeSelf();
    }
    gotoSheet();
}

// --- search and rows ---

void CatalogueScene::searchValues(SearchRun run)
{
    m_selectedArticle.clear();
    const CatalogueSearch::Outcome outcome = m_search.run(app(), data(), m_filters);
    m_searching = outcome.searching;
    if (!outcome.typedWords.isEmpty()) {
        UserStat::recordAll(app(), data(), QString(), QStringLiteral("SCH"), outcome.typedWords,
                            application().startup().now());
    }
    if (m_searching && m_search.size() == 0 && run == SearchRun::UserAction)
        alertEmptyResult();
}

void CatalogueScene::fillList()
{
    const QRectF safe = engine().stage().safeArea();
    const bool portrait = engine().stage().orientation() == Orientation::Portrait;
    m_pages.fill(m_search.size(), catalogueRowLayout(app(), safe.width(), portrait), m_filters.isFiltering);
}

void CatalogueScene::loadMore()
{
    m_pages.loadMore(m_search.size(), m_filters.isFiltering);
}

void CatalogueScene::searchAndFill()
{
    searchValues();
    fillList();
}

void CatalogueScene::refreshRows()
{
    closeDiscountPanel();
    if (m_table)
        m_table->reloadData();
}

bool CatalogueScene::touchArticle(const QString &code)
{
    if (m_overlayOpen)
        return true;
    m_selectedArticle = code;
    return false;
}

void CatalogueScene::sellArticle(const Article &article, double price)
{
    const CatalogueSettings &settings = app().settings;
    if (settings.conVariantes && settings.bloquearListVariants
        && ArticleLookups::hasVariantRows(data().dbConn, article.codic_article)) {
        const auto text = [](const char *key) { return Lang::text(QString::fromLatin1(key)); };
        callbacks().ask({text("error_product_not_available"),
                         text("error_product_not_available_description"),
                         {text("action_accept")}});
        return;
    }
    const int line = CatalogueRowRules::articleInCart(data().cartLines, article.codic_article).lastLine;
    m_cartLineIndex = line;
    SaleParams params;
    params.codi = article.codic_article;
    params.preu = price;
    params.bajoPedido = article.BajoPedido.value_or(false);
    params.rowid = line >= 0 ? line + 1 : -1; // the popup counts lines from 1
    engine().scenes().showOverlay(SceneNames::popVenta, {SceneEffect::SlideUp, saleOverlayMs, params.toParams()});
    m_overlayOpen = true;
}

void CatalogueScene::openArticlePromotions(const QString &code)
{
    PopupParams params;
    params.tipo = QStringLiteral("promos");
    params.filtro = code;
    engine().scenes().showOverlay(SceneNames::popup, {SceneEffect::ZoomInOutFade, saleOverlayMs, params.toParams()});
}

// --- the empty result ---

void CatalogueScene::alertEmptyResult()
{
    if (m_emptyAlertPending)
        return;
    m_emptyAlertPending = true;
    const Alert alert{Lang::text(QStringLiteral("nav_catalog_filter")),
                      Lang::text(QStringLiteral("error_no_product_for_filter")),
                      {Lang::text(QStringLiteral("action_accept"))}};
    callbacks().ask(alert, [this](int) {
        m_emptyAlertPending = false;
        fallBack();
    });
}

// Where an empty result leads: back to the habitual products, home, or the whole catalogue.
void CatalogueScene::fallBack()
{
    const bool restricted = app().settings.ocultarAccesoCatalogoEntero || CatalogueFiltering::habitualsMandatory(app());
    if (restricted) {
        if (app().habitualFilter && !data().habitualArticleCodes.isEmpty()) {
            showBusy();
            app().categoryFilter.clear();
            CatalogueFiltering::updateIsFiltering(m_filters, app());
            m_filters.clearFlags();
            m_filters.value.clear();
            app().searchText.clear();
            searchValues(SearchRun::Fallback);
            fillList();
            hideBusy();
            if (m_search.size() > 0)
                return;
        }
        engine().scenes().gotoScene(SceneNames::menu, {SceneEffect::SlideRight, slideMs, {}});
        return;
    }
    showBusy();
    CatalogueFiltering::resetFilters(m_filters, app());
    searchValues(SearchRun::Fallback);
    fillList();
    updateRemoveFilterBar();
    hideBusy();
}

// --- the remove-filter bar ---

void CatalogueScene::updateRemoveFilterBar()
{
    const bool wanted = CatalogueFiltering::wantsRemoveFilterBar(m_filters, app());
    if (wanted && !m_removeFilterBar) {
        const QRectF safe = engine().stage().safeArea();
        auto *bar = new FlatButton(&view(), QSizeF(safe.width(), app().barHeight),
                                   Lang::upper(Lang::text(QStringLiteral("action_remove_filter"))),
                                   UiStyle::text(app(), 10, Qt::white), UiStyle::color(app().settings.colorBarra, 0.9));
        bar->setObjectName(QStringLiteral("delfiltre"));
        bar->setPos(safe.left(), safe.bottom() - app().barHeight);
        bar->setOnRelease([this] { removeFilters(); });
        m_removeFilterBar = bar;
        m_filters.isFiltering = true;
    } else if (!wanted && m_removeFilterBar) {
        m_removeFilterBar->removeSelf();
        m_removeFilterBar = nullptr;
    }
}

void CatalogueScene::removeFilters()
{
    showBusy();
    callbacks().later(busyDelayMs, [this] {
        CatalogueFiltering::resetFilters(m_filters, app());
        updateRemoveFilterBar();
        searchAndFill();
        callbacks().later(busyHideDelayMs, [this] { hideBusy(); });
    });
}

void CatalogueScene::showBusy()
{
    m_busy.show();
}

void CatalogueScene::hideBusy()
{
    busy().setBusyIndicator(false);
}

// --- cart and sign-in ---

void CatalogueScene::addCartButton()
{
    if (m_cartButton)
        m_cartButton->removeSelf();
    if (m_cartBadge)
        m_cartBadge->removeSelf();
    m_cartBadge = nullptr;
    const QPointF centre = CatalogueHeader::slotCentre(app(), m_header, CatalogueHeader::firstSlot(app()));
    const double size = app().buttonSize;
    m_cartButton =
        CatalogueHeader::addIconButton(view(), engine(), app().settings.icCarro, size, centre, [this] { openCart(); });
    m_cartButton->setObjectName(QStringLiteral("carro"));
    if (data().cartLines.isEmpty() || app().user.isEmpty())
        return;
    auto *badge = new GroupObject(&view());
    badge->setObjectName(QStringLiteral("globoCarro"));
    badge->setPos(centre.x() + size / 2, centre.y() - size / 4);
    auto *spot = new ImageObject(
        badge, engine().directories().filePath(Directories::Base::Resource, QStringLiteral("images/orange spot.png")));
    spot->setSize(QSizeF(badgeSize, badgeSize));
    new TextObject(badge, QString::number(data().cartLines.size()), UiStyle::text(app(), 6, Qt::white));
    badge->setHitTestable(true);
    badge->setTouchHandler([this](const TouchEvent &event) {
        if (event.phase == TouchPhase::Ended)
            openCart();
        return true;
    });
    m_cartBadge = badge;
}

void CatalogueScene::openCart()
{
    if (app().user.isEmpty()) {
        showSignIn();
        return;
    }
    app().habitualFilter = false;
    engine().scenes().gotoScene(SceneNames::finPedido, {SceneEffect::SlideLeft, slideMs, {}});
}

void CatalogueScene::showSignIn()
{
    SignInParams params;
    params.amagarSN = true;
    engine().scenes().showOverlay(
        SceneNames::validateUser,
        {SceneEffect::ZoomInOutFade, signInZoomMs, params.toParams(), OverlayModality::Modal});
}

void CatalogueScene::validateUser(const QVariantMap &result)
{
    if (result.value(QStringLiteral("tipo")).toString() != QLatin1String("val"))
        return;
    if (m_search.isStale(data())) {
        searchAndFill();
    } else {
        refreshRows();
    }
    addCartButton();
}

// --- the search panel and bar ---

void CatalogueScene::openSearchPanel()
{
    if (m_overlayOpen) {
        m_overlayOpen = false;
        return;
    }
    m_overlayOpen = true;
    m_awaitingSearchResult = true;
    const QString panel = app().settings.ocultarAccesoCatalogoEntero && app().habitualFilter ? SceneNames::searchMenu2
                                                                                             : SceneNames::searchMenu;
    engine().scenes().showOverlay(panel,
                                  {SceneEffect::SlideRight, panelSlideMs,
                                   SearchPanelParams{QStringLiteral("producte"), {}}.toParams(),
                                   OverlayModality::Modal});
}

void CatalogueScene::resumeSearch(const std::optional<SearchResult> &result)
{
    m_overlayOpen = false;
    if (!m_awaitingSearchResult)
        return;
    m_awaitingSearchResult = false;
    if (result)
        applySearchResult(*result);
}

void CatalogueScene::applySearchResult(const SearchResult &result)
{
    if (result.tipofiltro == QLatin1String("categoria")) {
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
        return;
    }
    updateRemoveFilterBar();
    searchAndFill();
}
