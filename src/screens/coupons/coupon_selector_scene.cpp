/*
 * Runs the selector from opening to closing: it takes the coupon and step from the parameters,
 * draws the frame, searches the candidates after a short wait and fills the list. The chosen
 * quantities live in the working rows, not in the scene, which keeps only the candidates, the
 * target and the progress. That is why a result from a popup or a sign-in needs no more than a
 * reload, while a new step or search result starts again from the target. Without a coupon, build
 * stops early and shown passes on to the coupon list, so later calls have to allow for members
 * that were never made.
 */
#include "screens/coupons/coupon_selector_scene.h"

#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/coupon_selector_params.h"
#include "modules/shell.h"
#include "sales/coupon_records.h"
#include "sales/coupon_working_rows.h"
#include "screens/coupons/selector_frame.h"
#include "screens/coupons/thumbnail_refresh.h"
#include "startup/application.h"
#include "sync/thumbnail_cache.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

namespace {

// The candidate height has to be articleRowHeight, since onRowTouch measures a press on the
// thumbnail against that constant.
CandidatePages::Layout pagesLayout(const AppState &app)
{
    CandidatePages::Layout layout;
    layout.candidateHeight = CouponSelectorScene::articleRowHeight;
    layout.infoColour = QColor(230, 230, 230);
    layout.loadMoreColour = UiStyle::color(app.settings.colorBarra, 0.5);
    return layout;
}

} // namespace

// Off the back history until it knows it has a coupon to choose for: without one it hands over
// to the list at once.
CouponSelectorScene::CouponSelectorScene(const ScreenContext &context)
    : ScreenScene(context, History::Skip)
    , m_busy(context.busy)
    , m_pages(CandidatePages::LaterPages::WholeBelowLimit, pagesLayout(context.app.state()))
{
}

CouponSelectorScene::~CouponSelectorScene() = default;

// The kind under which the working rows of the current step are read. It follows m_step, so the
// same article can show one quantity as an objective and another as a gift.
QString CouponSelectorScene::kind() const
{
    return m_step == CouponCandidates::Step::Objective ? CouponWorkingRows::objectiveKind : CouponWorkingRows::giftKind;
}

void CouponSelectorScene::build(const SceneEvent &event)
{
    Application &app = application();
    const CouponSelectorParams params = CouponSelectorParams::fromParams(event.params);
    m_coupon = params.cuponItem.value<CouponPtr>();
    if (!m_coupon)
        return;
    // A missing tipoSeleccion compares unequal to gifts and so opens the objective step.
    m_step = params.tipoSeleccion == CouponSelectorParams::gifts ? CouponCandidates::Step::Gifts
                                                                 : CouponCandidates::Step::Objective;
    // Editing means that working rows for this coupon already exist. It has to be settled before
    // the removal below, and tearDown uses it to decide whether the choice is brought back in line
    // with the cart.
    m_editing = !m_coupon->Codigo.isEmpty() && CouponWorkingRows::hasAnyRow(app.sales(), m_coupon->Codigo);
    if (!m_editing)
        CouponWorkingRows::remove(app.sales(), m_coupon->Codigo);
    m_thumbnails =
        std::make_unique<ThumbnailCache>(engine().directories(), app.state().settings.url, engine().timers());
    // The callbacks test m_table because the table is replaced on each drawing and may be gone
    // when the timer fires. Without one the scroll position counts as 0.
    m_refreshTimer = std::make_unique<ThumbnailRefresh>(
        callbacks(), ThumbnailRefresh::FirstTick::ComparesWithRestart,
        [this] { return m_table ? m_table->contentOffset().y() : 0.0; }, [this] { reloadTable(); });
    // Lets thumbnails refresh the list only while this scene is the current one and has a view and
    // a table, so pictures that arrive late do not redraw a hidden list.
    m_refreshTimer->follow(*m_thumbnails,
                           [this] { return hasView() && m_table && engine().scenes().currentSceneName() == name(); });
}

