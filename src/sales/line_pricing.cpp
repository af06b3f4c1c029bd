/*
 * Turns a line's price, quantity and percentages into the amounts a cart line stores, and reads
 * the article and customer data that pricing needs. Line insertion reads the article first, builds
 * a discount request from it, and then prices the line with the discount found. The arithmetic is
 * kept apart from the copying into the cart line, so it depends on its inputs alone.
 */
#include "sales/line_pricing.h"

#include "app/value_conversions.h"
#include "data/bound_query.h"
#include "data/shared_connection.h"
#include "sales/sales_database.h"
#include "sales/sales_numbers.h"

#include <QSqlQuery>

// Each percentage applies to what the earlier ones leave, so the order of the steps changes the
// result. For 10 units at 10 with discounts of 10 and 5, the gross is 100 and the discount 10 +
// 4.5 = 14.5. Early payment at 2 takes 1.71 of the remaining 85.5, and commercial at 10 takes
// 8.379 of 83.79. The taxes then apply to a base of 75.411.
LineAmounts computeLineAmounts(const LineInputs &in)
{
    LineAmounts out;
    out.gross = in.price * in.quantity;
    out.discount = out.gross * in.discount1 / 100;
    if (in.discount2 != 0)
        out.discount = out.discount + (out.gross - out.discount) * in.discount2 / 100;
    if (in.earlyPayment != 0)
        out.earlyPayment = (out.gross - out.discount) * in.earlyPayment / 100;
    if (in.commercial != 0)
        out.commercial = (out.gross - out.discount - out.earlyPayment) * in.commercial / 100;
    out.base = out.gross - out.discount - out.commercial - out.earlyPayment;
    if (in.tax1 != 0)
        out.tax1 = out.base * in.tax1 / 100;
    if (in.tax2 != 0)
        out.tax2 = out.base * in.tax2 / 100;
    // The line amount leaves out early payment, commercial discount and taxes: 85.5 in the example
    // above, not 75.411.
    out.importe = out.gross - out.discount;
    return out;
}

void priceLine(CartLine &line, const LineInputs &inputs)
{
    const LineAmounts amounts = computeLineAmounts(inputs);
    // Only the stored unit price is rounded here; the amounts were computed from the unrounded
    // price.
    line.Precio_unitario = SalesNumbers::roundedAmount(inputs.price);
    line.Cantidad = inputs.quantity;
    line.Tpc_DtoCliProd = inputs.discount1;
    line.Tpc_DtoCliProd2 = inputs.discount2;
    line.TPC_DtoPP = inputs.earlyPayment;
    line.TPC_DtoCom = inputs.commercial;
    line.Tpc_impost1 = inputs.tax1;
    line.Tpc_impost2 = inputs.tax2;
    line.Importe = amounts.importe;
    line.Importe_impost1 = amounts.tax1;
    line.Importe_impost2 = amounts.tax2;
    line.Importe_DtoPP = amounts.earlyPayment;
    line.importe_dtocom = amounts.commercial;
    line.Importe_DtoCliPro = amounts.discount;
}

std::optional<SaleArticle> readSaleArticle(SalesContext &context, const QString &code)
{
    if (!checkDbConn(context.app, context.data, QStringLiteral("InsertemLinia")))
        return std::nullopt;
    QSqlQuery query(context.data.dbConn);
    query.setForwardOnly(true);
    if (!BoundQuery::exec(query,
                          QStringLiteral("SELECT desc_article, codic_ivapro, familia, SubFamilia, grupo_descuento, "
                                         "cod_proveidor, CampoLibre10 FROM articles WHERE codic_article = ?"),
                          {code}, QStringLiteral("InsertemLinia")))
        return std::nullopt;
    std::optional<SaleArticle> article;
    while (query.next()) {
        // Values are read by position, so the SELECT list and the fields of SaleArticle must keep
        // the same order. With no row the result stays empty, and insertLine then adds nothing.
        article = SaleArticle{Values::valueText(query.value(0)), Values::valueText(query.value(1)),
                              Values::valueText(query.value(2)), Values::valueText(query.value(3)),
                              Values::valueText(query.value(4)), Values::valueText(query.value(5)),
                              Values::valueText(query.value(6))};
    }
    return article;
}

DiscountRequest discountRequestFor(const SalesContext &context, const QString &code, const SaleArticle &article,
                                   const QString &tariff, const QString &unit, double quantity)
{
    // The fields are filled by position and most are QString, so two swapped values would still
    // compile.
    return DiscountRequest{tariff,
                           code,
                           context.data.customer.codic_client,
                           article.familia,
                           article.SubFamilia,
                           unit,
                           article.grupo_descuento,
                           quantity};
}

double customerCommercialDiscount(SalesContext &context)
{
    Customer &customer = context.data.customer;
    // A record read from the customer's row already holds what that row says (NULL as 0):
    // reading the row again could only give the same.
    if (customer.loaded)
        return customer.dto_Cial;
    // Without a customer code there is no row to look for, and the commercial discount is 0.
    if (customer.codic_client.isEmpty())
        return 0;
    // The customer's own row, never simply the table's last one: `clients` may hold others.
    customer.dto_Cial = SalesDatabase::lookupNumber(context, QStringLiteral("dto_Cial"), QStringLiteral("clients"),
                                                    QStringLiteral("codic_client = ?"), {customer.codic_client});
    return customer.dto_Cial;
}

// Either mark is enough. insertLine gives such a line a 100 percent discount, which brings its
// amount to 0 while its unit price stays.
bool isGiftLine(const QString &promotionLineType, const QString &couponLineType)
{
    return promotionLineType == QLatin1String("R") || couponLineType == QLatin1String("R");
}
