/*
 * Small checks on a chosen quantity, against the edition's selling rule, the article's step and
 * the stock.
 */
#include "sales/quantity_rules.h"

#include "app/value_conversions.h"
#include "data/readers_units.h"

#include <algorithm>
#include <cmath>

namespace QuantityRules {

bool soldInMultiples(const EditionSettings &settings, const QVariant &solomultiplo)
{
    const QString rule = settings.tipoSolomultiplo;
    return (rule == QLatin1String("AUTO") && Values::isTrue(solomultiplo)) || rule == QLatin1String("OBLIGATORIO");
}

bool isMultipleOf(double quantity, double step)
{
    if (step == 0 || !std::isfinite(step) || !std::isfinite(quantity))
        return false;
    const double ratio = quantity / step;
    // The tolerance grows with the quotient: 0.3 / 0.1 gives 2.9999999999999996, far less than the
    // allowed 3e-9 away from 3.
    return std::abs(ratio - std::round(ratio)) <= 1e-9 * std::max(1.0, std::abs(ratio));
}

bool exceedsStock(SalesContext &context, double stock, const QString &article, const QString &unit, double quantity)
{
    return stock < quantity * UnitReaders::unitContent(context.app, context.data, article, unit);
}

} // namespace QuantityRules
