#include "sales/customer_price.h"

#include "sales/discount_search.h"

PriceRequest customerPriceRequest(const Customer &customer, const QString &article, const QString &unit)
{
    PriceRequest request;
    request.tarifa = customer.codic_tarifa;
    request.tarifa2 = customer.codic_tarifa2;
    request.client = customer.codic_client;
    request.article = article;
    request.unidadmedida = unit;
    return request;
}

CustomerPrice customerPrice(SalesContext &context, const QString &article, const QString &unit,
                            const std::optional<DiscountKeys> &keys)
{
    const Customer &customer = context.data.customer;
    const PriceAnswer answer = tariffPrice(context, customerPriceRequest(customer, article, unit));
    CustomerPrice result;
    result.price = answer.preu.value_or(0);
    if (answer.preufixe || !keys)
        return result;
    DiscountRequest search;
    search.tarifa = answer.tarifa;
    search.article = article;
    search.client = customer.codic_client;
    search.familia = keys->familia;
    search.subfamilia = keys->subfamilia;
    search.grupart = keys->grupo_descuento;
    result.discount = findDiscount(context, search).dto;
    return result;
}
