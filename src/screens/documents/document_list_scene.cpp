#include "screens/documents/document_list_scene.h"

#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/directories.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/search_panel_params.h"
#include "modules/shell.h"
#include "startup/application.h"
#include "ui/activity_indicator.h"
#include "ui/flat_button.h"
#include "ui/icon_button.h"
#include "ui/screen_context.h"
#include "ui/text_shortening.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

namespace {

constexpr int clearFiltersDelayMs = 100;
constexpr int busyOffDelayMs = 200;
constexpr double optionsBoxHeight = 3 * 25; // the tallest options box: three rows of the menu
const QString datesKind = QStringLiteral("dates");

} // namespace

DocumentListScene::DocumentListScene(const ScreenContext &context)
    : ScreenScene(context)
{
}

void DocumentListScene::build(const SceneEvent &)
{
}

void DocumentListScene::willShow(const SceneEvent &)
{
    draw();
}

// The scene's timers end here: a wheel and a filter removal under way finish at once, so the
// list comes back without them and the busy mark does not outlive the scene.
void DocumentListScene::willHide()
{
    m_wheel.reset();
    endFilterRemoval();
}

void DocumentListScene::tearDown()
{
    m_wheel.reset();
}

void DocumentListScene::screenResized()
{
    AppState &state = application().state();
    adaptMeasures(state);
    // An overlay laid out for the old size goes without a result; the view is drawn anew.
    if (engine().scenes().isOverlayShowing())
        engine().scenes().hideOverlay(SceneEffect::SlideDown, 200);
    draw();
}

void DocumentListScene::draw()
{
    const int reopen = m_wheel ? m_wheelEdits : 0;
    m_wheel.reset();
    for (DisplayObject *child : view().children())
        child->removeSelf();
    m_table = nullptr;
    const QRectF safe = engine().stage().safeArea();
    auto *background = new RectObject(&view(), safe.size());
    background->setAnchor(0, 0);
    background->setPos(safe.topLeft());
    background->setFillColor(Qt::white);
    const double bar = application().state().barHeight;
    const double barSpace = m_barShown ? bar : 0;
    drawTable(QRectF(safe.left(), safe.top() + bar + 1, safe.width(), safe.height() - bar - 1 - barSpace));
    drawHeader(safe);
    m_removeFilter = {};
    if (m_barShown)
        drawRemoveFilterBar(safe);
    if (reopen)
        openWheel(reopen);
}

void DocumentListScene::drawHeader(const QRectF &safe)
{
    const AppState &app = application().state();
    TitleBar::Contents contents;
    contents.onBack = [this] { goBack(); };
    contents.title = title();
    // The menu icon is white: it stands on a disc of the edition's colour on the white bar.
    contents.right.append({QStringLiteral("dates"), QStringLiteral("images/menu_2-64.png"),
                           [this] { pressOpener([this] { openDates(); }); }, UiStyle::color(app.settings.colorBarra)});
    if (offersSearch())
        contents.right.append(
            {QStringLiteral("search"), app.settings.icConfig, [this] { pressOpener([this] { openSearch(); }); }});
    const TitleBar::Drawn drawn =
        TitleBar::add(view(), engine(), app, QRectF(safe.topLeft(), QSizeF(safe.width(), app.barHeight)), contents);
    m_backButton = IconButton::placeOf(drawn.back);
    m_datesButton = IconButton::placeOf(drawn.right.value(0));
    m_searchButton = IconButton::placeOf(drawn.right.value(1));
}

void DocumentListScene::drawTable(const QRectF &area)
{
    ScrollView::Options options;
    options.size = area.size();
    options.bounce = Bounce::Off;
    m_table = new TableView(&view(), engine(), options);
    m_table->setPos(area.topLeft());
    m_table->setRowRenderer([this](TableRow &row) { renderRow(row); });
    m_table->setRowTouchHandler([this](const RowTouchEvent &event) {
        if (event.phase == RowTouchPhase::Release && !m_wheel)
            rowTouched(event.index);
    });
    rebuildList();
}

void DocumentListScene::rebuildList()
{
    if (!m_table)
        return;
    m_table->deleteAllRows();
    refilter();
    const int rows = rowCount();
    for (int index = 0; index < rows; ++index) {
        TableRowOptions options;
        options.height = rowHeight;
        options.pressedColor = UiStyle::color(application().state().settings.colorSelection);
        m_table->insertRow(options);
    }
}

void DocumentListScene::drawRemoveFilterBar(const QRectF &safe)
{
    const AppState &app = application().state();
    m_removeFilter = QRectF(safe.left(), safe.bottom() - app.barHeight, safe.width(), app.barHeight);
    TextObject::Style style = UiStyle::text(app, 14, Qt::white);
    style.bold = true;
    auto *button =
        new FlatButton(&view(), m_removeFilter.size(), Lang::text(QStringLiteral("action_remove_filter")).toUpper(),
                       style, UiStyle::color(app.settings.colorBarra));
    button->setPos(m_removeFilter.topLeft());
    button->setOnRelease([this] { removeFilters(); });
}

