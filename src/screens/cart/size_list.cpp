/*
 * Shows the variant cells of the shared SalePopupState as table rows and carries each press of a
 * row's buttons to the cart or to the coupon selector. A plus is checked and written at once; a
 * minus changes the cell first and is written after a delay, possibly after a question about an
 * applied coupon. Both end in write, which stores the quantity, reads the cell back from the cart
 * and redraws. In coupon mode stepCoupon replaces that path and the parent's answer becomes the
 * cell's quantity. Rows, presses and pending writes all name a cell by the same flat index.
 */
#include "screens/cart/size_list.h"

#include "app/value_conversions.h"
#include "data/customer_switches.h"
#include "data/readers_units.h"
#include "engine/core/engine.h"
#include "engine/display/group_object.h"
#include "engine/display/text_object.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "sales/coupon_application.h"
#include "sales/coupon_context.h"
#include "sales/coupon_records.h"
#include "sales/coupon_removal.h"
#include "sales/price_display.h"
#include "sales/product_hook.h"
#include "sales/product_status.h"
#include "sales/quantity_rules.h"
#include "sales/variant_lines.h"
#include "screens/cart/sale_add_checks.h"
#include "screens/cart/variant_cells.h"
#include "ui/coupon_follow_up.h"
#include "ui/icon_button.h"
#include "ui/product_check_notice.h"
#include "ui/screen_callbacks.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <algorithm>

namespace {

constexpr double buttonSize = 30;

const Article *catalogueArticle(const DataState &data, const QString &code)
{
    const auto found = std::find_if(data.articles.begin(), data.articles.end(),
                                    [&code](const Article &article) { return article.codic_article == code; });
    return found == data.articles.end() ? nullptr : &*found;
}

TextObject *addText(TableRow &row, const QString &text, const TextObject::Style &style, QPointF at, double width)
{
    auto *object = new TextObject(&row, TextShortening::shortenToWidth(text, style, width), style);
    object->setAnchor(0, 0.5);
    object->setPos(at);
    return object;
}

} // namespace

// Context, callbacks and state are kept by reference, and the row renderer, the buttons and the
// delayed writes capture this list itself, so they rely on these objects still being there when
// they run.
SizeList::SizeList(CouponContext &context, const ScreenCallbacks &callbacks, SalePopupState &state,
                   std::function<CouponVariantReceiver *()> couponParent)
    : m_context(context)
    , m_callbacks(callbacks)
    , m_state(state)
    , m_couponParent(std::move(couponParent))
{
}

int SizeList::rowCount() const
{
    int count = 0;
    for (const QList<VariantCell> &row : m_state.cells)
        count += int(row.size());
    return count;
}

// Rows are laid end to end: with 3 columns, index 4 is row 1, column 1. The width is read from the
// first row, so there must be one and all rows must be equally long; index must lie below
// rowCount().
VariantCell &SizeList::cellAt(int index)
{
    const int columns = int(m_state.cells.first().size());
    return m_state.cells[index / columns][index % columns];
}

const VariantCell &SizeList::cellAt(int index) const
{
    const int columns = int(m_state.cells.first().size());
    return m_state.cells.at(index / columns).at(index % columns);
}

// Picks the record a row's text, codes and stock are read from: v1 when dimension 1 has more than
// one value, otherwise v2, since a single v1 would be the same in every row.
QVariantMap SizeList::described(const VariantCell &cell) const
{
    return m_state.variants.dimension1.size() > 1 ? cell.v1 : cell.v2;
}

void SizeList::draw(GroupObject &view, QRectF body)
{
    ScrollView::Options options;
    options.size = body.size();
    auto *table = new TableView(&view, m_context.engine, options);
    table->setPos(body.topLeft());
    m_table = table;
    // renderRow places everything by this width, so it has to be set before a row is rendered.
    m_width = body.width();
    table->setRowRenderer([this](TableRow &row) { renderRow(row); });
    TableRowOptions rowOptions;
    rowOptions.height = rowHeight;
    for (int index = 0; index < rowCount(); ++index)
        table->insertRow(rowOptions);
}

QRectF SizeList::localPlus() const
{
    return QRectF(m_width - 15 - buttonSize, 25, buttonSize, buttonSize);
}

// Leaves 60 between the buttons for the quantity. At a width of 320 plus starts at 275 and minus
// at 185, so the gap runs from 215 to 275 and the number is centred on 245.
QRectF SizeList::localMinus() const
{
    return localPlus().translated(-(buttonSize + 60), 0);
}

