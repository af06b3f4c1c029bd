#pragma once

#include "app/app_state.h"
#include "data/records_cart.h"

#include <QColor>
#include <QString>

// What the cart shows of prices and amounts, decided in one place for the rows and the panel.
namespace CartDisplayRules {

// ShowInfoCarrito: the totals panel shows.
bool showCartInfo(const AppState &app);
// ShowPrecioLinea: a line's price shows, given its article's discount percent.
bool showLinePrice(const AppState &app, double articleDiscount);

// The amount a line shows: net of the early-payment discount with preuNetPP (cart only).
double lineAmount(const AppState &app, const CartLine &line, bool document);
// The unit price a line shows; 0 for a quantity of 0 or any result that is not a number.
double unitPrice(const AppState &app, const CartLine &line, bool document);
// "( 12.5% )": the discount percent with trailing zeros and point dropped.
QString discountText(const AppState &app, double percent);

// Row tints.
QColor whiteTint();
QColor giftTint();
QColor outOfStockTint();
// The text colour of promotion and coupon lines.
QColor promotionTextColour();

} // namespace CartDisplayRules