// The search waits for the indicator to be seen. Its timer is started here, not once shown: a
// step's re-opening hides the scene before it shows again, so only this showing's wait is kept.
void CouponSelectorScene::willShow(const SceneEvent &event)
{
    if (!m_coupon)
        return;
    m_keepState = false;
    // Only a given step overrides m_step here; a showing without one keeps the step it had.
    if (const std::optional<int> step = CouponSelectorParams::fromParams(event.params).tipoSeleccion) {
        m_step =
            *step == CouponSelectorParams::gifts ? CouponCandidates::Step::Gifts : CouponCandidates::Step::Objective;
    }
    m_busy.show();
    drawScene();
    // The table may have gone by the time the wait ends. The indicator must then be ended here,
    // because otherwise searchAndFill does it, through fillFirstPage or refuseOpening.
    callbacks().later(searchDelayMs, [this] {
        if (m_table)
            searchAndFill();
        else
            m_busy.handle(false);
    });
    // A flag left over from an earlier showing would keep reloadTable from reloading the rows.
    m_popupOpen = false;
}

void CouponSelectorScene::shown(const SceneEvent &)
{
    if (!m_coupon) {
        leaveTo(SceneNames::couponList, {});
        return;
    }
    // Entered in the history only now that a coupon is certain. refuseOpening relies on this entry
    // when it pops the history.
    application().shell().history().pushScene(name());
    // Catches a turn of the device while the scene was hidden. On the first showing no orientation
    // is stored yet, so nothing is drawn twice.
    if (m_orientationAtHide && *m_orientationAtHide != engine().stage().orientation())
        screenResized();
    m_orientationAtHide = engine().stage().orientation();
}

// A search still waiting ends with the scene's timers, and so does its indicator.
void CouponSelectorScene::willHide()
{
    m_busy.handle(false);
    if (m_thumbnails)
        m_thumbnails->forgetInFlight();
    if (m_refreshTimer)
        m_refreshTimer->stop();
    // With m_keepState set, the target and candidates survive the hiding; willShow clears the flag
    // again, so it holds for one hiding only.
    if (!m_keepState)
        resetValues();
    m_orientationAtHide = engine().stage().orientation();
}

void CouponSelectorScene::tearDown()
{
    if (m_refreshTimer)
        m_refreshTimer->stop();
    // Leaving an edit without finishing brings the choice back to what the cart holds.
    if (m_editing && m_coupon)
        CouponWorkingRows::resyncWithCart(application().sales(), m_coupon->Codigo);
}

// Drops only what a search works out again. The step, the coupon and the working rows stay, so the
// customer's choice is not lost, but searchAndFill must run before the list can be filled.
void CouponSelectorScene::resetValues()
{
    m_target = 0;
    m_current = 0;
    m_targetReached = false;
    m_candidates.clear();
}

// Draws and fills again from the candidates already found, without a new search.
void CouponSelectorScene::screenResized()
{
    if (!m_coupon)
        return;
    SelectorFrame::adaptToResize(application(), m_table);
    drawScene();
    fillFirstPage();
}

void CouponSelectorScene::drawScene()
{
    const AppState &app = application().state();
    const QRectF safe = engine().stage().safeArea();
    // The list gets the safe height less two bars, one for the header and one for the progress:
    // 600 with bars of 50 leaves 500. The callbacks hold this scene, so the table must not outlive
    // it.
    m_table = SelectorFrame::drawList(*this, app, safe, safe.height() - 2 * app.barHeight,
                                      {[this](TableRow &row) { renderInfo(row); },
                                       [this](TableRow &row) { renderLoadMore(row); },
                                       [this](TableRow &row, int candidate) { renderArticle(row, candidate); }},
                                      [this](const RowTouchEvent &event) { onRowTouch(event); });
    // The parts belong to the previous drawing. Clearing forgets the pointers and deletes nothing;
    // drawProgress is called again once the first page is filled.
    m_progressParts.clear();
    drawHeader(safe);
    m_progressRect = SelectorFrame::progressRect(app, safe);
}

