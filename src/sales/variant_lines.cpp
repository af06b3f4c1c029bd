/*
 * Finds the cart line of one variant of an article and brings it to a requested quantity. The
 * search comes first, and its outcome together with the sign of the quantity decides between
 * inserting, removing and repricing.
 */
#include "sales/variant_lines.h"

#include "sales/cart_line_removal.h"
#include "sales/line_insertion.h"
#include "sales/line_recalculation.h"

namespace VariantLines {

std::optional<qsizetype> variantLineIndex(const DataState &data, const QString &article, const QString &variant1,
                                          const QString &variant2)
{
    const QList<CartLine> &lines = data.cartLines;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const CartLine &line = lines.at(index);
        // Promotion and gift lines can carry the same article and variants; skipping them keeps a
        // requested quantity from overwriting them.
        if (line.num_producto == article && line.VARIANTE1 == variant1 && line.VARIANTE2 == variant2
            && !line.es_promocion && line.linea_cupon != QLatin1String("R"))
            return index;
    }
    return std::nullopt;
}

std::optional<qsizetype> writeVariantQuantity(SalesContext &context, const VariantLineRequest &request, double quantity)
{
    const std::optional<qsizetype> index =
        variantLineIndex(context.data, request.article, request.variant1, request.variant2);
    if (!index) {
        if (quantity <= 0)
            return std::nullopt;
        LineRequest line;
        line.num_producto = request.article;
        line.Cantidad = quantity;
        line.unidadmedida = request.unit;
        line.VARIANTE1 = request.variant1;
        line.VARIANTE2 = request.variant2;
        line.dVARIANTE1 = request.description1;
        line.dVARIANTE2 = request.description2;
        if (!insertLine(context, line))
            return std::nullopt;
        // insertLine() tells whether it succeeded, not where the line went, so the place is
        // searched for again.
        return variantLineIndex(context.data, request.article, request.variant1, request.variant2);
    }
    if (quantity <= 0) {
        // Removal goes by the line's idlinea, not by its index.
        CartLineRemoval::removeLine(context, context.data.cartLines.at(*index).idlinea);
        return std::nullopt;
    }
    CartLine &line = context.data.cartLines[*index];
    // Just the quantity is taken over: the request's unit and descriptions serve new lines.
    line.Cantidad = quantity;
    recalculateLine(context, line, Repricing::LookUpAgain);
    return index;
}

} // namespace VariantLines
