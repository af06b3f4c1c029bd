#pragma once

#include "sales/sales_context.h"

// Emptying the cart from its trash button.
namespace CartEmptying {

// Deletes every row of LINVENTATEMP, LINPROMOCIONESTEMP and LINCUPONESTEMP in one transaction,
// empties the cart records (lines, header, applied coupon) and recalculates the totals.
void emptyCart(SalesContext &context);

} // namespace CartEmptying
