#pragma once

#include "sales/price_lookup.h"
#include "sales/sales_context.h"

#include <QString>

#include <optional>

// The signed-in customer's price of an article in a unit, with the discount that applies to it:
// the one way the catalogue, the cart and the product sheet ask for a price outside a cart line.

// What the discount search needs of the article besides its code.
struct DiscountKeys
{
    QString familia;
    QString subfamilia;
    QString grupo_descuento;
};

struct CustomerPrice
{
    double price = 0;    // the tariff price (PVP), 0 when none is in force
    double discount = 0; // percent; 0 for a fixed price or without discount keys
};

// The price request for the customer's tariffs at quantity 1, with the taxes a cart line of the
// article carries: a tariff that holds prices with taxes then shows the net price the cart takes.
PriceRequest customerPriceRequest(SalesContext &context, const QString &article, const QString &unit);

// The customer's tariff price of `article` in `unit` ("" the base unit, "%" any unit) and,
// unless that price is fixed or no keys are given, the discount found for its tariff.
CustomerPrice customerPrice(SalesContext &context, const QString &article, const QString &unit,
                            const std::optional<DiscountKeys> &keys);
