/*
 * Runs the catalogue screen's lifecycle and connects its parts, which don't know each other:
 * header, results, replenishment steps and discount panel meet through the lambdas made here.
 * build() creates what the rows need, then the drawers, then the picture; willShow() decides on
 * each show between a new search, a refill and a mere redraw. Hiding and removal both write
 * pending replenishment changes. The overlay mark is shared with the header and, while open,
 * blocks touches on articles.
 */
#include "screens/catalogue/catalogue_scene.h"

#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "screens/catalogue/catalogue_grid_cell.h"
#include "screens/catalogue/catalogue_list_row.h"
#include "screens/catalogue/replenishment_row.h"
#include "screens/catalogue/replenishment_steps.h"
#include "startup/application.h"
#include "startup/resume_check.h"
#include "sync/thumbnail_cache.h"
#include "ui/screen_context.h"

// The header is given m_busy and m_overlay, so these must stay declared before it in the class.
// The lambdas reach parts that are built later in this list, which works as long as they are not
// called during construction.
CatalogueScene::CatalogueScene(const ScreenContext &context)
    : ScreenScene(context)
    , m_busy(context.busy)
    , m_header(context, callbacks(), m_busy, m_overlay,
               {[this] { m_results.filterFavourites(); }, [this] { m_results.filterHabituals(); }})
    , m_results(context, callbacks(), m_busy,
                {[this] { m_discountPanel.close(); }, [this](const QString &code) { openSheet(code); }})
    , m_discountPanel(context.app.state())
{
    using enum CatalogueViewKind;
    // Gives each view a working drawer from the start; build() replaces them once the thumbnails
    // exist.
    for (const CatalogueViewKind view : {List, Grid, Replenishment}) {
        m_results.rowDispatch().setDrawer(
            view, std::make_unique<PlainArticleDrawer>(context.app.state(), [this](const QString &code) {
                return touchArticle(code);
            }));
    }
}

// Defined here because the header only forward-declares ReplenishmentSteps, and destroying its
// unique_ptr needs the full type.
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
    // Must come before setArticleDrawers(), which dereferences the thumbnails pointer.
    m_results.createThumbnails();
    m_steps = std::make_unique<ReplenishmentSteps>(
        callbacks(), application().coupons(),
        ReplenishmentSteps::Hooks{[this] { m_results.refreshRows(); }, [this] { m_header.drawCart(); }});
    setArticleDrawers();
    draw();
}

// The rows of each view act on the scene's parts: the sale and the promotions open the scene's
// overlays, the scale button the one discount panel, the replenishment buttons its steps.
void CatalogueScene::setArticleDrawers()
{
    // The drawers receive this context once, so sizes and columns are passed as functions: each
    // call reads the present screen and layout, also after a turn.
    const CatalogueRowContext context{
        .app = app(),
        .data = data(),
        .sales = application().sales(),
        .thumbnails = *m_results.thumbnails(),
        .screenWidth = [this] { return engine().stage().screen().width(); },
        .screenHeight = [this] { return engine().stage().screen().height(); },
        .gridColumns = [this] { return m_results.pages().layout().columns; },
        .touch = [this](const QString &code) { return touchArticle(code); },
        .sell = [this](const Article &article, double price) { sellArticle(article, price); },
        .openPromotions = [this](const QString &code) { openArticlePromotions(code); },
        .toggleDiscountPanel =
            [this](ButtonObject &button, const QList<CatalogueRowRules::DiscountStep> &steps,
                   DiscountPanelPlace place) { m_discountPanel.toggle(m_results.table(), button, steps, place); },
    };
    CatalogueRowDispatch &rows = m_results.rowDispatch();
    rows.setDrawer(CatalogueViewKind::List, std::make_unique<ListArticleDrawer>(context));
    rows.setDrawer(CatalogueViewKind::Grid, std::make_unique<GridArticleDrawer>(context));
    ReplenishmentRowActions actions{
        .up = [this](const Article &article, const ReplenishmentValues &values) { m_steps->up(article, values); },
        .down = [this](const Article &article, const ReplenishmentValues &values) { m_steps->down(article, values); },
        .changeUnit = [this](const Article &article, const ReplenishmentValues &values,
                             QPointF corner) { openUnitChooser(article, values, corner); },
        .pending = [this](const QString &article, const QString &unit) { return m_steps->pending(article, unit); },
    };
    rows.setDrawer(CatalogueViewKind::Replenishment,
                   std::make_unique<ReplenishmentArticleDrawer>(context, std::move(actions)));
}

