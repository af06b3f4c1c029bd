#pragma once

#include "data/records_cart.h"
#include "sales/sales_context.h"

// Bringing one cart line up to date (RecalculaLinea) after its quantity, unit or discounts, or
// the order's commercial discount, changed.

enum class Repricing { Keep, LookUpAgain };

// `line` must be an element of cartLines. With Repricing::Keep the line's stored price and
// discounts stand; with LookUpAgain the tariff price is looked up again (the unrounded price
// gives the amounts, the stored price is rounded) and, unless that price is fixed, the discount
// search runs again; a gift line keeps its 100 %. The line keeps its tariff code, discount 2 and
// coupon fields. A line whose article left the catalogue keeps its price and discount 1 under
// LookUpAgain too. Then every amount is computed again, the order totals follow and the row is
// rewritten.
void recalculateLine(SalesContext &context, CartLine &line, Repricing repricing);

// The line's own part of recalculateLine: its price, discounts and amounts, without the order
// totals and the row. The order totals use it when they recalculate every line at once.
void recomputeLine(SalesContext &context, CartLine &line, Repricing repricing);
