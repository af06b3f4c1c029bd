/*
 * Shows the coupon list and turns touches into trips to a coupon's detail, the catalogue or the
 * entry of a code. Each drawing plans the rows anew and gives the table one row for each, in the
 * same order, so a table index is also an index into the plan for drawing and touches alike. A
 * press notes what lies under the finger and the release acts on it. Most trips wait on a timer
 * behind the busy indicator, and hiding the scene clears both. Two flags remember whether the code
 * entry or the search is open.
 */
#include "screens/coupons/coupon_list_scene.h"

#include "app/screen_metrics.h"
#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/catalogue_params.h"
#include "modules/shell.h"
#include "sales/coupon_records.h"
#include "screens/coupons/coupon_drawing.h"
#include "startup/application.h"
#include "ui/screen_context.h"
#include "ui/sign_in_gate.h"
#include "ui/ui_style.h"

#include <QImageReader>

CouponListScene::CouponListScene(const ScreenContext &context)
    : ScreenScene(context)
    , m_busy(context.busy)
    , m_navigation(context.app.engine(), callbacks(), m_busy)
{
}

void CouponListScene::build(const SceneEvent &)
{
}

void CouponListScene::willShow(const SceneEvent &)
{
    // The category filter is shared state that resumeSearch() reads for a category search, so a
    // value left by an earlier scene must not survive.
    application().state().categoryFilter.clear();
    SceneManager &scenes = engine().scenes();
    const QString previous = scenes.previousSceneName();
    // The scene before this one is discarded; the comparison with the own name keeps the list from
    // removing itself.
    if (!previous.isEmpty() && previous != name())
        scenes.removeScene(previous);
    // The sign-in scene need not be the previous one, so it is looked for separately.
    if (scenes.scene(SceneNames::signIn))
        scenes.removeScene(SceneNames::signIn);
    redraw();
}

void CouponListScene::shown(const SceneEvent &)
{
    application().state().categoryFilter.clear();
}

// A detail, catalogue or header trip still waiting ends with the scene's timers: so does its
// indicator.
void CouponListScene::willHide()
{
    // The timer has ended with the scene, so its id must go as well: resumeSearch() ignores
    // results while it is not zero.
    m_searchTimer = 0;
    m_navigation.cancel();
    m_busy.handle(false);
}

void CouponListScene::screenResized()
{
    redraw();
}

void CouponListScene::redraw()
{
    AppState &state = application().state();
    // Origin and measures are set before anything is drawn, since the header and the table take
    // the bar height from the state.
    setCoordinatesOrigin(state, application().shell().screen());
    adaptMeasures(state);
    for (DisplayObject *child : view().children())
        child->removeSelf();
    m_buttons.clear();
    // The old table was among the children just removed; drawTable() sets the new one.
    m_table = nullptr;
    const QRectF safe = engine().stage().safeArea();
    CouponDrawing::page(view(), safe);
    drawHeader(safe);
    const Stage &stage = engine().stage();
    // Must be known before drawTable(): the plan, the cards and the touch handling all divide by
    // it.
    m_columns = CouponListRows::columns(safe.size(), stage.orientation() != Orientation::Portrait, state.isIpad);
    const double bar = state.barHeight + 1;
    drawTable(QRectF(safe.left(), safe.top() + bar, safe.width(), safe.height() - bar));
}

