/*
 * Lays out one history document as a table row: up to three lines of text on the left and, when
 * prices are shown, three amounts on the right. The amounts are measured first, because the width
 * they take decides how far the title and the detail line are shortened. The texts are created
 * under the row and placed in its own coordinates.
 */
#include "screens/documents/history_row.h"

#include "app/app_state.h"
#include "app/date_text.h"
#include "app/value_conversions.h"
#include "engine/display/text_object.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "sales/sales_numbers.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <algorithm>

namespace HistoryRow {

namespace {

QString euros(double amount, const AppState &app)
{
    return SalesNumbers::formatNumber(SalesNumbers::Kind::Total, amount, app.settings) + QStringLiteral(" €");
}

// The y of the position is the middle of the line. An anchorX of 0 makes x the left edge of the
// text, 1 makes it the right edge.
TextObject *addText(TableRow &row, const QString &text, const TextObject::Style &style, QPointF at, double anchorX)
{
    auto *object = new TextObject(&row, text, style);
    object->setAnchor(anchorX, 0.5);
    object->setPos(at);
    return object;
}

// Empty for a delivery note, an unknown type or a missing date; render() then draws no third line.
// The time of an order is the six characters after the first eight of entrega, and a shorter value
// simply leaves it out.
QString detailLine(const HistoryDocument &document)
{
    if (document.tipo == QLatin1String("P") && !document.entrega.isEmpty())
        return Lang::text(QStringLiteral("document_detail_delivery_date")) + QLatin1Char(' ')
            + DateText::shownDate(document.entrega) + QLatin1Char(' ') + document.entrega.mid(8, 6).trimmed();
    if (document.tipo == QLatin1String("F") && !document.fechavto.isEmpty())
        return Lang::text(QStringLiteral("document_detail_expiration_date")) + QLatin1Char(' ')
            + DateText::shownDate(document.fechavto);
    return {};
}

} // namespace

QString typeLabel(const QString &tipo)
{
    if (tipo == QLatin1String("P"))
        return Lang::text(QStringLiteral("document_type_order"));
    if (tipo == QLatin1String("A"))
        return Lang::text(QStringLiteral("document_type_delivery_note"));
    if (tipo == QLatin1String("F"))
        return Lang::text(QStringLiteral("document_type_invoice"));
    return {};
}

QString title(const HistoryDocument &document)
{
    // Series "B" with number 125 gives "B-125" after the label; series "0" or none gives "125". An
    // unknown type has an empty label, so its title starts with the blank.
    const bool hasSeries = !document.serie.isEmpty() && document.serie != QLatin1String("0");
    return typeLabel(document.tipo).toUpper() + QLatin1Char(' ')
        + (hasSeries ? document.serie + QLatin1Char('-') : QString()) + QString::number(document.num_pedido);
}

namespace {

// The amounts column: wide enough for its widest line, as far as half the row; an amount
// still too wide there is drawn smaller, never shortened.
struct Amounts
{
    QString total;
    QString base;
    QString taxes;
    double width = 0;
};

Amounts amounts(const HistoryDocument &document, const AppState &app, const TextObject::Style &main,
                const TextObject::Style &small, double rowWidth)
{
    Amounts shown{
        euros(document.Importe_total, app),
        Lang::text(QStringLiteral("document_detail_base")) + QLatin1Char(' ') + euros(document.total, app),
        Lang::text(QStringLiteral("document_detail_taxes")) + QLatin1Char(' ') + euros(document.total_iva, app), 0};
    const double widest =
        std::max({TextObject::measureWidth(shown.total, main), TextObject::measureWidth(shown.base, small),
                  TextObject::measureWidth(shown.taxes, small)});
    // In a row 320 wide the column stays between 115.2 and 160, so a widest line of 200 gets 160.
    // In a row 600 wide the limits are 170 and 300. The lower limit cannot pass the upper one, as
    // std::clamp requires, because 0.36 of the row is below half of it.
    shown.width = std::clamp(widest, qMin(rowWidth * 0.36, 170.0), rowWidth * 0.5);
    return shown;
}

} // namespace

void render(TableRow &row, const HistoryDocument &document, const AppState &app)
{
    const QSizeF size = row.size();
    const TextObject::Style small = UiStyle::text(app, 10, Qt::gray);
    TextObject::Style main = UiStyle::text(app, 11);
    main.bold = true;
    // Either setting alone hides the amounts. The column then has width 0 and the texts on the
    // left get the whole row less its margins.
    const bool pricesShown = !app.settings.ocultarPrecioDochistory && !app.settings.ocultarPrecioSiArticleSinDto;
    const Amounts shown = pricesShown ? amounts(document, app, main, small, size.width()) : Amounts{};
    const double left = 10;
    const double textWidth = size.width() - shown.width - 2 * left;

    // The time shown is five characters of hora from position 9; a shorter value gives an empty
    // time.
    addText(row, DateText::shownDate(document.fecha) + QLatin1Char(' ') + document.hora.mid(9, 5), small, {left, 10},
            0);
    addText(row, TextShortening::shortenToWidth(title(document), main, textWidth), main, {left, 25}, 0);
    const QString detail = detailLine(document);
    if (!detail.isEmpty())
        addText(row, TextShortening::shortenToWidth(detail, small, textWidth), small, {left, 40}, 0);
    if (!pricesShown)
        return;
    // The amounts are anchored by their right edge, so they line up on the right whatever size
    // each is drawn at.
    const double right = size.width() - left;
    const double room = shown.width;
    addText(row, shown.total, TextShortening::shrunkToWidth(shown.total, main, room, 6), {right, 16}, 1);
    addText(row, shown.base, TextShortening::shrunkToWidth(shown.base, small, room, 6), {right, 31}, 1);
    addText(row, shown.taxes, TextShortening::shrunkToWidth(shown.taxes, small, room, 6), {right, 43}, 1);
}

} // namespace HistoryRow