QRectF SizeList::plusRect(int index) const
{
    TableRow *row = m_table ? m_table->renderedRow(index) : nullptr;
    return row ? localPlus().translated(row->stageBounds().topLeft()) : QRectF();
}

QRectF SizeList::minusRect(int index) const
{
    TableRow *row = m_table ? m_table->renderedRow(index) : nullptr;
    return row ? localMinus().translated(row->stageBounds().topLeft()) : QRectF();
}

void SizeList::renderRow(TableRow &row)
{
    const AppState &app = m_context.app();
    const VariantCell &cell = cellAt(row.index());
    const QVariantMap value = described(cell);
    const double textWidth = localMinus().left() - 16;

    TextObject::Style name = UiStyle::text(app, 12);
    name.bold = true;
    addText(row, value.value(QStringLiteral("DESCRIPCION2")).toString(), name, QPointF(10, 12), m_width - 20);

    const bool gifts = m_state.gifts();
    const TextObject::Style detail = UiStyle::text(app, 11, Qt::darkGray);
    if (!app.settings.ocultarPrecioUnidad && !gifts) {
        // Drops the leading " / " of the suffix: " / Box" gives "Box".
        const QString unitName = m_state.unit.isEmpty() ? QString() : m_state.unitSuffix.mid(3);
        addText(row, PriceDisplay::unitPriceText(cell.precio, unitName), detail, QPointF(10, 32), textWidth);
    }
    if (m_state.amountShown && (app.settings.showPreus || !app.user.isEmpty()) && !gifts)
        addText(row, PriceDisplay::moneyText(cell.importe), UiStyle::text(app, 11), QPointF(10, 49), textWidth);
    addText(row,
            value.value(QStringLiteral("CODIGO_ARTICULO")).toString() + QStringLiteral(" / ")
                + value.value(QStringLiteral("CODIGO")).toString(),
            UiStyle::text(app, 9, Qt::gray), QPointF(10, 66), textWidth);

    const Article *article = catalogueArticle(m_context.data(), m_state.params.codi);
    const QString stockKind = app.settings.tipoStock;
    if (article && !stockKind.isEmpty() && stockKind != QLatin1String("NOMOSTRAR")) {
        // For an article sold in multiples the default quantity is taken off first, so a stock of
        // 10 with a cant_defecto of 12 is judged as -2.
        double stock = Values::numberOrZero(value.value(QStringLiteral("STOCK")));
        if (QuantityRules::soldInMultiples(app.settings, article->solomultiplo.value_or(false)))
            stock -= article->cant_defecto;
        // No variant codes: with them the status counts every variant as available.
        const ProductStatus status = stockStatus(app, stock, m_state.params.bajoPedido, QString(), QString());
        TextObject::Style style = UiStyle::text(app, 9, UiStyle::color(status.colour));
        style.alignment = Qt::AlignRight;
        auto *text = new TextObject(&row, status.text, style);
        text->setAnchor(1, 0.5);
        text->setPos(m_width - 15, 66);
    }

    Engine &engine = m_context.engine;
    const int index = row.index();
    new IconButton(&row, engine, localMinus(),
                   {.image = QStringLiteral("images/Minus-96.png"), .fallback = QStringLiteral("\u2212")},
                   [this, index] { minus(index); });
    new IconButton(&row, engine, localPlus(),
                   {.image = QStringLiteral("images/Plus-96.png"), .fallback = QStringLiteral("+")},
                   [this, index] { plus(index); });
    TextObject::Style quantity = UiStyle::text(app, 16);
    quantity.bold = true;
    quantity.alignment = Qt::AlignHCenter;
    auto *shown = new TextObject(&row, Values::valueText(cell.cantidad.value_or(0)), quantity);
    shown->setAnchor(0.5, 0.5);
    shown->setPos((localMinus().right() + localPlus().left()) / 2, localPlus().center().y());
}

void SizeList::plus(int index)
{
    if (m_state.coupons()) {
        stepCoupon(index, VariantStep::Up);
        return;
    }
    VariantCell &cell = cellAt(index);
    const double quantity = cell.cantidad.value_or(0) + m_state.step;
    const double stock = Values::numberOrZero(described(cell).value(QStringLiteral("STOCK")));
    // Both checks come before the cell is touched, so a refused press leaves its quantity as it
    // was.
    if (m_context.app().settings.bloquearVentaSinStock
        && QuantityRules::exceedsStock(m_context.sales, stock, m_state.params.codi, m_state.unit, quantity)) {
        SaleAddChecks::notify(m_callbacks, QStringLiteral("action_add_to_cart"),
                              Lang::text(QStringLiteral("error_product_out_of_stock")));
        return;
    }
    if (!ProductCheckNotice::passes(m_callbacks, ProductHook::check(m_context)))
        return;
    cell.cantidad = quantity;
    write(index);
}

