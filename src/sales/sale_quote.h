#pragma once

#include "sales/sales_context.h"

#include <QString>

// The unit price the sale popup shows for an article: the tariff price with the customer's
// discount taken off.
struct SaleQuote
{
    double price = 0;    // after the discount
    double discount = 0; // the percent taken off (0 when none)
    bool fixed = false;  // the tariff row fixes the price
};

namespace SaleQuotes {

// RecalculaPreu: the tariff price for the unit and quantity (no tax); unless it is fixed, less the
// discount search's first discount for that quantity (so quantity scales apply).
SaleQuote quoteForQuantity(SalesContext &context, const QString &article, const QString &unit, double quantity);

// The price shown as a unit is chosen: the tariff price for one unit; the discount is the
// search's (none for a fixed price) when the discount table holds rows of the generic kinds
// (any article "@", a family or subfamily, a discount group), else the largest discount of the
// article's own rows from quantity 1, fixed price or not. With net prices after early payment
// (preuNetPP) the customer's early-payment percent comes off too.
SaleQuote quoteForUnitChoice(SalesContext &context, const QString &article, const QString &unit);

} // namespace SaleQuotes
