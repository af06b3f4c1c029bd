#pragma once

#include "data/records_cart.h"
#include "data/records_catalogue.h"
#include "sales/sales_context.h"

#include <QList>
#include <QString>

// What a catalogue row shows of an article and allows: its price, whether the price is shown,
// whether it may be sold from the row, the stock its status reads and its quantity in the cart.
namespace CatalogueRowRules {

// The article's price in a row: its own `tarifa1`, else its tariff price for the customer in
// its unit, for one, before taxes (0 when none). The grid uses the same rule as the list: the
// last price row of any tariff or unit could be a quantity step or a box price.
double articlePrice(SalesContext &context, const Article &article);

// The list's price rule: prices on lines not hidden, not hidden for an article without
// discount, shown to this user, and the article's price agreed where sales ask for one.
bool listShowsPrice(const AppState &app, const Article &article);
// The grid's: the list's, and unit prices not hidden.
bool gridShowsPrice(const AppState &app, const Article &article);

// Whether the row's sale button takes touches: stock (the raw figure) or sales without stock
// allowed, and an agreed price where sales ask for one. Unlike isArticleSaleable it ignores
// the on-demand flag and the status stock.
bool saleAllowed(const AppState &app, const Article &article);

// The stock the status reads: less the default quantity where the multiples rule applies.
double statusStock(const CatalogueSettings &settings, const Article &article);

// A discount percentage as rows show it: DecDtos decimals without trailing zeros or a lone
// point (12.50 "12.5", 10.00 "10", 0 "0").
QString discountText(double percent, const CatalogueSettings &settings);

// The article's counting lines of the cart (a quantity, not a coupon gift "R", not a
// promotion line): their quantity and the index of the last one (-1 when none).
struct ArticleInCart
{
    double quantity = 0;
    int lastLine = -1;
};
ArticleInCart articleInCart(const QList<CartLine> &lines, const QString &articleCode);

} // namespace CatalogueRowRules
