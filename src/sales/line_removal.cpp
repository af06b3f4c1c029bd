/*
 * Drops the line's stored row, then its entry in memory, then recomputes the totals from the lines
 * left.
 */
#include "sales/line_removal.h"

#include "sales/cart_line_store.h"
#include "sales/order_totals.h"

namespace LineRemoval {

bool removeLine(SalesContext &context, qsizetype index)
{
    QList<CartLine> &lines = context.data.cartLines;
    if (index < 0 || index >= lines.size())
        return false;
    const CartLine &line = lines.at(index);
    if (line.es_promocion || line.linea_cupon == QLatin1String("R"))
        return false;
    // `line` refers into the list, so its id is used before removeAt.
    CartLineStore::deleteLine(context, line.idlinea);
    lines.removeAt(index);
    recalculateTotals(context);
    return true;
}

} // namespace LineRemoval
