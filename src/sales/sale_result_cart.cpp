/*
 * Carries a sale result into the cart. A result with a variant grid is applied cell by cell; one
 * without goes to the article's existing line, or makes a new line when there is none. The Outcome
 * tells the caller whether the result was taken, whether lines were added, whether its rows need
 * reloading and what notice to show. A unit change is a separate path, which reprices the
 * article's record and drops its old cart line.
 */
#include "sales/sale_result_cart.h"

#include "app/value_conversions.h"
#include "sales/cart_line_removal.h"
#include "sales/customer_price.h"
#include "sales/line_insertion.h"
#include "sales/line_recalculation.h"
#include "sales/price_lookup.h"
#include "sales/product_hook.h"
#include "sales/variant_lines.h"

namespace SaleResultCart {

namespace {

bool isCounting(const CartLine &line, const QString &article)
{
    return line.num_producto == article && line.Cantidad != 0 && line.linea_cupon != QLatin1String("R")
        && !line.es_promocion;
}

// The index must come from editedLine, as it is used without a check. Quantity 0 means removal;
// any other quantity replaces the old one and is not added to it.
Outcome applyToLine(CouponContext &context, const SaleResult &result, int index)
{
    QList<CartLine> &lines = context.data().cartLines;
    if (result.quantity == 0) {
        CartLineRemoval::removeLine(context.sales, lines.at(index).idlinea);
        return {.accepted = true, .linesAdded = false, .reloadRows = true, .notice = std::nullopt};
    }
    CartLine &line = lines[index];
    line.Cantidad = result.quantity;
    line.unidadmedida = result.unit;
    // The unit may have changed along with the quantity, so the price is looked up again rather
    // than kept.
    recalculateLine(context.sales, line, Repricing::LookUpAgain);
    return {.accepted = true, .linesAdded = false, .reloadRows = false, .notice = std::nullopt};
}

Outcome insertNew(CouponContext &context, const SaleResult &result)
{
    // The product check is asked here only for a result that did not come from the popup.
    if (!result.popup) {
        if (ProductCheck check = ProductHook::check(context); !check.passed)
            return {.accepted = false, .linesAdded = false, .reloadRows = false, .notice = std::move(check.notice)};
    }
    // The size before the insert shows whether a line was really added; the result counts as
    // accepted either way.
    const qsizetype before = context.data().cartLines.size();
    LineRequest request;
    request.num_producto = result.article;
    request.Cantidad = result.quantity;
    request.unidadmedida = result.unit;
    insertLine(context.sales, request);
    return {.accepted = true,
            .linesAdded = context.data().cartLines.size() > before,
            .reloadRows = true,
            .notice = std::nullopt};
}

// Cells without a quantity, with quantity 0 or lacking either variant code are passed over, so a
// cell at 0 leaves an existing line of that variant as it is.
bool isTaken(const VariantCell &cell)
{
    return cell.cantidad && *cell.cantidad != 0 && !cell.v1.value(QStringLiteral("CODIGO")).toString().isEmpty()
        && !cell.v2.value(QStringLiteral("CODIGO")).toString().isEmpty();
}

QString field(const QVariantMap &value, const char *name)
{
    return value.value(QString::fromLatin1(name)).toString();
}

// A filled cell: its variant's line takes the quantity at its prices, or a new line is made.
// Not passed when the product check refused the new line.
ProductCheck applyCell(CouponContext &context, const QString &article, const VariantCell &cell, bool &inserted)
{
    const QString code1 = field(cell.v1, "CODIGO");
    const QString code2 = field(cell.v2, "CODIGO");
    // An existing line skips the product check and keeps its prices; the check is for new lines
    // only.
    if (const auto index = VariantLines::variantLineIndex(context.data(), article, code1, code2)) {
        CartLine &line = context.data().cartLines[*index];
        line.Cantidad = *cell.cantidad;
        recalculateLine(context.sales, line, Repricing::Keep);
        return {};
    }
    if (ProductCheck check = ProductHook::check(context); !check.passed)
        return check;
    LineRequest request;
    request.num_producto = article;
    request.Cantidad = *cell.cantidad;
    request.VARIANTE1 = code1;
    request.VARIANTE2 = code2;
    request.dVARIANTE1 = field(cell.v1, "DESCRIPCION2");
    request.dVARIANTE2 = field(cell.v2, "DESCRIPCION2");
    // The insert must stand first: with `inserted` on the left, the short circuit would skip every
    // insert after the first success.
    inserted = insertLine(context.sales, request) || inserted;
    return {};
}

Outcome applyGrid(CouponContext &context, const SaleResult &result)
{
    bool inserted = false;
    for (const QList<VariantCell> &row : result.variants) {
        for (const VariantCell &cell : row) {
            if (!isTaken(cell))
                continue;
            // A refusal stops the grid but undoes nothing. If the second of three new variants is
            // refused, the first stays in the cart, the third is not tried, and linesAdded still
            // reports the first.
            if (ProductCheck check = applyCell(context, result.article, cell, inserted); !check.passed)
                return {.accepted = false,
                        .linesAdded = inserted,
                        .reloadRows = inserted,
                        .notice = std::move(check.notice)};
        }
    }
    return {.accepted = true, .linesAdded = inserted, .reloadRows = inserted, .notice = std::nullopt};
}

// The article's first line that is not a promotion line, whatever its quantity: the line a
// unit change replaces.
int unitLine(const DataState &data, const QString &article)
{
    // Looser than isCounting: lines with quantity 0 and those marked "R" in linea_cupon match as
    // well.
    const QList<CartLine> &lines = data.cartLines;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (lines.at(index).num_producto == article && !lines.at(index).es_promocion)
            return static_cast<int>(index);
    }
    return -1;
}

// Keeps the three price fields in step: for a price of 40 with 25 percent off, CampoLibre10 holds
// 40, dto 25 and tarifa1 30.
void reprice(SalesContext &context, Article &article, const QString &unit)
{
    const CustomerPrice found =
        customerPrice(context, article.codic_article, unit,
                      DiscountKeys{article.familia, article.subfamilia, article.grupo_descuento});
    article.CampoLibre10 = Values::valueText(found.price);
    article.dto = found.discount;
    article.tarifa1 = found.price - found.price * found.discount / 100;
}

} // namespace

