#pragma once

#include "sales/sales_context.h"

#include <QString>

// A cart line's discount 1 and the maximum-discount tests.

// A discount request: the tariff that priced the article (PriceAnswer::tarifa), the article and
// its family, subfamily and discount group (`grupo_descuento` of `articles`), the customer and
// the line's quantity. Texts are "" when the article has no such value.
struct DiscountRequest
{
    QString tarifa;
    QString article;
    QString client;
    QString familia;
    QString subfamilia;
    QString unidadmedida; // not used by the search
    QString grupart;
    double cantidad = 1;
};

struct DiscountAnswer
{
    double dto = 0;     // discount 1, percent
    double dto2 = 0;    // discount 2, percent, on what discount 1 leaves
    double importe = 0; // the amount column of the chosen discount row
};

// Whether the applied coupon may fold into the discount found: a coupon's removal asks for the
// line's discount without it while the cart rows still name it.
enum class CouponFold { Included, Excluded };

// PortaDto. The article's own discount, combined with the applied coupon's percentage when
// coupons fold into the order (DtoCuponesEnPedido: in cascade for "SUMARCASCADA", else added);
// else the own discount when not 0; else the first usable row of the priority search: a
// discount price row of the tariff (1), then the customer's rows by article (2), subfamily (3),
// family (4), the customer's discount group by article, subfamily, family (5-7), the article's
// discount group for the customer and for the customer's group (8, 9), any customer for the
// article (10), the customer for any article (11), the group for any article (12). Rows of 2-12
// apply from their `cant_minima`; each of those keeps its greatest discount. A missing discount
// table finds nothing (0, 0, 0).
DiscountAnswer findDiscount(SalesContext &context, const DiscountRequest &request,
                            CouponFold fold = CouponFold::Included);

// CondicionMaxDto: whether `discount` stays within the customer-discount limits and the sales
// conditions (by article, brand, family or everything; the customer's before anyone's). 0 is
// always allowed; with no limiting row, any discount is.
bool isDiscountAllowed(SalesContext &context, const DiscountRequest &request, double discount);

// DesxCliMaxDto: the customer-discount rows' limit alone (`dtomaximo` of the first matching
// priority; a discount price row of the tariff allows no discount at all; an empty `dtomaximo`
// allows none either).
bool isDiscountAllowedByCustomerRows(SalesContext &context, const DiscountRequest &request, double discount);
