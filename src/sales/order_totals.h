#pragma once

#include "sales/sales_context.h"

// The order's header amounts (RecalculaTotals), computed from cartLines into cartHeader after
// every change of a line.
//
// Lines with quantity 0 count nowhere. Taxes are gathered by rate and each rate's total rounded
// once. The commercial discount in force is the customer's, plus DescuentoAplicado once the
// lines' amounts reach ImporteParaDescuento; when that switches on or off, every line is
// recalculated with the new percentage (each of those recalculations computes the totals
// again) and their rows are rewritten in one transaction. Every amount is rounded to 2
// decimals; the shipping charge, when it applies, is added to Importe_total as it is.
void recalculateTotals(SalesContext &context);

// Gives the readers the order totals (DataHooks::recalculateTotals), so reading the cart back
// from LINVENTATEMP (ReadTemp) recalculates it. `context` must outlive the hook.
void connectOrderTotals(SalesContext &context);
