#pragma once

#include "data/records_coupons.h"
#include "sales/sales_context.h"

#include <QString>

#include <optional>

// Which cart lines the applied coupon's percentage reaches. A percent reward of type "2" covers
// every line; "3", "4" and "7" cover the lines of the articles, families or suppliers listed in
// its reward rows ("RDP", "RDF", "RDPR"); other types carry no line percentage.

struct CouponArticle
{
    QString code;
    QString familia;
    QString cod_proveidor;
};

// Whether the coupon's reward lists the article (types "3", "4", "7" only).
bool couponListsArticle(const Coupon &coupon, const CouponArticle &article);

// Whether a line of the article gets the coupon's percentage (type "2", or listed).
bool couponCoversLine(const Coupon &coupon, const CouponArticle &article);

// GetDtoCuponByCodArticle: the applied coupon's `ValorRegalo` when its reward lists the article
// (family and supplier read from `articles`); none without a code, an applied coupon or a match.
// The applied coupon is the one the cart table names (CouponRecords::appliedRecord).
std::optional<double> appliedCouponPercentForArticle(const SalesContext &context, const QString &article);
