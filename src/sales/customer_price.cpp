/*
 * Works out the price and discount an article has for the current customer, without needing a cart
 * line. customerPrice sends the request built by customerPriceRequest to tariffPrice, then
 * searches for a discount only when the price is not fixed and the discount keys were given.
 */
#include "sales/customer_price.h"

#include "sales/discount_search.h"
#include "sales/sales_database.h"

namespace {

// The tax percentages of the customer's tax group and the article's, added, as on its lines.
double lineTaxes(SalesContext &context, const QString &article)
{
    // The tax row is found by the article's and the customer's codes together. IFNULL lets a
    // missing tax count as 0, so 10 and NULL give 10.
    return SalesDatabase::lookupNumber(context, QStringLiteral("IFNULL(g.impost1, 0) + IFNULL(g.impost2, 0)"),
                                       QStringLiteral("articles a JOIN grupiva g ON g.codic_ivapro = a.codic_ivapro"),
                                       QStringLiteral("a.codic_article = ? AND g.codic_ivaneg = ?"),
                                       {article, context.data.customer.codic_ivaneg});
}

} // namespace

PriceRequest customerPriceRequest(SalesContext &context, const QString &article, const QString &unit)
{
    const Customer &customer = context.data.customer;
    PriceRequest request;
    request.tarifa = customer.codic_tarifa;
    request.tarifa2 = customer.codic_tarifa2;
    request.client = customer.codic_client;
    request.article = article;
    request.unidadmedida = unit;
    request.iva = lineTaxes(context, article);
    return request;
}

CustomerPrice customerPrice(SalesContext &context, const QString &article, const QString &unit,
                            const std::optional<DiscountKeys> &keys)
{
    const Customer &customer = context.data.customer;
    const PriceAnswer answer = tariffPrice(context, customerPriceRequest(context, article, unit));
    CustomerPrice result;
    // A missing price becomes 0 and does not stop the discount search.
    result.price = answer.preu.value_or(0);
    if (answer.preufixe || !keys)
        return result;
    DiscountRequest search;
    // Uses the tariff named in the answer, since the request offered two and the discount must
    // match the one that gave the price.
    search.tarifa = answer.tarifa;
    search.article = article;
    search.client = customer.codic_client;
    search.familia = keys->familia;
    search.subfamilia = keys->subfamilia;
    search.grupart = keys->grupo_descuento;
    result.discount = findDiscount(context, search).dto;
    return result;
}
