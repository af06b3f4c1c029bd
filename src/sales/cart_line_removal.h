#pragma once

#include "sales/sales_context.h"

#include <QtGlobal>

// Taking one line out of the cart, the way every screen does it.
namespace CartLineRemoval {

// Whether the line may be removed by the user: promotion lines and coupon gifts go only with
// their promotion or coupon.
bool isRemovable(const CartLine &line);

// Removes the line of that id from cartLines and its row from LINVENTATEMP, then recalculates
// the order totals. False, changing nothing, when no line has the id or it is not removable.
bool removeLine(SalesContext &context, qint64 idlinea);

} // namespace CartLineRemoval
