/*
 * Turns a sale popup's result into cart changes, by one of two paths. Without variants, the
 * target's line is rewritten and priced again, or a new line is requested when the target names
 * none. With variants, the target is not consulted: each filled cell goes to
 * writeVariantQuantity(), which finds its line by article and variant codes.
 */
#include "sales/sheet_sale.h"

#include "sales/line_insertion.h"
#include "sales/line_recalculation.h"
#include "sales/variant_lines.h"

namespace {

CartLine *targetLine(SalesContext &context, const SheetSale::Target &target)
{
    // Places count from 1: place 1 is index 0, while -1 becomes -2 and falls out with the other
    // values out of range.
    const qsizetype index = target.cartLine - 1;
    if (index < 0 || index >= context.data.cartLines.size())
        return nullptr;
    CartLine &line = context.data.cartLines[index];
    return line.num_producto == target.article ? &line : nullptr;
}

bool applyQuantity(SalesContext &context, const SheetSale::Target &target, const SaleResult &result)
{
    if (CartLine *line = targetLine(context, target)) {
        line->Cantidad = result.quantity;
        line->unidadmedida = result.unit;
        recalculateLine(context, *line, Repricing::LookUpAgain);
        return true;
    }
    LineRequest request;
    request.num_producto = target.article;
    request.Cantidad = result.quantity;
    request.unidadmedida = result.unit;
    return insertLine(context, request);
}

bool applyGrid(SalesContext &context, const SaleResult &result)
{
    bool written = false;
    const QString code = QStringLiteral("CODIGO");
    const QString description = QStringLiteral("DESCRIPCION2");
    for (const QList<VariantCell> &row : result.variants) {
        for (const VariantCell &cell : row) {
            if (!cell.cantidad || *cell.cantidad == 0)
                continue;
            // The empty unit matters only for a new line; a line already in the cart keeps the
            // unit it has.
            const VariantLines::VariantLineRequest request{
                result.article,
                cell.v1.value(code).toString(),
                cell.v2.value(code).toString(),
                cell.v1.value(description).toString(),
                cell.v2.value(description).toString(),
                QString(),
            };
            // One written cell is enough for true. The |= still makes the call for later cells,
            // which || would skip after the first success.
            written |= VariantLines::writeVariantQuantity(context, request, *cell.cantidad).has_value();
        }
    }
    return written;
}

} // namespace

namespace SheetSale {

bool apply(SalesContext &context, const Target &target, const SaleResult &result)
{
    if (!result.variants.isEmpty())
        return applyGrid(context, result);
    return applyQuantity(context, target, result);
}

} // namespace SheetSale