void CouponListScene::drawTable(QRectF area)
{
    // A press noted on the old rows must not be carried out on the new ones.
    m_touchedCard.reset();
    m_touchedCode = false;
    Application &app = application();
    // This shortens the shared list itself, not a copy.
    CouponListRows::dropUsedUp(app.data().visibleCoupons);
    const Engine &eng = engine();
    const QString resources = eng.directories().filePath(Directories::Base::Resource, {});
    // Both functions are called only while plan() runs. QImageReader::size() can usually tell the
    // size without decoding the picture; for a file it cannot read the size is invalid, which
    // counts as empty.
    CouponListRows::Frame frame{
        area.width(), m_columns, engine().stage().safeArea().height(),
        [resources](const QString &name) { return Lang::fileNameWithLanguage(name, resources); },
        [&eng](const QString &name) { return QSizeF(QImageReader(CouponDrawing::resource(eng, name)).size()); }};
    m_rows = CouponListRows::plan(app.state().settings, app.data().visibleCoupons, frame);

    ScrollView::Options options;
    options.size = area.size();
    m_table = new TableView(&view(), engine(), options);
    m_table->setPos(area.topLeft());
    m_table->setRowRenderer([this](TableRow &row) { renderRow(row); });
    // Every phase other than release and cancel reaches onRowTouch() as a touch still going on.
    m_table->setRowTouchHandler([this](const RowTouchEvent &event) {
        onRowTouch(event.index, event.position, event.phase == RowTouchPhase::Release,
                   event.phase == RowTouchPhase::Cancel);
    });
    const QColor codeColour = UiStyle::color(app.state().settings.colorAddCodigoCupon);
    // Inserted in the order of m_rows, because renderRow() and onRowTouch() find the plan by the
    // table's index.
    for (const CouponListRows::Row &row : std::as_const(m_rows)) {
        TableRowOptions rowOptions;
        rowOptions.height = row.height;
        rowOptions.lineColor = Qt::transparent;
        const bool plainCode =
            row.kind == CouponListRows::Kind::Code && app.state().settings.typeAddCodigoCupon != QLatin1String("MARCO");
        const bool framedCode = row.kind == CouponListRows::Kind::Code && !plainCode;
        // The plain code row has the configured colour over its whole width, the framed one lets
        // the page show through, and all others are white. The pressed colour is the same, so a
        // touch does not change the row.
        rowOptions.color = plainCode ? codeColour : framedCode ? QColor(Qt::transparent) : QColor(Qt::white);
        rowOptions.pressedColor = rowOptions.color;
        m_table->insertRow(rowOptions);
    }
}

void CouponListScene::renderRow(TableRow &row)
{
    if (row.index() >= m_rows.size())
        return;
    const CouponListRows::Row &plan = m_rows.at(row.index());
    if (plan.kind == CouponListRows::Kind::Cards) {
        renderCards(row, plan);
        return;
    }
    // Spacers have no picture and stay empty.
    if (plan.image.isEmpty())
        return;
    auto *picture = new ImageObject(&row, CouponDrawing::resource(engine(), plan.image));
    picture->setSize(plan.imageSize);
    picture->setPos(row.size().width() / 2, row.size().height() / 2);
}

// The slot comes from m_columns and not from the coupons in the row, so a single coupon in a last
// row of two keeps its place at the left. A row of 320 x 96 with two columns has centres at 80 and
// 240, frames of 150 x 91 and pictures of 138 x 79.
void CouponListScene::renderCards(TableRow &row, const CouponListRows::Row &plan)
{
    const double slot = row.size().width() / m_columns;
    const QSizeF frameSize(slot - 10, row.size().height() - 5);
    for (qsizetype column = 0; column < plan.coupons.size(); ++column) {
        const QPointF centre(slot * (double(column) + 0.5), row.size().height() / 2);
        auto *picture = new ImageObject(&row, CouponDrawing::couponPicture(engine(), *plan.coupons.at(column)));
        // The picture sits inside the frame's border.
        picture->setSize(frameSize - QSizeF(12, 12));
        picture->setPos(centre);
        // Added after the picture so that the border lies over its edge.
        auto *frame =
            new ImageObject(&row, CouponDrawing::resource(engine(), QStringLiteral("images/borde_cupon.png")));
        frame->setSize(frameSize);
        frame->setPos(centre);
    }
}

// Until the release each event judges anew what is touched; the release itself does not look at
// its position but uses what was noted last. A cancel or an index outside the plan forgets it.
void CouponListScene::onRowTouch(int index, QPointF position, bool ended, bool cancelled)
{
    if (cancelled || index < 0 || index >= m_rows.size()) {
        m_touchedCard.reset();
        m_touchedCode = false;
        return;
    }
    const CouponListRows::Row &plan = m_rows.at(index);
    const QRectF area(m_table->pos(), m_table->size());
    // The position includes the table's own offset, which is taken off. Only x is needed, as the
    // index already tells the row.
    const double x = position.x() - area.left();
    if (!ended) {
        m_touchedCard.reset();
        m_touchedCode = false;
        if (plan.kind == CouponListRows::Kind::Cards) {
            const double slot = area.width() / m_columns;
            const auto column = qsizetype(x / slot);
            const double inSlot = x - double(column) * slot;
            // The 5 at either side of a slot are the gap between the frames. With slots of 160, x
            // = 170 is 10 into the second card and hits, while x = 158 is past 155 in the first
            // and hits nothing. An x left of the table gives a negative inSlot, so a negative
            // column is never looked up.
            if (column < plan.coupons.size() && inSlot >= 5 && inSlot <= slot - 5)
                m_touchedCard = plan.coupons.at(column)->Codigo;
        } else if (plan.kind == CouponListRows::Kind::Code) {
            // Only the width of the picture answers, not the whole row.
            m_touchedCode = std::abs(x - area.width() / 2) <= plan.imageSize.width() / 2;
        }
        return;
    }
    // Copied and cleared before acting, so the next touch starts with nothing noted whatever the
    // action opens.
    const std::optional<QString> card = m_touchedCard;
    const bool code = m_touchedCode;
    m_touchedCard.reset();
    m_touchedCode = false;
    if (card) {
        if (SignInGate::passes(engine(), application().state()))
            openDetail(*card);
    } else if (code) {
        // A tap while the flag is set clears it and opens no second entry.
        if (m_textOpen)
            m_textOpen = false;
        else
            askCode({});
    }
}

