#pragma once

#include "sales/customer_price.h"

#include <QString>

#include <optional>

// The price shown per tariff unit (mostrarStrUMPrecioTarifa) on the product sheet and the cart's
// rows, so both read the same amount.
namespace FirstTariffPrice {

// The customer's first valid tariff price of the article whatever its unit (PVP with unit "%",
// quantity 1, no tax), less the discount PortaDto finds for that price's tariff at quantity 1;
// a fixed price takes no discount, nor does an article given without keys.
double price(SalesContext &context, const QString &article, const std::optional<DiscountKeys> &keys);

} // namespace FirstTariffPrice
