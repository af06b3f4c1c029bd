/*
 * Draws the article's variants as a scrollable grid, rows for dimension 2 and columns for
 * dimension 1, with a small editor under the touched cell. Every change goes through setEdited,
 * which stores the quantity in the shared state's cells, reports the new total and rebuilds the
 * whole grid. Whether an editor is drawn depends only on m_editing, so closing it means resetting
 * that and drawing again. Nothing reaches the add callback until add has collected the cells and
 * SaleAddChecks agrees.
 */
#include "screens/cart/variant_grid.h"

#include "app/value_conversions.h"
#include "engine/core/engine.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/scroll_view.h"
#include "sales/coupon_context.h"
#include "screens/cart/quantity_pad.h"
#include "screens/cart/sale_add_checks.h"
#include "screens/cart/variant_cells.h"
#include "ui/flat_button.h"
#include "ui/icon_button.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <algorithm>

namespace {

constexpr double addSize = 40;
constexpr double editorHeight = 66;

int writtenLength(double quantity)
{
    // A number written with an exponent counts as already at the limit, since the length of such a
    // text says nothing about its size.
    const QString text = Values::valueText(quantity);
    return text.contains(QLatin1Char('e')) ? QuantityPad::maxSteppedLength : int(text.size());
}

QString quantityText(const VariantCell &cell)
{
    return cell.cantidad && *cell.cantidad != 0 ? Values::valueText(*cell.cantidad) : QString();
}

} // namespace

// Both functions are called without a test, so neither may be empty. The context, callbacks and
// state are kept by reference and must outlive the grid.
VariantGrid::VariantGrid(CouponContext &context, const ScreenCallbacks &callbacks, SalePopupState &state,
                         std::function<void(double)> totalChanged, std::function<void(const SaleResult &)> added)
    : m_context(context)
    , m_callbacks(callbacks)
    , m_state(state)
    , m_totalChanged(std::move(totalChanged))
    , m_added(std::move(added))
{
}

void VariantGrid::draw(GroupObject &view, QRectF body)
{
    m_add = QRectF(body.right() - addSize - 8, body.top() + 4, addSize, addSize);
    new IconButton(&view, m_context.engine, m_add,
                   {.image = m_context.app().settings.icCarro, .fallback = QStringLiteral("\u2713")},
                   [this] { add(); });
    ScrollView::Options options;
    options.size = QSizeF(body.width() - 4, body.bottom() - m_add.bottom() - 8);
    options.axes = ScrollAxes::Both;
    auto *scroll = new ScrollView(&view, m_context.engine, options);
    scroll->setPos(body.left() + 2, m_add.bottom() + 4);
    m_scroll = scroll;
    drawGrid();
}

QRectF VariantGrid::localCell(int row, int column) const
{
    // Coordinates inside the scrolled content. Row -1 is the heading line at y 0, so row 0 starts
    // one cellHeight down; columns start after the label column.
    return QRectF(labelWidth + column * cellWidth, (row + 1) * cellHeight, cellWidth, cellHeight);
}

QPointF VariantGrid::contentOrigin() const
{
    // Turns content coordinates into stage coordinates, including how far the grid is scrolled at
    // the moment of the call.
    return m_scroll ? m_scroll->stageBounds().topLeft() + m_scroll->contentOffset() : QPointF();
}

QSizeF VariantGrid::gridSize() const
{
    const qsizetype columns = m_state.variants.dimension1.size();
    // From labelsAtBothEndsFrom columns on, the row labels are repeated at the right, which takes
    // a second labelWidth.
    const double labels = columns >= labelsAtBothEndsFrom ? 2 * labelWidth : labelWidth;
    return QSizeF(labels + columns * cellWidth, (m_state.variants.dimension2.size() + 1) * cellHeight);
}

QRectF VariantGrid::cellRect(int row, int column) const
{
    return localCell(row, column).translated(contentOrigin());
}

