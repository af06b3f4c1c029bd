/*
 * Runs the promotion selector from entry to leaving: it takes the line and the step from the
 * parameters, brings the working rows in line with the cart, searches the candidates and fills the
 * table. On each show the frame is drawn first and the rows are filled after it, because filling
 * needs the table. The candidates and the progress are shared with the code that draws and touches
 * the rows, and flags decide whether a hide clears them and whether the next show searches again.
 */
#include "screens/coupons/promo_selector_scene.h"

#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/display/text_object.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/promo_selector_params.h"
#include "modules/shell.h"
#include "sales/promotion_working_rows.h"
#include "screens/coupons/selector_frame.h"
#include "screens/coupons/thumbnail_refresh.h"
#include "startup/application.h"
#include "sync/thumbnail_cache.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

namespace {

CandidatePages::Layout pagesLayout(const AppState &app)
{
    CandidatePages::Layout layout;
    layout.infoColour = QColor(0, 0, 0, 51); // black at 20 %
    layout.loadMoreColour = UiStyle::color(app.settings.colorBarra, 0.5);
    return layout;
}

} // namespace

PromoSelectorScene::PromoSelectorScene(const ScreenContext &context)
    : ScreenScene(context)
    , m_busy(context.busy)
    , m_pages(CandidatePages::LaterPages::WholeUpToLimit, pagesLayout(context.app.state()))
{
}

// Defaulted here, where the included headers make the thumbnail cache and its refresh timer
// complete types, as deleting them through their unique_ptr requires.
PromoSelectorScene::~PromoSelectorScene() = default;

QString PromoSelectorScene::lineType() const
{
    return PromotionCandidates::lineType(m_step);
}

bool PromoSelectorScene::takeParams(const QVariantMap &params)
{
    // Parameters that do not parse leave the key, the step and the refresh flag as they were, so a
    // return without parameters stays on the same line and step.
    const std::optional<PromoSelectorParams> entry = PromoSelectorParams::fromParams(params);
    if (!entry)
        return false;
    m_key = {entry->valor, entry->valor_lin};
    // 1 means gifts; any other value opens the products step.
    m_step = entry->tipoSeleccion == 1 ? PromotionCandidates::Step::Gifts : PromotionCandidates::Step::Products;
    m_refresh = entry->refresh.value_or(false);
    return true;
}

void PromoSelectorScene::build(const SceneEvent &event)
{
    Application &app = application();
    takeParams(event.params);
    m_thumbnails =
        std::make_unique<ThumbnailCache>(engine().directories(), app.state().settings.url, engine().timers());
    m_refreshTimer = std::make_unique<ThumbnailRefresh>(
        callbacks(), ThumbnailRefresh::FirstTick::ComparesWithPreviousTick,
        [this] { return m_table ? m_table->contentOffset().y() : 0.0; }, [this] { redraw(); });
    m_refreshTimer->follow(*m_thumbnails,
                           [this] { return hasView() && engine().scenes().currentSceneName() == name(); });
}

void PromoSelectorScene::willShow(const SceneEvent &event)
{
    // Both flags start from their defaults on each show: m_refresh is set again only by parameters
    // that parse, and m_resetOnHide is switched off only for the product sheet.
    m_resetOnHide = true;
    m_refresh = false;
    // takeParams stands first so that a step switch still takes its new step. The rest is for a
    // real entry only: during a switch, beginLine would remove the products just chosen for a line
    // not yet in the cart.
    if (takeParams(event.params) && !m_switchingStep) {
        m_enteredFrom = engine().scenes().previousSceneName();
        m_backFromSheet = false;
        beginLine();
    }
    AppState &state = application().state();
    // Kind and title are looked up by m_key, so they have to wait until the parameters are taken.
    m_kind = PromotionCandidates::multipleKind(application().sales(), m_key);
    m_title = PromotionCandidates::title(application().sales(), m_key);
    m_pages.setLayout(pagesLayout(state));
    // The busy sign stays until fillFirstPage or refuseOpening ends it, so each path from here has
    // to reach one of the two.
    m_busy.show();
    drawScene();
    // Back from the sheet the candidates are still held, so the rows are only filled again; a new
    // search would replace them.
    if (m_backFromSheet || m_refresh)
        fillFirstPage();
    else
        searchAndFill();
    m_backFromSheet = false;
}

// A line entered from another scene: an edit when the cart holds it, else a fresh choice.
void PromoSelectorScene::beginLine()
{
    SalesContext &sales = application().sales();
    m_editing = PromotionWorkingRows::cartHoldsLine(sales, m_key);
    // An edit starts from what the cart holds. Otherwise rows left from an earlier, unfinished
    // choice are removed, so that it begins empty.
    if (m_editing)
        PromotionWorkingRows::agreeWithCart(sales, m_key);
    else
        PromotionWorkingRows::remove(sales, m_key);
}

void PromoSelectorScene::shown(const SceneEvent &)
{
    // The orientation noted at the last hide is compared with the present one, so a turn made
    // while another scene was in front still lays the list out again. Before the first hide there
    // is nothing to compare.
    if (m_orientationAtHide && *m_orientationAtHide != engine().stage().orientation())
        screenResized();
}