void DocumentListScene::setRemoveFilterShown(bool shown)
{
    if (m_barShown == shown)
        return;
    m_barShown = shown;
    if (hasView())
        draw();
}

void DocumentListScene::clearFilters()
{
    m_from.clear();
    m_to.clear();
    m_searchText.clear();
}

void DocumentListScene::removeFilters()
{
    busy().setBusyIndicator(true);
    m_removal = Removal::Clearing;
    callbacks().later(clearFiltersDelayMs, [this] {
        clearFilters();
        rebuildList();
        setRemoveFilterShown(false);
        m_removal = Removal::Settling;
        callbacks().later(busyOffDelayMs, [this] { endFilterRemoval(); });
    });
}

void DocumentListScene::endFilterRemoval()
{
    if (m_removal == Removal::None)
        return;
    if (m_removal == Removal::Clearing) {
        clearFilters();
        m_barShown = false;
    }
    m_removal = Removal::None;
    busy().setBusyIndicator(false);
}

// A press on an opener while an overlay has not answered only clears the mark, so a stale
// mark never blocks the next press.
void DocumentListScene::pressOpener(const std::function<void()> &open)
{
    if (m_awaitingAnswer && engine().scenes().isOverlayShowing()) {
        m_awaitingAnswer = false;
        return;
    }
    m_awaitingAnswer = true;
    open();
}

void DocumentListScene::openSearch()
{
    SearchPanelParams params;
    params.tipo = searchKind();
    engine().scenes().showOverlay(SceneNames::searchPanel, {SceneEffect::SlideRight, searchSlideMs, params.toParams()});
}

void DocumentListScene::openDates()
{
    PopupParams params;
    params.tipo = datesKind;
    engine().scenes().showOverlay(SceneNames::selection,
                                  {SceneEffect::ZoomInOutFade, popupFadeMs, params.toParams(), OverlayModality::Modal});
}

void DocumentListScene::openRowOptions(const QString &kind, int index)
{
    if (m_awaitingAnswer && engine().scenes().isOverlayShowing())
        return;
    m_chosenRow = index;
    m_awaitingAnswer = true;
    PopupParams params;
    params.tipo = kind;
    // The box opens level with the row, but never below the list's end.
    const double top = m_table->rowTop(index) + m_table->contentOffset().y();
    const double room = m_table->size().height() - optionsBoxHeight;
    params.y = qBound(0.0, top, qMax(0.0, room));
    engine().scenes().showOverlay(SceneNames::selection,
                                  {SceneEffect::ZoomInOutFade, popupFadeMs, params.toParams(), OverlayModality::Modal});
}

void DocumentListScene::popupSelect(const std::optional<PopupResult> &result)
{
    m_awaitingAnswer = false;
    if (!result)
        return;
    if (result->tipo == datesKind) {
        const int which = result->value.toInt();
        if (which == 1 || which == 2)
            openWheel(which);
        return;
    }
    optionChosen(*result);
}

bool DocumentListScene::takeCommonSearch(const SearchResult &result)
{
    if (result.tipofiltro == QLatin1String("delete")) {
        removeFilters();
        return true;
    }
    if (result.tipofiltro == QLatin1String("buscar")) {
        m_searchText = result.valor.value_or(QString());
        rebuildList();
        setRemoveFilterShown(true);
        return true;
    }
    return false;
}

void DocumentListScene::openWheel(int which)
{
    if (m_wheel)
        return;
    const AppState &app = application().state();
    const QDate today = application().sales().today();
    const QDate edited = QDate::fromString((which == 1 ? m_from : m_to).left(8), QStringLiteral("yyyyMMdd"));
    m_wheelEdits = which;
    DateWheel::Callbacks callbacks;
    callbacks.accept = [this](const DateWheel::Picked &picked) { wheelAccepted(picked); };
    callbacks.dismiss = [this] { closeWheel(); };
    m_wheel =
        std::make_unique<DateWheel>(engine(), app, view(), edited.isValid() ? edited : today, QString(), callbacks);
}

void DocumentListScene::closeWheel()
{
    // The wheel's own backdrop may be what asks: it goes once this touch has been handled.
    if (!m_wheel)
        return;
    callbacks().later(1, [this] { m_wheel.reset(); });
}

// A month turned and accepted before the day column caught up can name a day the month lacks
// (31 April): the wheel stays, with the alert, rather than filter by a date that is not one.
void DocumentListScene::wheelAccepted(const DateWheel::Picked &picked)
{
    const QDate date = picked.date();
    if (!date.isValid()) {
        callbacks().ask({Lang::text(QStringLiteral("date")),
                         Lang::text(QStringLiteral("error_date")),
                         {Lang::text(QStringLiteral("action_accept"))}});
        return;
    }
    (m_wheelEdits == 1 ? m_from : m_to) = date.toString(QStringLiteral("yyyyMMdd"));
    closeWheel();
    rebuildList();
    if (m_barShown)
        return;
    m_barShown = true;
    callbacks().later(1, [this] { draw(); });
}
