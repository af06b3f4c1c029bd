#pragma once

#include "sales/sales_context.h"

#include <QString>

#include <optional>

// Tariff prices and the default quantity of an article in a unit of measure.

// A price request (PVP's argument). Only the article, the unit and `iva` choose the price:
// price rows are not selected by tariff, customer or quantity.
struct PriceRequest
{
    QString tarifa; // the customer's tariff
    QString article;
    QString client;
    QString tarifa2;      // the customer's second tariff
    QString unidadmedida; // "" the article's base unit, "%" any unit
    double cantidad = 1;
    double iva = 0; // the line's tax percentages added, or 0
};

struct PriceAnswer
{
    std::optional<double> preu; // none when the chosen price row holds no price
    QString tarifa;             // the price row's tariff; "" for the article's own price
    bool preufixe = false;      // the price row fixes the price: no discount may change it
};

// PVP: the latest-ending price row of `tarixprodu` still in force today (an open end date,
// stored as "" or NULL, counts as in force; a row ending today no longer applies) for the
// article and unit, that is not a discount row. Rows are taken by end date, latest first, in
// the column's sort order: "" before every date, NULL after them. A tariff that holds prices
// with taxes (`preu_iva`) is brought back to the price before taxes when `iva` is given. With no
// row, the article's own `tarifa1` (0 when none). A unit other than the base unit without a row
// of its own takes the base unit's price (its row, else `tarifa1`) times the unit's content.
PriceAnswer tariffPrice(SalesContext &context, const PriceRequest &request);

// How many base units one `unit` of the article holds (`unidadmedida_producto`); 1 for the
// base unit and for a unit without a positive content, so that no price is divided by 0.
double contentInBaseUnits(SalesContext &context, const QString &article, const QString &unit);

// getCantDefectoArticleUM: the quantity the cart steps by. 1, unless the multiples rule applies
// to the article ("OBLIGATORIO" for every article, "AUTO" for those flagged `solomultiplo`) and
// the unit is its base unit; then its `cant_defecto` (empty or 0 gives 1).
double defaultQuantityForUnit(SalesContext &context, const QString &article, const QString &unit);