void CatalogueScene::willShow(const SceneEvent &event)
{
    // The add-products visit survives a trip to the product sheet; with another kind of return it
    // ends here.
    if (!m_returnedFromSheet)
        m_addProductMode = false;
    // Favourites change on the product sheet and in the cart.
    const bool searched = m_results.filters().favourites;
    if (searched) {
        m_results.searchValues();
        m_results.fillList();
    }
    const CatalogueParams params = CatalogueParams::fromParams(event.params);
    const bool refresh = !event.params.isEmpty() && params.refresh;
    // Params that change the filters need a complete new search, and nothing below applies to
    // them, so the method ends here.
    if (!event.params.isEmpty() && CatalogueFiltering::applyParams(m_results.filters(), app(), params)) {
        m_results.updateRemoveFilterBar();
        m_results.searchAndFill();
        m_returnedFromSheet = false;
        m_overlay.clear();
        return;
    }
    if (params.tipo == QLatin1String("addproducto"))
        m_addProductMode = true;
    // With results still current, coming back from the sheet or a refresh request just redraws the
    // rows. Otherwise the list is filled again, after a new search if the results are stale.
    if (searched || ((m_returnedFromSheet || refresh) && !m_results.search().isStale(data()))) {
        m_results.refreshRows();
    } else {
        if (m_results.search().isStale(data()))
            m_results.searchValues();
        m_results.fillList();
    }
    m_returnedFromSheet = false;
    m_overlay.clear();
    // In an add-products visit a refresh leads on to the cart. The mode is cleared first, so the
    // next show doesn't jump there again.
    if (m_addProductMode && refresh) {
        m_addProductMode = false;
        engine().scenes().removeHiddenScenes();
        engine().scenes().gotoScene(SceneNames::cart, {SceneEffect::Fade, cartFadeMs, {}});
    }
}

void CatalogueScene::shown(const SceneEvent &)
{
    // The screen may have turned while another scene showed.
    const Orientation orientation = engine().stage().orientation();
    // Nothing is saved before the first show, so that one doesn't rebuild what build() has just
    // drawn.
    if (m_savedOrientation && *m_savedOrientation != orientation)
        rebuildOnResize();
    m_savedOrientation = orientation;
    m_header.drawCart();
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
    m_header.cancelTrips(); // a trip still waiting goes nowhere now, and takes its indicator
    if (m_steps)
        m_steps->flush();
    m_results.leave();
    m_discountPanel.close();
    // Kept for shown(), which compares it with the orientation found on return.
    m_savedOrientation = engine().stage().orientation();
}

// A scene may be removed while it is still leaving, before its hide (the home removes the
// hidden scenes as it is made): what waits is written here too.
void CatalogueScene::tearDown()
{
    // After a normal hide this is a second flush. The pointer is tested because the steps exist
    // only from build() on.
    if (m_steps)
        m_steps->flush();
    m_results.leave();
    // This filter lives in the application's state, which outlasts the scene; left set, it would
    // carry over to the next catalogue.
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
    m_header.draw(view());
    // Comes after the header, whose rectangle it needs to place the results.
    m_results.draw(view(), m_header.rect());
}

// The whole scene drawn anew for the new size, in every view with the pages that were loaded
// and the article that was on top.
void CatalogueScene::rebuildOnResize()
{
    // Noted before the children are removed, and restored last, once the list has been filled
    // again.
    const CatalogueResults::ScrollPlace place = m_results.noteScroll();
    m_savedOrientation = engine().stage().orientation();
    // The measures and the origin must fit the new screen before draw() uses them.
    adaptMeasures(app());
    setCoordinatesOrigin(app(), application().shell().screen());
    for (DisplayObject *child : view().children())
        child->removeSelf();
    draw();
    m_header.drawCart();
    m_results.searchValues(SearchRun::Fallback);
    m_results.fillList();
    m_results.restoreScroll(place);
}

// --- the articles' touches ---

bool CatalogueScene::touchArticle(const QString &code)
{
    // With an overlay open the touch is swallowed and the selection stays as it was. Otherwise the
    // article is selected and false lets the row handle the touch as well.
    if (m_overlay.isOpen())
        return true;
    m_results.select(code);
    return false;
}

// --- sign-in and search ---

void CatalogueScene::validateUser(const QVariantMap &result)
{
    // Results of another kind change nothing.
    if (result.value(QStringLiteral("tipo")).toString() != QLatin1String("val"))
        return;
    if (m_results.search().isStale(data())) {
        m_results.searchAndFill();
    } else {
        // The rows are redrawn even with current results, as the status text, for one, is drawn
        // only for a signed-in user.
        m_results.refreshRows();
    }
    m_header.drawCart();
}

void CatalogueScene::resumeSearch(const std::optional<SearchResult> &result)
{
    // Cleared before the answer is looked at, so articles can be touched again even when it is
    // dropped or empty.
    m_overlay.clear();
    // The header decides whether an answer is still expected; if not, it is ignored.
    if (!m_header.takeSearchAnswer())
        return;
    // An empty result leaves the filters and the list as they are.
    if (result)
        m_results.applySearchResult(*result);
}