void SizeList::minus(int index)
{
    if (m_state.coupons()) {
        if (cellAt(index).cantidad.value_or(0) > 0)
            stepCoupon(index, VariantStep::Down);
        return;
    }
    VariantCell &cell = cellAt(index);
    const double before = cell.cantidad.value_or(0);
    if (before <= 0)
        return;
    // Stops at 0: from 4 with a step of 6 the result is 0, not -2.
    const double quantity = std::max(0.0, before - m_state.step);
    const QString article = m_state.params.codi;
    const std::optional<qsizetype> line =
        VariantLines::variantLineIndex(m_context.data(), article, VariantCells::code1(cell), VariantCells::code2(cell));
    // A variant already in the cart is judged in its line's own unit, which may differ from the
    // popup's.
    const QString lineUnit = line ? m_context.data().cartLines.at(*line).unidadmedida : m_state.unit;
    cell.cantidad = quantity;
    if (shouldShowCoupons(m_context.app(), m_context.data())
        && CouponRemoval::changeBreaksObjective(m_context, article, quantity, lineUnit)) {
        m_callbacks.ask(CouponRemoval::removalQuestion(), [this, index, before](int button) {
            // Button 0 goes ahead: the coupon is removed first and the reduced quantity written
            // afterwards. Any other answer puts back the old quantity. The answer comes through a
            // callback, so the cell is looked up again by index instead of through the reference
            // above.
            if (button != 0) {
                cellAt(index).cantidad = before;
                refresh();
                return;
            }
            CouponFollowUps::carryOut(
                m_context.engine, m_callbacks,
                CouponRemoval::removeCoupon(m_context, CouponRecords::appliedCode(m_context.sales)));
            scheduleWrite(index);
        });
        return;
    }
    refresh();
    scheduleWrite(index);
}

// The selector has the last word: whatever quantity it answers is shown, and this path does not
// call write. Without a selector the press does nothing.
void SizeList::stepCoupon(int index, VariantStep step)
{
    CouponVariantReceiver *parent = m_couponParent ? m_couponParent() : nullptr;
    if (!parent)
        return;
    VariantCell &cell = cellAt(index);
    const double quantity = parent->stepCouponVariant(m_state.params.row, step, cell.cantidad.value_or(0),
                                                      VariantCells::code1(cell), VariantCells::code2(cell));
    cell.cantidad = quantity;
    if (!m_state.gifts())
        cell.importe = cell.precio * quantity;
    refresh();
}

void SizeList::scheduleWrite(int index)
{
    // An index waits once, but every press starts its own timer. Presses at 0 and 100 ms that take
    // a cell from 5 to 3 are written as 3 by the first timer at 150 ms; the second finds the index
    // gone and does nothing.
    if (!m_pending.contains(index))
        m_pending.append(index);
    m_callbacks.later(writeDelayMs, [this, index] {
        if (m_pending.contains(index))
            write(index);
    });
}

void SizeList::flushPendingWrites()
{
    // Iterates over a copy, because write removes the index from m_pending.
    const QList<int> pending = m_pending;
    for (int index : pending)
        write(index);
}

// Writes the cell's quantity as it stands now; the line is found again by its variant codes.
void SizeList::write(int index)
{
    // Taken off first, so a plus also settles a minus still waiting on the same cell: its timer
    // then finds nothing to write.
    m_pending.removeAll(index);
    VariantCell &cell = cellAt(index);
    const VariantLines::VariantLineRequest request{m_state.params.codi,
                                                   VariantCells::code1(cell),
                                                   VariantCells::code2(cell),
                                                   cell.v1.value(QStringLiteral("DESCRIPCION2")).toString(),
                                                   cell.v2.value(QStringLiteral("DESCRIPCION2")).toString(),
                                                   m_state.unit};
    VariantLines::writeVariantQuantity(m_context.sales, request, cell.cantidad.value_or(0));
    // Replaces the cell's quantity, amount and price with what the cart now holds, so the row
    // shows the stored result rather than the requested one.
    VariantCells::refill(m_context.sales, m_state, cell);
    refresh();
    if (shouldShowCoupons(m_context.app(), m_context.data()))
        static_cast<void>(CouponApplication::updateApplied(m_context)); // a refresh: nothing to tell
}

void SizeList::refresh()
{
    // The pointer is null before draw and once the table is destroyed; a write can still go
    // through then.
    if (m_table)
        m_table->reloadData();
}
