#pragma once

#include "data/records_cart.h"
#include "data/records_catalogue.h"
#include "sales/sales_context.h"

#include <QList>
#include <QString>

#include <optional>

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

// The grid's unit equivalence of an article sold in a unit other than its base unit: how many
// base units the sale unit holds, and the net price of one base unit.
struct UnitEquivalence
{
    double factor = 0;
    QString baseUnitName; // display names
    QString saleUnitName;
    double netBasePrice = 0;
};
// None when the two units are the same, the sale unit's content is 0 or unknown, the article has
// no unit row for its base unit, or its price must be agreed and is not.
std::optional<UnitEquivalence> unitEquivalence(SalesContext &context, const Article &article);
// "6 kg/box, kg a: 1.50€": the line break instead of ", " on a tall screen.
QString equivalenceText(const UnitEquivalence &equivalence, bool tallScreen);

// One step of an article's discount scale: the percent from a quantity on.
struct DiscountStep
{
    double minimum = 1;
    double percent = 0;
    friend bool operator==(const DiscountStep &, const DiscountStep &) = default;
};
// The article's discount scale: its quantity-scale rows in list order (a missing or 0 minimum
// counts from 1); without any, its own discount as one step from 1; none when it has neither.
QList<DiscountStep> discountScale(const QList<QuantityScaleDiscount> &rows, const Article &article);

} // namespace CatalogueRowRules
