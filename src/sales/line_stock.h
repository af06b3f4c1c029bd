#pragma once

#include "data/records_cart.h"
#include "sales/sales_context.h"

// GetStockLinea: the stock a cart line's quantity is held against.
namespace LineStock {

// With variants, the stock of the line's variant (VARIANTES_PRODUCTO by article, the article's
// two variant groups and the line's two variant values) when it has one, else the article's `existencias`; without variants, or
// when that gives nothing, the article's `existencias`. 0 when the article is unknown.
double lineStock(SalesContext &context, const CartLine &line);

} // namespace LineStock
