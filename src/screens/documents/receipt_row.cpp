/*
 * Lays out one pending receipt as a table row, with date, title and due date stacked on the left
 * and the total at the right edge. A fixed share of the width is set aside for the total, and the
 * title is shortened to what remains.
 */
#include "screens/documents/receipt_row.h"

#include "app/app_state.h"
#include "app/date_text.h"
#include "app/value_conversions.h"
#include "engine/display/text_object.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

namespace ReceiptRow {

namespace {

void addText(TableRow &row, const QString &text, const TextObject::Style &style, QPointF at, double anchorX)
{
    auto *object = new TextObject(&row, text, style);
    object->setAnchor(anchorX, 0.5);
    object->setPos(at);
}

} // namespace

// Series "B" and number 77 give the translated label in capitals, then "B" and "77", each after
// two blanks; an empty series leaves four blanks in a row.
QString title(const Receipt &receipt)
{
    return Lang::text(QStringLiteral("document_type_invoice")).toUpper() + QStringLiteral("  ") + receipt.serie
        + QStringLiteral("  ") + QString::number(receipt.num_factura);
}

void render(TableRow &row, const Receipt &receipt, const AppState &app)
{
    const QSizeF size = row.size();
    const TextObject::Style small = UiStyle::text(app, 10, Qt::gray);
    TextObject::Style main = UiStyle::text(app, 12);
    main.bold = true;
    const double left = 10;
    // A row 320 wide keeps 112 for the total and leaves 188 for the title after both margins. From
    // 400 upwards the share stays at 140.
    const double amountWidth = qMin(size.width() * 0.35, 140.0);
    const double textWidth = size.width() - amountWidth - 2 * left;
    addText(row, DateText::shownDate(receipt.fecha), small, {left, 10}, 0);
    addText(row, TextShortening::shortenToWidth(title(receipt), main, textWidth), main, {left, 25}, 0);
    addText(row,
            Lang::text(QStringLiteral("expiration")) + QStringLiteral(". ") + DateText::shownDate(receipt.fechavto),
            small, {left, 40}, 0);
    addText(row, Values::valueText(receipt.total) + QStringLiteral(" €"), main, {size.width() - left, 25}, 1);
}

} // namespace ReceiptRow
