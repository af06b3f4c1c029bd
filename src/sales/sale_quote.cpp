/*
 * Works out the unit price shown for an article before it is sold. Both quotes ask the tariff
 * first, because its answer tells whether the price is fixed and which tariff the discount search
 * must use. They differ in where the discount comes from and in whether the early-payment percent
 * is taken off. Nothing is written to the cart or the database.
 */
#include "sales/sale_quote.h"

#include "data/bound_query.h"
#include "data/record_reading.h"
#include "data/shared_connection.h"
#include "sales/customer_price.h"
#include "sales/discount_search.h"
#include "sales/line_pricing.h"
#include "sales/price_lookup.h"

namespace SaleQuotes {

namespace {

const QString function = QStringLiteral("sale_quote");

PriceAnswer tariffFor(SalesContext &context, const QString &article, const QString &unit, double quantity)
{
    PriceRequest request = customerPriceRequest(context, article, unit);
    request.cantidad = quantity;
    return tariffPrice(context, request);
}

// Takes the tariff that gave the price, so price and discount belong together. An article without
// a record gets no discount.
double searchedDiscount(SalesContext &context, const QString &article, const QString &tariff, const QString &unit,
                        double quantity)
{
    const std::optional<SaleArticle> record = readSaleArticle(context, article);
    if (!record)
        return 0;
    return findDiscount(context, discountRequestFor(context, article, *record, tariff, unit, quantity)).dto;
}

// Looks at the whole table, not at one article: a single generic row switches quoteForUnitChoice
// to the full search for every article.
bool hasGenericDiscountRows(SalesContext &context)
{
    return BoundQuery::hasRow(context.data.dbConn,
                              QStringLiteral("SELECT 1 FROM descxclixpro WHERE codic_article = '@' "
                                             "OR IFNULL(codic_familia, '') <> '' OR IFNULL(codic_subfamilia, '') <> '' "
                                             "OR grupo_descuento = 1 LIMIT 1"),
                              {}, function);
}

double largestOwnDiscount(SalesContext &context, const QString &article)
{
    return RecordReading::number(BoundQuery::lastValue(
        context.data.dbConn,
        QStringLiteral(
            "SELECT MAX(descuento) FROM descxclixpro WHERE codic_article = ? AND IFNULL(cant_minima, 0) <= 1"),
        {article}, function));
}

} // namespace

SaleQuote quoteForQuantity(SalesContext &context, const QString &article, const QString &unit, double quantity)
{
    const PriceAnswer answer = tariffFor(context, article, unit, quantity);
    SaleQuote quote{answer.preu.value_or(0), 0, answer.preufixe};
    // A fixed price is returned untouched, with discount 0. Otherwise a price of 50 with 10
    // percent off becomes 45.
    if (!quote.fixed) {
        quote.discount = searchedDiscount(context, article, answer.tarifa, unit, quantity);
        quote.price -= quote.price * quote.discount / 100;
    }
    return quote;
}

SaleQuote quoteForUnitChoice(SalesContext &context, const QString &article, const QString &unit)
{
    checkDbConn(context.app, context.data, function);
    const PriceAnswer answer = tariffFor(context, article, unit, 1);
    SaleQuote quote{answer.preu.value_or(0), 0, answer.preufixe};
    if (hasGenericDiscountRows(context))
        quote.discount = quote.fixed ? 0 : searchedDiscount(context, article, answer.tarifa, unit, 1);
    else
        quote.discount = largestOwnDiscount(context, article);
    quote.price -= quote.price * quote.discount / 100;
    const double earlyPayment = context.data.earlyPaymentDiscountPercent;
    // Comes off the price already discounted, and off a fixed price too: 100 less 10 percent is
    // 90, less 5 percent is 85.5, not 85. The discount field keeps only the 10.
    if (context.app.settings.preuNetPP && earlyPayment != 0)
        quote.price -= quote.price * earlyPayment / 100;
    return quote;
}

} // namespace SaleQuotes
