/*
 * Carries the sale popup's opening parameters and its result across a scene change as plain maps.
 * Each toParams has a fromParams that reads the same keys, so a key changed on one side must
 * change on the other. A result nests: its grid is written as a list of rows, each a list of cell
 * maps made by VariantCell, and reading walks the same shape back. The coupon fields and the grid
 * travel only when their switch, `tipoSeleccionCupon` or `teGrid`, is on.
 */
#include "modules/scene_params/sale_params.h"

#include "modules/scene_params/param_fields.h"

#include <QVariantList>

QVariantMap SaleParams::toParams() const
{
    QVariantMap params{{QStringLiteral("codi"), codi},
                       {QStringLiteral("preu"), preu},
                       {QStringLiteral("unidadmedida"), unidadmedida},
                       {QStringLiteral("bajoPedido"), bajoPedido},
                       {QStringLiteral("rowid"), rowid}};
    // The presence of the selection kind is what switches coupon mode on.
    if (tipoSeleccionCupon) {
        // Kind 0 is a real choice, so the test is on presence and not on the value. Without a
        // kind, `cupon` and `row` are left out even when they are filled.
        params.insert(QStringLiteral("tipoSeleccionCupon"), *tipoSeleccionCupon);
        params.insert(QStringLiteral("cupon"), cupon);
        params.insert(QStringLiteral("row"), row);
    }
    return params;
}

SaleParams SaleParams::fromParams(const QVariantMap &params)
{
    SaleParams result;
    result.codi = ParamFields::text(params, QStringLiteral("codi"));
    result.preu = ParamFields::number(params, QStringLiteral("preu"));
    result.unidadmedida = ParamFields::text(params, QStringLiteral("unidadmedida"));
    result.bajoPedido = ParamFields::flag(params, QStringLiteral("bajoPedido"));
    result.rowid = ParamFields::whole(params, QStringLiteral("rowid"), -1);
    const QString kind = QStringLiteral("tipoSeleccionCupon");
    // A negative kind counts as none: with -1 in the map the coupon fields keep their empty
    // defaults, while 0 or 1 turns coupon mode on.
    if (params.contains(kind) && ParamFields::whole(params, kind, -1) >= 0) {
        result.tipoSeleccionCupon = ParamFields::whole(params, kind);
        result.cupon = ParamFields::record(params, QStringLiteral("cupon"));
        result.row = ParamFields::record(params, QStringLiteral("row"));
    }
    return result;
}

QVariantMap VariantCell::toParams() const
{
    return {{QStringLiteral("v1"), v1},
            {QStringLiteral("v2"), v2},
            {QStringLiteral("v1Index"), v1Index},
            {QStringLiteral("v2Index"), v2Index},
            {QStringLiteral("numLinVenta"), numLinVenta},
            // An emptied cell carries "" as the grid shows it.
            {QStringLiteral("cantidad"), cantidad ? QVariant(*cantidad) : QVariant(QString())},
            {QStringLiteral("importe"), importe},
            {QStringLiteral("precio"), precio}};
}

VariantCell VariantCell::fromParams(const QVariantMap &params)
{
    VariantCell cell;
    cell.v1 = ParamFields::record(params, QStringLiteral("v1"));
    cell.v2 = ParamFields::record(params, QStringLiteral("v2"));
    cell.v1Index = ParamFields::whole(params, QStringLiteral("v1Index"));
    cell.v2Index = ParamFields::whole(params, QStringLiteral("v2Index"));
    cell.numLinVenta = ParamFields::whole(params, QStringLiteral("numLinVenta"), -1);
    // -1 marks a cell without a quantity, so a stored 0 stays a quantity of 0 and is not taken for
    // an emptied cell.
    const double noQuantity = -1;
    const double quantity = ParamFields::number(params, QStringLiteral("cantidad"), noQuantity);
    if (quantity != noQuantity)
        cell.cantidad = quantity;
    cell.importe = ParamFields::number(params, QStringLiteral("importe"));
    cell.precio = ParamFields::number(params, QStringLiteral("precio"));
    return cell;
}

QVariantMap SaleResult::toParams() const
{
    QVariantMap params{{QStringLiteral("cantidad"), quantity},
                       {QStringLiteral("preu"), price},
                       {QStringLiteral("unidadmedida"), unit},
                       {QStringLiteral("article"), article},
                       {QStringLiteral("teGrid"), hasVariantGrid}};
    // Cells held while `hasVariantGrid` is false are not written. When it is true, a grid without
    // rows still writes `variants`, as an empty list.
    if (hasVariantGrid) {
        QVariantList rows;
        for (const QList<VariantCell> &cells : variants) {
            QVariantList row;
            for (const VariantCell &cell : cells)
                row.append(cell.toParams());
            // The row is wrapped in a QVariant to go in as one element. Appending the bare list
            // would pick the overload that joins lists, and two rows of three cells would end as
            // six loose cells.
            rows.append(QVariant(row));
        }
        params.insert(QStringLiteral("variants"), rows);
    }
    if (popup)
        params.insert(QStringLiteral("popup"), true);
    return params;
}

SaleResult SaleResult::fromParams(const QVariantMap &params)
{
    SaleResult result;
    result.quantity = ParamFields::number(params, QStringLiteral("cantidad"));
    result.price = ParamFields::number(params, QStringLiteral("preu"));
    result.unit = ParamFields::text(params, QStringLiteral("unidadmedida"));
    result.article = ParamFields::text(params, QStringLiteral("article"));
    result.hasVariantGrid = ParamFields::flag(params, QStringLiteral("teGrid"));
    result.popup = ParamFields::flag(params, QStringLiteral("popup"));
    // Only a list of lists of records is a grid: QVariant would make a list of a lone text.
    const auto isList = [](const QVariant &value) { return value.typeId() == QMetaType::QVariantList; };
    const QVariant grid = params.value(QStringLiteral("variants"));
    if (result.hasVariantGrid && isList(grid)) {
        for (const QVariant &row : grid.toList()) {
            QList<VariantCell> cells;
            // A row that is not a list becomes an empty row, so the rows after it keep their
            // index.
            for (const QVariant &cell : isList(row) ? row.toList() : QVariantList())
                cells.append(VariantCell::fromParams(cell.toMap()));
            result.variants.append(cells);
        }
    }
    return result;
}