// `preset` is the text the entry starts with: empty from the code row, the refused code after an
// error.
void CouponListScene::askCode(const QString &preset)
{
    TextEntryParams params{QStringLiteral("short"), Lang::text(QStringLiteral("action_enter_promotional_code")), preset,
                           Lang::upper(Lang::text(QStringLiteral("action_validate")))};
    m_textOpen =
        engine().scenes().showOverlay(SceneNames::textEntry, {SceneEffect::ZoomInOutFade, 250, params.toParams()});
}

void CouponListScene::popupTextSelect(const std::optional<TextEntryResult> &result)
{
    // No result means that the entry was left without a code.
    if (!result) {
        m_textOpen = false;
        return;
    }
    // Kept so that the entry can open again with the same code once the error message is answered.
    m_lastCode = result->value;
    if (CouponRecords::indexByCode(application().data(), m_lastCode)) {
        openDetail(m_lastCode);
        return;
    }
    callbacks().ask({Lang::text(QStringLiteral("promotional_code")),
                     Lang::text(QStringLiteral("error_invalid_promotional_code")),
                     {Lang::text(QStringLiteral("action_accept"))}},
                    [this](int) { askCode(m_lastCode); });
}

void CouponListScene::openDetail(const QString &code)
{
    // The detail scene expects the place among all coupons, which can differ from the place among
    // the visible ones. That is why cards are noted by code; an unknown code does nothing.
    const std::optional<qsizetype> index = CouponRecords::indexByCode(application().data(), code);
    if (!index)
        return;
    m_textOpen = false;
    m_busy.show();
    const qsizetype position = *index;
    // The index travels by value, so the delayed step does not need `code` any more.
    callbacks().later(detailDelayMs, [this, position] {
        SceneManager &scenes = engine().scenes();
        m_busy.handle(false);
        scenes.removeHiddenScenes();
        const QString self = name();
        scenes.gotoScene(SceneNames::couponInfo, {SceneEffect::None, 0, {{QStringLiteral("index"), position}}});
        // The list goes once it has left; nothing of it is touched after this.
        scenes.removeScene(self);
    });
}

void CouponListScene::resumeSearch(const std::optional<SearchResult> &result)
{
    m_searchOpen = false;
    // The search panel answers in both phases of its hiding: one trip is enough.
    if (!result || m_searchTimer)
        return;
    const QString kind = result->tipofiltro;
    QString filter;
    QString value = result->valor.value_or(QString());
    if (kind == QLatin1String("categoria")) {
        filter = kind;
        // For a category the value comes from the shared filter and not from the result.
        value = application().state().categoryFilter;
    } else if (kind == QLatin1String("marca")) {
        filter = QStringLiteral("filtromarca");
    } else if (kind == QLatin1String("buscar")) {
        filter = kind;
    } else {
        // Any other kind of search opens nothing, and the busy indicator has not been shown yet.
        return;
    }
    CatalogueParams params;
    params.tipofiltro = filter;
    params.valor = value;
    // The search's own overlay is still leaving: no scene is discarded on this road.
    m_busy.show();
    // The id doubles as the mark that a trip is waiting. It is set back to zero first when the
    // trip starts, so a later search is accepted again.
    m_searchTimer = callbacks().later(searchDelayMs, [this, params] {
        m_searchTimer = 0;
        m_busy.handle(false);
        engine().scenes().gotoScene(SceneNames::catalogue, {SceneEffect::None, 0, params.toParams()});
    });
}

// Nothing is repeated after a sign-in: the user taps again, and the list is drawn as it was.
void CouponListScene::validateUser(const QVariantMap &)
{
}
