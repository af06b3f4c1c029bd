/*
 * Compares the coupon's reward type and reward rows with an article's code, family or supplier.
 * couponCoversLine adds type "2" to what couponListsArticle accepts.
 * appliedCouponPercentForArticle starts from an article code alone: it finds the coupon through
 * the cart, looks up the one field that the reward type compares, and then asks
 * couponListsArticle.
 */
#include "sales/coupon_coverage.h"

#include "app/value_conversions.h"
#include "sales/coupon_records.h"
#include "sales/sales_database.h"

namespace {

bool hasRewardRow(const Coupon &coupon, const QString &kind, const QString &code)
{
    for (const CouponDetail &detail : coupon.Regalo) {
        if (detail.Tipo == kind && detail.Codigo == code)
            return true;
    }
    return false;
}

} // namespace

bool couponListsArticle(const Coupon &coupon, const CouponArticle &article)
{
    if (coupon.TipoRegalo == QLatin1String("3"))
        return hasRewardRow(coupon, QStringLiteral("RDP"), article.code);
    if (coupon.TipoRegalo == QLatin1String("4"))
        return hasRewardRow(coupon, QStringLiteral("RDF"), article.familia);
    if (coupon.TipoRegalo == QLatin1String("7"))
        return hasRewardRow(coupon, QStringLiteral("RDPR"), article.cod_proveidor);
    return false;
}

bool couponCoversLine(const Coupon &coupon, const CouponArticle &article)
{
    return coupon.TipoRegalo == QLatin1String("2") || couponListsArticle(coupon, article);
}

std::optional<double> appliedCouponPercentForArticle(const SalesContext &context, const QString &article)
{
    if (article.isEmpty())
        return std::nullopt;
    // The cart rows name the applied coupon in either mode; appliedCoupon is only filled in the
    // separate one.
    const CouponPtr coupon = CouponRecords::appliedRecord(context);
    if (!coupon)
        return std::nullopt;
    // The code is enough for type "3". Types "4" and "7" cost one lookup each, and other types
    // none, as couponListsArticle turns them down anyway.
    CouponArticle subject{article, {}, {}};
    const QString table = QStringLiteral("articles");
    const QString byCode = QStringLiteral("codic_article = ?");
    if (coupon->TipoRegalo == QLatin1String("4"))
        subject.familia =
            Values::valueText(SalesDatabase::lookup(context, QStringLiteral("familia"), table, byCode, {article}));
    else if (coupon->TipoRegalo == QLatin1String("7"))
        subject.cod_proveidor = Values::valueText(
            SalesDatabase::lookup(context, QStringLiteral("cod_proveidor"), table, byCode, {article}));
    // Type "2" gives no value here, because the listing is asked for and not the coverage. With
    // ValorRegalo 10, a type "4" coupon that lists the article's family returns 10, while a type
    // "2" coupon returns none.
    if (!couponListsArticle(*coupon, subject))
        return std::nullopt;
    return coupon->ValorRegalo;
}
