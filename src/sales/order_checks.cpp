/*
 * Answers the questions asked before an order is placed, and removes the lines that lack stock.
 * The check and the removal each build the sums per article once, up front, and pass them to
 * isShort, where a line is held either against its variant's stock or against its article's. The
 * amount rules read the totals already in the cart header, so these must be up to date before the
 * rules are asked.
 */
#include "sales/order_checks.h"

#include "app/value_conversions.h"
#include "data/bound_query.h"
#include "data/readers_documents.h"
#include "data/shared_connection.h"
#include "sales/cart_line_store.h"
#include "sales/line_stock.h"
#include "sales/order_totals.h"

#include <QHash>

namespace OrderChecks {

namespace {

const QString function = QStringLiteral("finpedido:fin");

bool hasVariant(const CartLine &line)
{
    return !line.VARIANTE1.isEmpty() || !line.VARIANTE2.isEmpty();
}

bool isPromotionOrCoupon(const CartLine &line)
{
    return line.es_promocion || line.es_cupon;
}

double articleStock(const DataState &data, const QString &code)
{
    for (const Article &article : data.articles) {
        if (article.codic_article == code)
            return article.existencias;
    }
    return 0;
}

// What each article's lines without a variant ask for together.
QHash<QString, double> summedQuantities(const AppState &app, const DataState &data)
{
    QHash<QString, double> sums;
    for (const CartLine &line : data.cartLines) {
        // Must stay the opposite of the test in isShort: a line left out of the sums here is
        // judged there by its own quantity. With variants off, lines that carry variant values are
        // summed too.
        if (!(app.settings.conVariantes && hasVariant(line)))
            sums[line.num_producto] += line.Cantidad;
    }
    return sums;
}

// Stock equal to the demand is enough. With lines of 4 and 2 and a stock of 5, the sum is 6 and
// both lines are short, even though either would fit alone.
bool isShort(SalesContext &context, const CartLine &line, const QHash<QString, double> &sums)
{
    if (context.app.settings.conVariantes && hasVariant(line))
        return LineStock::lineStock(context, line) < line.Cantidad;
    return articleStock(context.data, line.num_producto) < sums.value(line.num_producto);
}

double unpaidReceipts(SalesContext &context)
{
    if (!checkDbConn(context.app, context.data, function))
        return 0;
    return Values::numberOrZero(BoundQuery::lastValue(
        context.data.dbConn, QStringLiteral("SELECT SUM(Importe_pendiente) FROM CapCobros WHERE liquidada = 0"), {},
        function));
}

} // namespace

bool hasPendingReceipts(const DataState &data)
{
    // The back office may deliver the status as text; the column we create holds a number.
    const QVariant status = data.customer.row.value(QStringLiteral("estado"));
    // A status present in the row decides alone; the record's number is used only when the row has
    // none.
    if (status.isValid())
        return status.toString().trimmed() == QLatin1String("2");
    return data.customer.estado == 2;
}

bool exceedsCreditLimit(SalesContext &context)
{
    if (!Values::isTrue(context.data.configuration.value(QStringLiteral("BloqueoRiesgo"))))
        return false;
    const double total = context.data.cartHeader.Importe_total;
    // The total is tested first, so an order of 0 or less runs no query. Reaching the credit
    // exactly passes: with 300 unpaid and a credit of 500, a total of 200 is accepted and 200.01
    // is not.
    return total > 0 && unpaidReceipts(context) + total > context.data.customer.credito;
}

bool hasQuantity(const DataState &data)
{
    return std::any_of(data.cartLines.cbegin(), data.cartLines.cend(),
                       [](const CartLine &line) { return line.Cantidad > 0; });
}

std::optional<qsizetype> firstLineWithoutStock(SalesContext &context)
{
    const QHash<QString, double> sums = summedQuantities(context.app, context.data);
    const QList<CartLine> &lines = context.data.cartLines;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (lines.at(index).Cantidad > 0 && isShort(context, lines.at(index), sums))
            return index;
    }
    return std::nullopt;
}

int removeLinesWithoutStock(SalesContext &context)
{
    const QHash<QString, double> sums = summedQuantities(context.app, context.data);
    // The lines are chosen before anything is deleted, against the sums of the full cart, so lines
    // that fail together go together.
    QList<qint64> doomed;
    for (const CartLine &line : std::as_const(context.data.cartLines)) {
        if (!isPromotionOrCoupon(line) && isShort(context, line, sums))
            doomed.append(line.idlinea);
    }
    for (const qint64 idlinea : std::as_const(doomed))
        CartLineStore::deleteLine(context, idlinea);
    // The deletes work on rows by id; the reread brings cartLines in step, and the totals are
    // summed from that list.
    readCartLines(context.app, context.data);
    recalculateTotals(context);
    return int(doomed.size());
}

bool belowMinimumAmount(const AppState &app, const DataState &data)
{
    const double minimum = app.settings.bloquearVentaImporteMinimo;
    return minimum > 0 && minimum > data.cartHeader.Importe_total;
}

} // namespace OrderChecks
