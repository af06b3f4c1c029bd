#pragma once

#include "app/app_state.h"

#include <QString>

// How prices and amounts are shown next to a quantity.
namespace PriceDisplay {

// ShowPrecioLinea: whether an amount is shown for a line whose discount is `discount` (0 when none): not with
// OcultarPrecioLinea, not for an undiscounted article with OcultarPrecioSiArticleSinDto, and only
// to a signed-in customer unless showPreus shows prices to everyone.
bool amountsShown(const AppState &app, double discount);

// "12.60 €": an amount with two decimals and the euro sign.
QString moneyText(double amount);

// "3.50 € / Box": the amount followed by " / " and the unit's name, or by nothing for "".
QString unitPriceText(double price, const QString &unitName);

} // namespace PriceDisplay
