/*
 * Decides whether amounts are shown and writes them as text; the two hiding settings are tested
 * first, so they win over showPreus and over a signed-in user.
 */
#include "sales/price_display.h"

#include "sales/sales_numbers.h"

namespace PriceDisplay {

bool amountsShown(const AppState &app, double discount)
{
    const EditionSettings &settings = app.settings;
    if (settings.ocultarPrecioLinea)
        return false;
    if (settings.ocultarPrecioSiArticleSinDto && discount <= 0)
        return false;
    return settings.showPreus || !app.user.isEmpty();
}

QString moneyText(double amount)
{
    return SalesNumbers::amountText(amount) + QStringLiteral(" €");
}

QString unitPriceText(double price, const QString &unitName)
{
    // Without a unit name the slash goes too.
    return moneyText(price) + (unitName.isEmpty() ? QString() : QStringLiteral(" / ") + unitName);
}

} // namespace PriceDisplay
