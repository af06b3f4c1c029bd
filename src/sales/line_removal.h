#pragma once

#include "sales/sales_context.h"

#include <QtGlobal>

// Taking one line out of the cart: its row, its entry of cartLines and the order totals together.
namespace LineRemoval {

// Removes cartLines[index] (0-based): false, and nothing changed, for an index out of range and
// for the lines no screen may delete one by one (a promotion line, a coupon gift line "R").
bool removeLine(SalesContext &context, qsizetype index);

} // namespace LineRemoval