void CouponSelectorScene::drawHeader(QRectF safe)
{
    const AppState &app = application().state();
    TextObject::Style titleStyle = UiStyle::text(app, 15);
    titleStyle.bold = true;
    const SelectorFrame::Header header{m_coupon->Nombre, titleStyle, m_step == CouponCandidates::Step::Objective,
                                       m_editing, UiStyle::text(app, 13, QColor(90, 90, 90))};
    m_backRect = SelectorFrame::drawHeader(*this, app, safe, header, [this] { goBack(); });
}

void CouponSelectorScene::searchAndFill()
{
    Application &app = application();
    m_touchedThumbnail.clear();
    // The target comes first, because a step with a target of zero or less is refused without
    // searching. Both refusals return before the table is filled.
    m_target = CouponCandidates::target(*m_coupon, m_step);
    if (m_target <= 0) {
        refuseOpening(QStringLiteral("coupon_error_invalid_target"));
        return;
    }
    m_candidates = CouponCandidates::search(app.sales(), *m_coupon, m_step);
    if (m_candidates.isEmpty()) {
        refuseOpening(QStringLiteral("coupon_not_available"));
        return;
    }
    fillFirstPage();
}

// The step cannot be chosen: the user is told why and taken back; nothing was written.
void CouponSelectorScene::refuseOpening(const QString &message)
{
    m_busy.handle(false);
    callbacks().ask({m_coupon->Nombre, Lang::text(message), {Lang::text(QStringLiteral("action_accept"))}},
                    [this](int) {
                        // The pop can give back this scene's own name; going there would open the
                        // refused step again, so home is used instead.
                        const QString previous = application().shell().history().popScene();
                        leaveTo(previous == name() ? SceneNames::home : previous, {});
                    });
}

void CouponSelectorScene::fillFirstPage()
{
    if (!m_table)
        return;
    // The layout is built again on each fill, so a changed bar colour reaches the load-more band.
    m_pages.setLayout(pagesLayout(application().state()));
    m_pages.fillFirst(*m_table, int(m_candidates.size()));
    m_busy.handle(false);
    // The position comes from the application's state, not from the scene, and can only be applied
    // once the rows exist.
    m_table->scrollTo(QPointF(0, application().state().tableViewPosition));
    drawProgress();
}

// The progress is always drawn again, but the rows are left alone while a popup is open. Whoever
// closes the popup must clear m_popupOpen before calling this, as takeSaleResult does.
void CouponSelectorScene::reloadTable()
{
    if (!m_table)
        return;
    drawProgress();
    if (!m_popupOpen)
        m_table->reloadData();
}

int CouponSelectorScene::rowOfCandidate(int candidate) const
{
    return m_table ? CandidatePages::rowOfCandidate(*m_table, candidate) : -1;
}

void CouponSelectorScene::leaveTo(const QString &scene, const QVariantMap &params)
{
    SelectorFrame::leave(*this, scene, params);
}

void CouponSelectorScene::takeSaleResult(const std::optional<SaleResult> &result)
{
    m_popupOpen = false;
    // The size list wrote each step as it went; the grid hands its quantities back only here.
    if (result && result->hasVariantGrid)
        writeGrid(*result);
    reloadTable();
}

void CouponSelectorScene::resumeSearch(const std::optional<SearchResult> &result)
{
    // Cleared before the checks, so that a search closed without a result also lets the rows
    // reload again.
    m_popupOpen = false;
    if (!result || !m_coupon || !m_table)
        return;
    // A result that names no step keeps the current one; 1 selects the gifts and any other number
    // the objective.
    if (result->tipoSeleccion)
        m_step = *result->tipoSeleccion == 1 ? CouponCandidates::Step::Gifts : CouponCandidates::Step::Objective;
    // Another step has another target and header: both are drawn again from nothing.
    resetValues();
    drawScene();
    searchAndFill();
}

void CouponSelectorScene::validateUser(const QVariantMap &result)
{
    // Results of any other type are ignored. The reload renders the rows again from the current
    // state, without a new search.
    if (result.value(QStringLiteral("tipo")).toString() == QLatin1String("val"))
        reloadTable();
}
