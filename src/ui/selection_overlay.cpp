/*
 * Shows a list over a dimmed screen and leaves its content and the meaning of a choice to a
 * SelectionKind object. readParams makes the kind, draw asks it for a preset result, the rows and
 * the layout, and drawFrame turns those into display objects and a TableView. A released row goes
 * through choose, where the kind can set a result, close the overlay or have the rows shown again.
 * reportResult hands the parent whatever m_result holds by then.
 */
#include "ui/selection_overlay.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/directories.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_names.h"
#include "ui/text_entry_overlay.h"
#include "ui/ui_style.h"

SelectionOverlay::SelectionOverlay(AppState &app, DataState &data)
    : KitOverlay(app, ParentHooks::Call)
    , m_appState(app)
    , m_data(data)
{
}

SelectionOverlay::~SelectionOverlay() = default;

// Built afresh for each use, so the safe area is the stage's present one, also after a resize.
SelectionContext SelectionOverlay::context()
{
    return {m_appState, m_data, engine(), m_params, UiStyle::safeArea(engine().stage())};
}

// Has to run before draw, because m_kind is null until here. Clearing m_result keeps an earlier
// opening's choice from being reported for this one.
void SelectionOverlay::readParams(const QVariantMap &params)
{
    m_params = PopupParams::fromParams(params);
    m_kind = makeSelectionKind(m_params.tipo);
    m_result.reset();
}

void SelectionOverlay::draw()
{
    SelectionContext current = context();
    m_kind->read(current);
    // A preset counts as the result before any row is touched, so closing by the backdrop reports
    // it unless a choice has replaced it.
    if (const std::optional<PopupResult> preset = m_kind->preset(current))
        m_result = preset;
    m_rows = m_kind->rows(current);
    // The layout is given the rows just fetched, so the rows have to come first.
    m_layout = m_kind->layout(current, m_rows);
    drawFrame();
}

void SelectionOverlay::drawFrame()
{
    const QRectF screen = UiStyle::wholeScreen(engine().stage());
    auto *backdrop = new RectObject(&view(), screen.size());
    backdrop->setAnchor(0, 0);
    backdrop->setPos(screen.topLeft());
    backdrop->setFillColor(QColor::fromRgbF(0, 0, 0, float(m_layout.backdropAlpha)));
    backdrop->setTapHandler([](const TapEvent &) { return true; });
    // The end of a touch closes the overlay and leaves m_result as it stands: empty, or the kind's
    // preset.
    backdrop->setTouchHandler([this](const TouchEvent &event) {
        if (event.phase == TouchPhase::Ended) {
            app().overlayShown = false;
            close(backdropFadeMs);
        }
        return true;
    });

    if (m_layout.strip) {
        auto *strip = new RectObject(&view(), m_layout.strip->size());
        strip->setAnchor(0, 0);
        strip->setPos(m_layout.strip->topLeft());
        strip->setFillColor(m_layout.stripColour);
        auto *title = new TextObject(&view(), m_layout.stripText, UiStyle::text(app(), 10));
        title->setAnchor(0, 0.5);
        title->setPos(m_layout.strip->left() + 10, m_layout.strip->center().y());
    }

    auto *frame = new RectObject(&view(), m_layout.frame.size());
    frame->setAnchor(0, 0);
    frame->setPos(m_layout.frame.topLeft());
    frame->setFillColor(Qt::white);
    // Without this, a touch on the white frame beside the list could reach the backdrop and close
    // the overlay.
    frame->swallowTouches();

    if (!m_layout.heading.isEmpty()) {
        auto *heading = new TextObject(&view(), m_layout.heading, UiStyle::text(app(), 12));
        heading->setAnchor(0, 0.5);
        heading->setPos(m_layout.frame.left() + 10, m_layout.headingY);
    }
    if (m_layout.rule) {
        auto *rule = new RectObject(&view(), m_layout.rule->size());
        rule->setAnchor(0, 0);
        rule->setPos(m_layout.rule->topLeft());
        rule->setFillColor(Qt::black);
    }

    ScrollView::Options options;
    options.size = m_layout.list.size();
    options.bounce = Bounce::Off;
    options.background = Qt::white;
    m_list = new TableView(&view(), engine(), options);
    m_list->setPos(m_layout.list.topLeft());
    m_list->setRowRenderer([this](TableRow &row) { drawRow(row); });
    m_list->setRowTouchHandler([this](const RowTouchEvent &event) {
        // Only a release chooses. List indexes start at 0 and the kind counts rows from 1, so the
        // top row arrives in choose as 1.
        if (event.phase == RowTouchPhase::Release)
            choose(event.index + 1);
    });
    TableRowOptions row;
    if (m_layout.rowColours == RowColours::TableDefault)
        row.pressedColor = QColor(214, 228, 250);
    // One options object serves all rows: the height changes each time, while the pressed colour
    // set above carries over.
    for (const SelectionRow &shown : std::as_const(m_rows)) {
        row.height = shown.height;
        m_list->insertRow(row);
    }
}

void SelectionOverlay::drawRow(TableRow &group) const
{
    // The renderer looks its row up by index in m_rows, so new content has to be put there before
    // the list reloads. An index out of range yields a default row.
    const SelectionRow &shown = m_rows.value(group.index());
    const QSizeF size = group.size();
    const TextObject::Style style = UiStyle::text(app(), shown.fontSize, shown.colour);
    auto *text = new TextObject(&group, shown.text, style, shown.wrapWidth);
    text->setAnchor(0, 0.5);
    text->setPos(shown.textX, size.height() / 2);
    if (shown.secondText) {
        auto *second = new TextObject(&group, *shown.secondText, style);
        second->setAnchor(0, 0.5);
        second->setPos(size.width() / 2, size.height() / 2);
    }
    if (!shown.mark.isEmpty()) {
        auto *mark = new ImageObject(&group, engine().directories().filePath(Directories::Base::Resource, shown.mark));
        mark->setSize(shown.markRect.size());
        mark->setAnchor(0, 0);
        mark->setPos(shown.markRect.topLeft());
    }
}

void SelectionOverlay::choose(int row)
{
    // A row can still be touched during the closing fade; without this check the kind would act on
    // a second choice.
    if (isClosing())
        return;
    SelectionContext current = context();
    const SelectionChoice choice = m_kind->choose(current, row);
    // Result and close are independent: a choice without a result keeps the earlier one, and a
    // choice that doesn't close falls through to the refresh below.
    if (choice.result)
        m_result = choice.result;
    if (choice.close) {
        close(chosenFadeMs);
        return;
    }
    m_rows = m_kind->rows(current);
    m_list->reloadData();
}

void SelectionOverlay::screenResized()
{
    // A kind may answer a resize with a final result, which is stored before the overlay closes;
    // the others are simply drawn again.
    if (const std::optional<PopupResult> closing = m_kind->resultOnResize()) {
        m_result = closing;
        redraw();
        close(chosenFadeMs);
        return;
    }
    redraw();
}

void SelectionOverlay::reportResult()
{
    // A parent that isn't a SelectionReceiver gets no result.
    if (auto *receiver = parentAs<SelectionReceiver>())
        receiver->popupSelect(m_result);
}

// The factories capture app and data by reference, so both must outlive every overlay the scene
// manager makes from them.
void registerKitOverlays(SceneManager &scenes, AppState &app, DataState &data)
{
    scenes.registerScene(SceneNames::selection,
                         [&app, &data] { return std::make_unique<SelectionOverlay>(app, data); });
    scenes.registerScene(SceneNames::textEntry, [&app] { return std::make_unique<TextEntryOverlay>(app); });
}
