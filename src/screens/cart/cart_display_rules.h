#pragma once

#include "app/app_state.h"
#include "data/records_cart.h"
#include "data/records_catalogue.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

// What the cart shows of prices and amounts, decided in one place for the rows and the panel.
namespace CartDisplayRules {

// ShowInfoCarrito: the totals panel shows.
bool showCartInfo(const AppState &app);
// ShowPrecioLinea: a line's price shows, given its article's discount percent.
bool showLinePrice(const AppState &app, double articleDiscount);

// The amount a line shows: net of the early-payment discount with preuNetPP (cart only).
double lineAmount(const AppState &app, const CartLine &line, bool document);
// The unit price a line shows, net of the early-payment discount with preuNetPP in both modes;
// 0 for a quantity of 0 or any result that is not a number.
double unitPrice(const AppState &app, const CartLine &line);
// "( 12.5% )": the discount percent with trailing zeros and point dropped.
QString discountText(const AppState &app, double percent);

// The quantity-discount badge of a cart line that is no gift. Never with OcultarMarcaDescuento.
// The line earns it when quantity discounts exist (`scale`, dbDescxClixPro) or it is discounted;
// then an article with rows in the DescxClixPro table (asked only then) shows it when one of
// those rows gives a discount, any other article when its own discount is not 0.
bool showsDiscountBadge(const AppState &app, const QList<QuantityScaleDiscount> &scale, const CartLine &line,
                        double articleDiscount, const std::function<bool()> &articleHasTableRow);

// Row tints.
QColor whiteTint();
QColor giftTint();
QColor outOfStockTint();
// The text colour of promotion and coupon lines.
QColor promotionTextColour();

} // namespace CartDisplayRules
