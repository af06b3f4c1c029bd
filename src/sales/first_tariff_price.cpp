#include "sales/first_tariff_price.h"

#include "sales/discount_search.h"
#include "sales/price_lookup.h"

namespace FirstTariffPrice {

double price(SalesContext &context, const QString &article, const std::optional<DiscountKeys> &keys)
{
    const Customer &customer = context.data.customer;
    PriceRequest request;
    request.tarifa = customer.codic_tarifa;
    request.article = article;
    request.client = customer.codic_client;
    request.tarifa2 = customer.codic_tarifa2;
    request.unidadmedida = QStringLiteral("%");
    const PriceAnswer answer = tariffPrice(context, request);
    const double price = answer.preu.value_or(0);
    if (answer.preufixe || !keys)
        return price;
    DiscountRequest discount;
    discount.tarifa = answer.tarifa;
    discount.article = article;
    discount.client = customer.codic_client;
    discount.familia = keys->familia;
    discount.subfamilia = keys->subfamilia;
    discount.grupart = keys->grupo_descuento;
    return price - price * findDiscount(context, discount).dto / 100;
}

} // namespace FirstTariffPrice
