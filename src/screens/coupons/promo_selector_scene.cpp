#include "screens/coupons/promo_selector_scene.h"

#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/display/text_object.h"
#include "engine/platform/alerts.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/promo_selector_params.h"
#include "modules/shell.h"
#include "sales/promotion_working_rows.h"
#include "screens/coupons/coupon_drawing.h"
#include "screens/coupons/thumbnail_refresh.h"
#include "startup/application.h"
#include "sync/thumbnail_cache.h"
#include "ui/screen_context.h"
#include "ui/text_shortening.h"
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
    : m_context(context)
    , m_busy(context.busy)
    , m_pages(CandidatePages::LaterPages::WholeUpToLimit, pagesLayout(context.app.state()))
{
}

PromoSelectorScene::~PromoSelectorScene()
{
    *m_alive = false;
}

QString PromoSelectorScene::lineType() const
{
    return PromotionCandidates::lineType(m_step);
}

bool PromoSelectorScene::takeParams(const QVariantMap &params)
{
    const std::optional<PromoSelectorParams> entry = PromoSelectorParams::fromParams(params);
    if (!entry)
        return false;
    m_key = {entry->valor, entry->valor_lin};
    m_step = entry->tipoSeleccion == 1 ? PromotionCandidates::Step::Gifts : PromotionCandidates::Step::Products;
    m_refresh = entry->refresh.value_or(false);
    return true;
}

void PromoSelectorScene::create(const SceneEvent &event)
{
    Application &app = m_context.app;
    setCoordinatesOrigin(app.state(), app.shell().screen());
    takeParams(event.params);
    m_thumbnails =
        std::make_unique<ThumbnailCache>(engine().directories(), app.state().settings.url, engine().timers());
    m_refreshTimer = std::make_unique<ThumbnailRefresh>(
        engine(), ThumbnailRefresh::FirstTick::ComparesWithPreviousTick,
        [this] { return m_table ? m_table->contentOffset().y() : 0.0; }, [this] { redraw(); });
    QObject::connect(m_thumbnails.get(), &ThumbnailCache::thumbnailSaved, m_thumbnails.get(), [this](const QString &) {
        if (hasView() && engine().scenes().currentSceneName() == name())
            m_refreshTimer->restart();
    });
}

void PromoSelectorScene::show(ScenePhase phase, const SceneEvent &event)
{
    if (phase == ScenePhase::Did) {
        m_context.app.shell().navManager().pushScene(name());
        if (m_orientationAtHide && *m_orientationAtHide != engine().stage().orientation())
            onResize();
        if (!m_resizeListener)
            m_resizeListener = engine().stage().addResizeListener([this](const ResizeEvent &) { onResize(); });
        return;
    }
    m_resetOnHide = true;
    m_refresh = false;
    if (takeParams(event.params) && !m_switchingStep) {
        m_enteredFrom = engine().scenes().previousSceneName();
        m_backFromSheet = false;
        beginLine();
    }
    AppState &state = m_context.app.state();
    m_kind = PromotionCandidates::multipleKind(m_context.app.sales(), m_key);
    m_title = PromotionCandidates::title(m_context.app.sales(), m_key);
    m_pages.setLayout(pagesLayout(state));
    m_busy.show();
    drawScene();
    if (m_backFromSheet || m_refresh)
        fillFirstPage();
    else
        searchAndFill();
    m_backFromSheet = false;
}

// A line entered from another scene: an edit when the cart holds it, else a fresh choice.
void PromoSelectorScene::beginLine()
{
    SalesContext &sales = m_context.app.sales();
    m_editing = PromotionWorkingRows::cartHoldsLine(sales, m_key);
    if (m_editing)
        PromotionWorkingRows::agreeWithCart(sales, m_key);
    else
        PromotionWorkingRows::remove(sales, m_key);
}

void PromoSelectorScene::hide(ScenePhase phase, const SceneEvent &)
{
    if (phase != ScenePhase::Will)
        return;
    if (hasView() && m_resizeListener)
        engine().stage().removeResizeListener(m_resizeListener);
    m_resizeListener = 0;
    if (m_thumbnails)
        m_thumbnails->forgetInFlight();
    if (m_refreshTimer)
        m_refreshTimer->stop();
    if (m_resetOnHide)
        resetValues();
    m_orientationAtHide = engine().stage().orientation();
}

void PromoSelectorScene::destroy()
{
    if (m_refreshTimer)
        m_refreshTimer->stop();
    if (hasView() && m_resizeListener)
        engine().stage().removeResizeListener(m_resizeListener);
    m_resizeListener = 0;
    // Leaving an edit without finishing brings the choice back to what the cart holds.
    if (m_editing)
        PromotionWorkingRows::agreeWithCart(m_context.app.sales(), m_key);
}

