/*
 * Fills the variant cells that the popup's size list and grid show. build pairs each value of one
 * dimension with each of the other, and refill looks up the cell's codes in the cart or the
 * coupon's choice. refill sets its defaults before any lookup, so a cell can be filled again
 * without keeping old values. The variant codes tie a cell to its line, not a stored index.
 */
#include "screens/cart/variant_cells.h"

#include "sales/coupon_choice.h"
#include "sales/variant_lines.h"

namespace VariantCells {

QString code1(const VariantCell &cell)
{
    return cell.v1.value(QStringLiteral("CODIGO")).toString();
}

QString code2(const VariantCell &cell)
{
    return cell.v2.value(QStringLiteral("CODIGO")).toString();
}

namespace {

double couponQuantity(SalesContext &context, const SalePopupState &state, const VariantCell &cell)
{
    const QString kind = state.gifts() ? QStringLiteral("R") : QStringLiteral("O");
    return CouponChoice::chosenQuantity(context, state.params.cupon.value(QStringLiteral("Codigo")).toString(), kind,
                                        state.params.codi, code1(cell), code2(cell));
}

void takeLine(const SalesContext &context, const CartLine &line, VariantCell &cell, double popupPrice)
{
    const bool net = context.app.settings.preuNetPP;
    cell.importe = line.Importe - (net ? line.Importe_DtoPP : 0);
    // A line of quantity 0 has no price per unit to work out and takes the popup's. Otherwise, in
    // net mode, an Importe of 20, an Importe_DtoPP of 2 and a Cantidad of 4 give an amount of 18
    // and a price of 4.5.
    if (line.Cantidad == 0)
        cell.precio = popupPrice;
    else
        cell.precio = net ? (line.Importe - line.Importe_DtoPP) / line.Cantidad
                          : line.Precio_unitario - line.Importe_DtoCliPro / line.Cantidad;
}

} // namespace

void refill(SalesContext &context, const SalePopupState &state, VariantCell &cell)
{
    cell.numLinVenta = -1;
    cell.importe = 0;
    cell.precio = state.price;
    // Gifts do not look at the cart: their quantity comes from the coupon's choice, at price and
    // amount 0.
    if (state.gifts()) {
        cell.cantidad = couponQuantity(context, state, cell);
        cell.precio = 0;
        return;
    }
    const std::optional<qsizetype> index =
        VariantLines::variantLineIndex(context.data, state.params.codi, code1(cell), code2(cell));
    cell.cantidad = 0;
    if (index) {
        const CartLine &line = context.data.cartLines.at(*index);
        // numLinVenta counts from 1, and -1 means no line.
        cell.numLinVenta = int(*index) + 1;
        cell.cantidad = line.Cantidad;
        takeLine(context, line, cell, state.price);
    }
    if (state.coupons())
        cell.cantidad = couponQuantity(context, state, cell);
}

QList<QList<VariantCell>> build(SalesContext &context, const SalePopupState &state, const ArticleVariants &variants)
{
    QList<QList<VariantCell>> cells;
    for (qsizetype row = 0; row < variants.dimension2.size(); ++row) {
        QList<VariantCell> cellsOfRow;
        for (qsizetype column = 0; column < variants.dimension1.size(); ++column) {
            VariantCell cell;
            cell.v1 = variants.dimension1.at(column).toRecord();
            cell.v2 = variants.dimension2.at(row).toRecord();
            cell.v1Index = int(column) + 1;
            cell.v2Index = int(row) + 1;
            refill(context, state, cell);
            // Overwrites the amount and price refill took from the line, keeping its quantity: at
            // a popup price of 3 a cell of 4 shows 12.
            cell.importe = state.price * cell.cantidad.value_or(0);
            cell.precio = state.price;
            cellsOfRow.append(cell);
        }
        cells.append(cellsOfRow);
    }
    return cells;
}

double total(const QList<QList<VariantCell>> &cells)
{
    double sum = 0;
    for (const QList<VariantCell> &row : cells) {
        for (const VariantCell &cell : row)
            sum += cell.cantidad.value_or(0);
    }
    return sum;
}

} // namespace VariantCells