int editedLine(const DataState &data, const QString &article, int expected)
{
    const QList<CartLine> &lines = data.cartLines;
    // The index was noted earlier and the cart may have changed since, so it is used only if that
    // line still counts for the article. Otherwise, or with -1, the first counting line is taken.
    if (expected >= 0 && expected < lines.size() && isCounting(lines.at(expected), article))
        return expected;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (isCounting(lines.at(index), article))
            return static_cast<int>(index);
    }
    return -1;
}

Outcome apply(CouponContext &context, const SaleResult &result, int cartLineIndex)
{
    // The grid comes first: when there is one, the result's own quantity and unit are not used.
    if (!result.variants.isEmpty())
        return applyGrid(context, result);
    const int index = editedLine(context.data(), result.article, cartLineIndex);
    if (index >= 0)
        return applyToLine(context, result, index);
    if (result.quantity == 0) // nothing to remove; a line the row noted has gone meanwhile
        return {.accepted = false, .linesAdded = false, .reloadRows = cartLineIndex >= 0, .notice = std::nullopt};
    return insertNew(context, result);
}

// False only for an empty unit; an article that is not in the list still gives true.
bool changeUnit(CouponContext &context, const QString &article, const QString &unit)
{
    if (unit.isEmpty())
        return false;
    for (Article &record : context.data().articles) {
        if (record.codic_article != article)
            continue;
        record.unidadMedidaSeleccionada = unit;
        const int line = unitLine(context.data(), article);
        // When the cart line already has this unit, in whatever letter case, the record takes the
        // unit but its prices and the line stay as they are.
        if (line >= 0 && context.data().cartLines.at(line).unidadmedida.compare(unit, Qt::CaseInsensitive) == 0)
            return true;
        reprice(context.sales, record, unit);
        // The old line is removed, not converted: its quantity was counted in the former unit.
        if (line >= 0)
            CartLineRemoval::removeLine(context.sales, context.data().cartLines.at(line).idlinea);
    }
    return true;
}

} // namespace SaleResultCart