void VariantGrid::drawGrid()
{
    GroupObject &content = m_scroll->content();
    // Clears the cells, labels, layer and editor of the last drawing; otherwise each change would
    // stack another set on top.
    for (DisplayObject *child : content.children())
        child->removeSelf();
    const AppState &app = m_context.app();
    const TextObject::Style labelStyle = UiStyle::text(app, 10, Qt::darkGray);
    const QList<VariantValue> &columns = m_state.variants.dimension1;
    const QList<VariantValue> &rows = m_state.variants.dimension2;
    const bool labelsBothEnds = columns.size() >= labelsAtBothEndsFrom;
    auto label = [&](QRectF rect, const QString &text) {
        auto *object =
            new TextObject(&content, TextShortening::shortenToWidth(text, labelStyle, rect.width() - 4), labelStyle);
        object->setAnchor(0.5, 0.5);
        object->setPos(rect.center());
    };
    for (qsizetype column = 0; column < columns.size(); ++column)
        label(localCell(-1, int(column)), columns.at(column).DESCRIPCION);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        label(QRectF(0, (row + 1) * cellHeight, labelWidth, cellHeight), rows.at(row).DESCRIPCION);
        if (labelsBothEnds)
            label(QRectF(labelWidth + columns.size() * cellWidth, (row + 1) * cellHeight, labelWidth, cellHeight),
                  rows.at(row).DESCRIPCION);
        for (qsizetype column = 0; column < columns.size(); ++column) {
            const QRectF rect = localCell(int(row), int(column));
            auto *button =
                new FlatButton(&content, rect.size() - QSizeF(2, 2), quantityText(m_state.cells.at(row).at(column)),
                               UiStyle::text(app, 12), QColor(238, 238, 238));
            button->setPos(rect.topLeft() + QPointF(1, 1));
            button->setOnRelease([this, row, column] { touchCell(int(row), int(column)); });
        }
    }
    if (m_editing)
        drawEditor();
}

void VariantGrid::touchCell(int row, int column)
{
    // A touch starts the cell afresh at one step, whatever it held: with a step of 6, a cell of 12
    // becomes 6. m_editing has to be set first, because setEdited reads the cell's place from it.
    m_editing = Editing{row, column, m_state.step};
    setEdited(m_state.step);
}

// Needs m_editing to be set. No value leaves the cell empty, while the editor shows it as 0. The
// total is worked out after the cell is stored, so it includes the change.
void VariantGrid::setEdited(std::optional<double> quantity)
{
    VariantCell &cell = m_state.cells[m_editing->row][m_editing->column];
    cell.cantidad = quantity;
    m_editing->quantity = quantity.value_or(0);
    m_totalChanged(VariantCells::total(m_state.cells));
    drawGrid();
}