void PromoSelectorScene::willHide()
{
    if (m_thumbnails)
        m_thumbnails->forgetInFlight();
    if (m_refreshTimer)
        m_refreshTimer->stop();
    // Skipped when the product sheet covers the scene, because the way back needs the candidates.
    if (m_resetOnHide)
        resetValues();
    m_orientationAtHide = engine().stage().orientation();
}

void PromoSelectorScene::tearDown()
{
    if (m_refreshTimer)
        m_refreshTimer->stop();
    // Leaving an edit without finishing brings the choice back to what the cart holds.
    if (m_editing)
        PromotionWorkingRows::agreeWithCart(application().sales(), m_key);
}

// ResetValues; the multiplier stays, so the products step's applies to the gifts.
void PromoSelectorScene::resetValues()
{
    m_progress.target = 0;
    m_progress.shownTarget = 0;
    m_progress.met = false;
    m_sum = 0;
    m_progressEvaluated = false;
    // With the list empty, a search has to run before the table can be filled again.
    m_candidates.clear();
    m_freeRows = 0;
}

// Lays out and fills again from the candidates already held, without a search, so the choice
// survives a turn of the screen.
void PromoSelectorScene::screenResized()
{
    SelectorFrame::adaptToResize(application(), m_table);
    drawScene();
    fillFirstPage();
}

void PromoSelectorScene::drawScene()
{
    const AppState &app = application().state();
    const QRectF safe = engine().stage().safeArea();
    // The list ends above the progress bar, so the bar never hides the last row's buttons.
    const double listHeight = safe.height() - 2 * app.barHeight - 1;
    m_table = SelectorFrame::drawList(*this, app, safe, listHeight,
                                      {[this](TableRow &row) { renderInfo(row); },
                                       [this](TableRow &row) { renderLoadMore(row); },
                                       [this](TableRow &row, int candidate) { renderCandidate(row, candidate); }},
                                      [this](const RowTouchEvent &event) { onRowTouch(event); });
    m_progressParts.clear();
    drawHeader(safe);
    m_progressRect = SelectorFrame::progressRect(app, safe);
}

void PromoSelectorScene::drawHeader(QRectF safe)
{
    const AppState &app = application().state();
    TextObject::Style stepStyle = UiStyle::text(app, 12);
    stepStyle.bold = true;
    const SelectorFrame::Header header{m_title, UiStyle::text(app, 9), m_step == PromotionCandidates::Step::Products,
                                       m_editing, stepStyle};
    m_backRect = SelectorFrame::drawHeader(*this, app, safe, header, [this] { goBack(); });
}

void PromoSelectorScene::searchAndFill()
{
    // A press noted on the old list must not open a sheet once the list has been replaced.
    m_touchedArticle.clear();
    const PromotionCandidates::Search found = PromotionCandidates::search(application().sales(), m_key, m_step);
    m_candidates = found.candidates;
    m_freeRows = found.freeRows;
    // Tested before filling, so an empty result leads to the refusal and never to a table without
    // candidates.
    if (m_candidates.isEmpty()) {
        refuseOpening();
        return;
    }
    fillFirstPage();
}

// SearchValors found nothing to choose: the line cannot be taken up; nothing was written.
void PromoSelectorScene::refuseOpening()
{
    // The busy sign is ended here because fillFirstPage is not reached on this path. The scene is
    // left only once the question has been answered.
    m_busy.handle(false);
    callbacks().ask(
        {m_title, Lang::text(QStringLiteral("promotion_not_available")), {Lang::text(QStringLiteral("common_agree"))}},
        [this](int) { leaveToEntry(); });
}

void PromoSelectorScene::fillFirstPage()
{
    if (!m_table)
        return;
    // The rows may be drawn as they are inserted: the new list evaluates the progress again.
    m_progressEvaluated = false;
    m_pages.fillFirst(*m_table, int(m_candidates.size()));
    m_busy.handle(false);
    // The scroll position is set last, since it can only apply once the rows are in the table.
    m_table->scrollTo(QPointF(0, application().state().tableViewPosition));
}

// The list's Redraw: every row in sight is drawn again, and the progress evaluated once more.
void PromoSelectorScene::redraw()
{
    if (!m_table)
        return;
    m_progressEvaluated = false;
    m_table->reloadData();
}

int PromoSelectorScene::rowOfCandidate(int candidate) const
{
    // -1 stands for no table; callers have to test for it before using the row.
    return m_table ? CandidatePages::rowOfCandidate(*m_table, candidate) : -1;
}

void PromoSelectorScene::leaveTo(const QString &scene)
{
    SelectorFrame::leave(*this, scene, {});
}

void PromoSelectorScene::leaveToEntry()
{
    // An unknown entry scene, or this scene itself, would give no way out, so home is used
    // instead.
    const bool known = !m_enteredFrom.isEmpty() && m_enteredFrom != name();
    leaveTo(known ? m_enteredFrom : SceneNames::home);
}
