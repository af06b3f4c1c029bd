#include "sales/first_tariff_price.h"

namespace FirstTariffPrice {

double price(SalesContext &context, const QString &article, const std::optional<DiscountKeys> &keys)
{
    const CustomerPrice found = customerPrice(context, article, QStringLiteral("%"), keys);
    return found.price - found.price * found.discount / 100;
}

} // namespace FirstTariffPrice