void VariantGrid::drawEditor()
{
    GroupObject &content = m_scroll->content();
    const AppState &app = m_context.app();
    const QSizeF size = gridSize();
    // Covers the grid and also editorHeight below it, where the editor of the last row lies, so
    // that a touch ending beside the editor closes it.
    auto *layer = new RectObject(&content, QSizeF(std::max(size.width(), editorWidth), size.height() + editorHeight));
    layer->setAnchor(0, 0);
    layer->setPos(0, 0);
    layer->setFillColor(QColor::fromRgbF(1, 1, 1, 0.5f));
    layer->setTouchHandler([this](const TouchEvent &event) {
        if (event.phase == TouchPhase::Ended)
            closeEditor();
        return true;
    });

    const QRectF cell = localCell(m_editing->row, m_editing->column);
    // Lines the editor's right edge up with the cell's, except near the left edge, where it starts
    // at 0 instead of at a negative x.
    const double right = std::max(cell.right(), editorWidth);
    const QRectF frame(right - editorWidth, cell.bottom(), editorWidth, editorHeight);
    auto *editor = new GroupObject(&content);
    m_editor = editor;
    auto *background = new RectObject(editor, frame.size());
    background->setAnchor(0, 0);
    background->setPos(frame.topLeft());
    background->setFillColor(Qt::white);
    background->setStroke(QColor(180, 180, 180), 1);
    // Keeps touches between the editor's buttons from reaching the layer beneath, which would
    // close it.
    background->swallowTouches();

    const QPointF origin = contentOrigin();
    m_layer = QRectF(origin, size);
    const QRectF minus(frame.left() + 6, frame.top() + 4, 28, 28);
    const QRectF plus(frame.right() - 34, frame.top() + 4, 28, 28);
    m_editorMinus = minus.translated(origin);
    m_editorPlus = plus.translated(origin);
    new IconButton(editor, m_context.engine, minus,
                   {.image = QStringLiteral("images/Minus-96.png"), .fallback = QStringLiteral("\u2212")},
                   [this] { editorMinus(); });
    new IconButton(editor, m_context.engine, plus,
                   {.image = QStringLiteral("images/Plus-96.png"), .fallback = QStringLiteral("+")},
                   [this] { editorPlus(); });
    TextObject::Style quantity = UiStyle::text(app, 15);
    quantity.bold = true;
    auto *shown = new TextObject(editor, Values::valueText(m_editing->quantity), quantity);
    shown->setAnchor(0.5, 0.5);
    shown->setPos(frame.center().x(), minus.center().y());

    // The editor is drawn again after each change, so the old key areas have to go first.
    m_editorKeys.clear();
    const double keyWidth = (editorWidth - 12) / 4;
    const QColor accent = UiStyle::color(app.settings.colorAuxiliar1);
    for (int times = 1; times <= 4; ++times) {
        const QRectF key(frame.left() + 6 + (times - 1) * keyWidth, frame.top() + 36, keyWidth - 2, 26);
        m_editorKeys.append(key.translated(origin));
        // With a step of 6 the keys read 6, 12, 18 and 24.
        auto *button = new FlatButton(editor, key.size(), Values::valueText(m_state.step * times),
                                      UiStyle::text(app, 11, Qt::white), accent);
        button->setPos(key.topLeft());
        button->setOnRelease([this, times] { editorMultiple(times); });
    }
}

void VariantGrid::editorPlus()
{
    if (!m_editing || writtenLength(m_editing->quantity + 1) >= QuantityPad::maxSteppedLength)
        return;
    setEdited(m_editing->quantity + m_state.step);
}

void VariantGrid::editorMinus()
{
    if (!m_editing || m_editing->quantity <= 0)
        return;
    const double quantity = std::max(0.0, m_editing->quantity - m_state.step);
    // Reaching 0 empties the cell: with a step of 6, 12 goes to 6 and then to no value.
    setEdited(quantity > 0 ? std::optional<double>(quantity) : std::nullopt);
}

void VariantGrid::editorMultiple(int times)
{
    if (!m_editing)
        return;
    // Sets the quantity rather than adding to it, so the third key at a step of 6 gives 18
    // whatever the cell held.
    setEdited(m_state.step * times);
    closeEditor();
}

void VariantGrid::closeEditor()
{
    m_editing.reset();
    m_editorKeys.clear();
    if (m_scroll)
        drawGrid();
}

void VariantGrid::add()
{
    SaleResult result;
    // The grid's total, not the quantity last set in the editor: a grid holding 12 in one cell
    // still adds after another cell was brought to 0, and the stock check weighs every cell.
    result.quantity = VariantCells::total(m_state.cells);
    result.price = m_state.price;
    result.unit = m_state.unit;
    result.article = m_state.params.codi;
    result.hasVariantGrid = true;
    result.variants = m_state.cells;
    // The check gets the complete result, cells included; when it refuses, m_added is not called.
    if (!SaleAddChecks::mayAdd(m_context, m_callbacks, m_state, result, SaleAddChecks::Form::Grid))
        return;
    m_added(result);
}
