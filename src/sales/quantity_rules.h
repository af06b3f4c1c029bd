#pragma once

#include "app/edition_settings.h"
#include "sales/sales_context.h"

#include <QString>
#include <QVariant>

// The rules a chosen quantity must meet before it goes into the cart.
namespace QuantityRules {

// Whether the article must be sold in multiples of its step: tipoSolomultiplo "AUTO" with the
// article's `solomultiplo` set, or "OBLIGATORIO" for every article.
bool soldInMultiples(const EditionSettings &settings, const QVariant &solomultiplo);

// Whether `quantity` is a whole number of `step`s. The quotient is compared with a tolerance, so
// binary fractions do not refuse a true multiple (0.3 of 0.1) and a step of 0.25 takes 0.5.
bool isMultipleOf(double quantity, double step);

// Whether `stock` falls short of `quantity` in `unit`, counted in base units. A unit the
// article has no row for has content 0: then only a negative stock falls short.
bool exceedsStock(SalesContext &context, double stock, const QString &article, const QString &unit, double quantity);

} // namespace QuantityRules
