/*
 * Removes a cart line from memory and from its table by the same id. The totals come last because
 * they have to be worked out without the line.
 */
#include "sales/cart_line_removal.h"

#include "sales/cart_line_store.h"
#include "sales/order_totals.h"

namespace CartLineRemoval {

bool isRemovable(const CartLine &line)
{
    return !line.es_promocion && line.linea_cupon != QLatin1String("R");
}

bool removeLine(SalesContext &context, qint64 idlinea)
{
    QList<CartLine> &lines = context.data.cartLines;
    const auto found =
        std::find_if(lines.begin(), lines.end(), [idlinea](const CartLine &line) { return line.idlinea == idlinea; });
    if (found == lines.end() || !isRemovable(*found))
        return false;
    // This invalidates `found`, so the step after it works from the id.
    lines.erase(found);
    CartLineStore::deleteLine(context, idlinea);
    recalculateTotals(context);
    return true;
}

} // namespace CartLineRemoval