// ResetValues; the multiplier stays, so the products step's applies to the gifts.
void PromoSelectorScene::resetValues()
{
    m_progress.target = 0;
    m_progress.shownTarget = 0;
    m_progress.met = false;
    m_sum = 0;
    m_progressEvaluated = false;
    m_candidates.clear();
    m_freeRows = 0;
}

void PromoSelectorScene::onResize()
{
    AppState &state = m_context.app.state();
    if (m_table)
        state.tableViewPosition = m_table->contentOffset().y();
    setCoordinatesOrigin(state, m_context.app.shell().screen());
    adaptMeasures(state);
    drawScene();
    fillFirstPage();
}

void PromoSelectorScene::drawScene()
{
    for (DisplayObject *child : view().children())
        child->removeSelf();
    m_progressParts.clear();
    const AppState &app = m_context.app.state();
    const QRectF safe = engine().stage().safeArea();
    CouponDrawing::page(view(), safe);
    const double bar = app.barHeight;
    ScrollView::Options options;
    // The list ends above the progress bar, so the bar never hides the last row's buttons.
    options.size = QSizeF(safe.width(), safe.height() - 2 * bar - 1);
    m_table = new TableView(&view(), engine(), options);
    m_table->setPos(safe.left(), safe.top() + bar + 1);
    m_table->setRowRenderer([this](TableRow &row) { renderRow(row); });
    m_table->setRowTouchHandler([this](const RowTouchEvent &event) { onRowTouch(event); });
    drawHeader(safe);
    m_progressRect = QRectF(safe.left(), safe.bottom() - bar, safe.width(), bar);
}

void PromoSelectorScene::drawHeader(QRectF safe)
{
    const AppState &app = m_context.app.state();
    const double bar = app.barHeight;
    CouponDrawing::headerBar(view(), app, safe);
    m_backRect = QRectF(safe.left(), safe.top(), bar, bar);
    CouponDrawing::imageButton(view(), engine(), app.settings.imgBack, m_backRect, QStringLiteral("<"),
                               [this] { goBack(); });
    const TextObject::Style titleStyle = UiStyle::text(app, 9);
    const QString title = TextShortening::shortenToWidth(m_title, titleStyle, safe.width() / 2);
    auto *titleText = new TextObject(&view(), title, titleStyle);
    titleText->setAnchor(0, 0.5);
    titleText->setPos(safe.left() + bar + 4, safe.top() + bar / 2);
    const bool products = m_step == PromotionCandidates::Step::Products;
    const char *key = m_editing ? (products ? "action_edit_products" : "action_edit_gifts")
                                : (products ? "common_products" : "common_gifts");
    TextObject::Style stepStyle = UiStyle::text(app, 12);
    stepStyle.bold = true;
    auto *stepText = new TextObject(&view(), QStringLiteral("· ") + Lang::text(QString::fromLatin1(key)), stepStyle);
    stepText->setAnchor(0, 0.5);
    stepText->setPos(titleText->pos().x() + titleText->width() + 6, safe.top() + bar / 2);
}

void PromoSelectorScene::searchAndFill()
{
    m_touchedArticle.clear();
    const PromotionCandidates::Search found = PromotionCandidates::search(m_context.app.sales(), m_key, m_step);
    m_candidates = found.candidates;
    m_freeRows = found.freeRows;
    if (m_candidates.isEmpty()) {
        refuseOpening();
        return;
    }
    fillFirstPage();
}

// SearchValors found nothing to choose: the line cannot be taken up; nothing was written.
void PromoSelectorScene::refuseOpening()
{
    m_busy.handle(false);
    const std::shared_ptr<bool> alive = m_alive;
    engine().alerts().show(
        {m_title, Lang::text(QStringLiteral("promotion_not_available")), {Lang::text(QStringLiteral("common_agree"))}},
        [this, alive](int) {
            if (*alive)
                leaveToEntry();
        });
}

void PromoSelectorScene::fillFirstPage()
{
    if (!m_table)
        return;
    // The rows may be drawn as they are inserted: the new list evaluates the progress again.
    m_progressEvaluated = false;
    m_pages.fillFirst(*m_table, int(m_candidates.size()));
    m_busy.handle(false);
    m_table->scrollTo(QPointF(0, m_context.app.state().tableViewPosition));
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
    return m_table ? CandidatePages::rowOfCandidate(*m_table, candidate) : -1;
}

void PromoSelectorScene::leaveTo(const QString &scene)
{
    SceneManager &scenes = engine().scenes();
    const QString self = name();
    scenes.gotoScene(scene, {SceneEffect::SlideRight, 150, {}});
    // The scene goes once it has left; nothing of it is touched after this.
    scenes.removeScene(self);
}

void PromoSelectorScene::leaveToEntry()
{
    const bool known = !m_enteredFrom.isEmpty() && m_enteredFrom != name();
    leaveTo(known ? m_enteredFrom : SceneNames::menu);
}
