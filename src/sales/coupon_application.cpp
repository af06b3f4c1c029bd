/*
 * Applies a coupon by updating rows of LINVENTATEMP in SQL and then loading them back into
 * cartLines. The order of steps matters: objective rows go in first, the reward marks the lines,
 * the order's totals are summed from the marked rows, and refreshCart runs last. Until that
 * reload, cartLines still holds the values from before the update. In separate mode the totals are
 * kept in the shared appliedCoupon record, while folded mode works through the line discount
 * alone.
 */
#include "sales/coupon_application.h"

#include "app/value_conversions.h"
#include "data/bound_query.h"
#include "data/readers_documents.h"
#include "data/shared_connection.h"
#include "sales/coupon_objectives.h"
#include "sales/coupon_records.h"
#include "sales/line_recalculation.h"

namespace {

const QString kFunction = QStringLiteral("ApplyCupon");
// A missing tax rate counts as 0, since NULL would void the whole sum of the two. The outer
// brackets let callers multiply by the combined rate.
const QString kTaxPercent = QStringLiteral("(IFNULL(Tpc_impost1, 0) + IFNULL(Tpc_impost2, 0))");

// The expression and condition become part of the SQL text, so callers pass fixed fragments there
// and put every value in the bindings. SUM over no rows is NULL, not 0, hence the conversion.
double sumOf(CouponContext &context, const QString &expression, const QString &condition, const QVariantList &bindings)
{
    QString sql = QStringLiteral("SELECT SUM(") + expression + QStringLiteral(") FROM LINVENTATEMP");
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return Values::numberOrZero(BoundQuery::lastValue(context.data().dbConn, sql, bindings, kFunction));
}

void run(CouponContext &context, const QString &sql, const QVariantList &bindings)
{
    BoundQuery::run(context.data().dbConn, sql, bindings, kFunction);
}

// The record that receives the order's amounts: the one already held, else this coupon.
Coupon &adopt(CouponContext &context, const CouponPtr &coupon)
{
    // This refers to the order's own slot, so assigning to it is what attaches the coupon to the
    // order. A record already held with a code stays in place and receives the new amounts.
    CouponPtr &held = context.data().appliedCoupon;
    if (!held || held->Codigo.isEmpty())
        held = coupon;
    return *held;
}

// The condition of the rows a listed-items reward may take: those of no coupon or of this one,
// matching its reward rows. Appends its bindings.
QString takeableRows(const Coupon &coupon, const QString &detailKind, QVariantList &bindings)
{
    // Placeholders are filled by position: the code must be appended before matchesDetailCondition
    // adds its own values, and after those the caller's SET clause uses.
    bindings << coupon.Codigo;
    return QStringLiteral("(es_cupon = 0 OR codigo_cupon = ?) AND ")
        + CouponRecords::matchesDetailCondition(coupon.Codigo, detailKind, bindings);
}

// The order amounts of a percent reward, over the rows of this coupon with `role`. A negative
// sum keeps the previous amounts.
void percentOrderAmounts(CouponContext &context, Coupon &held, const QString &code, const QString &role)
{
    const QString rows = QStringLiteral("codigo_cupon = ? AND linea_cupon = ?");
    const double amount = sumOf(context, QStringLiteral("Importe_DtoCupon"), rows, {code, role});
    // Tax is worked out row by row because rates can differ: shares of 10 at 21% and 10 at 10%
    // give 2.1 + 1 = 3.1.
    const double tax = sumOf(context, QStringLiteral("Importe_DtoCupon * ") + kTaxPercent + QStringLiteral(" / 100"),
                             rows, {code, role});
    if (amount < 0)
        return;
    held.Importe_DtoCupon = amount;
    held.ImporteImpost_DtoCupon = tax;
}

// Importe is read but never changed here, so a repeat starts from the same base: 10% of 50 gives 5
// each time. An empty detailKind leaves out the WHERE clause and the update reaches every row.
void applyPercent(CouponContext &context, const CouponPtr &coupon, const QString &role, const QString &detailKind)
{
    Coupon &held = adopt(context, coupon);
    const double percent = held.ValorRegalo;
    held.TPC_DtoCupon = percent;
    // The percent appears twice because the statement both stores it and calculates with it.
    QVariantList bindings{percent, percent, coupon->Codigo, role};
    QString sql = QStringLiteral("UPDATE LINVENTATEMP SET TPC_DtoCupon = ?, Importe_DtoCupon = Importe * ? / 100, "
                                 "codigo_cupon = ?, es_cupon = 1, linea_cupon = ?");
    if (!detailKind.isEmpty())
        sql += QStringLiteral(" WHERE ") + takeableRows(*coupon, detailKind, bindings);
    run(context, sql, bindings);
    percentOrderAmounts(context, held, coupon->Codigo, role);
}

// Works in two updates. The first marks the rows and stores the coupon's percent alone; the second
// replaces it with the combined figure where the article is found in the articles table. The
// combination starts from the article's dto and not from the line's present discount, so applying
// again does not compound it.
void foldPercent(CouponContext &context, const Coupon &coupon, const QString &role, const QString &detailKind)
{
    const double percent = coupon.ValorRegalo;
    QVariantList bindings{percent, coupon.Codigo, role};
    // The bindings travel by reference, so run sees the values takeableRows appends whichever
    // argument is evaluated first. Passing them by value would lose that guarantee.
    run(context,
        QStringLiteral(
            "UPDATE LINVENTATEMP SET Tpc_DtoCliProd = ?, codigo_cupon = ?, es_cupon = 1, linea_cupon = ? WHERE ")
            + takeableRows(coupon, detailKind, bindings),
        bindings);
    const bool cascade = context.app().settings.modoAplicarDtoCupones == QLatin1String("SUMARCASCADA");
    const QString articleDiscount = QStringLiteral("CAST(IFNULL(a.dto, 0) AS REAL)");
    // An article discount of 10 with a coupon of 5 gives 100 * (1 - 0.9 * 0.95) = 14.5 in cascade
    // and 15 when added. Each form holds one placeholder, which takes the first binding below.
    const QString combined = cascade
        ? QStringLiteral("100 * (1 - (1 - %1 / 100.0) * (1 - ? / 100.0))").arg(articleDiscount)
        : QStringLiteral("%1 + ?").arg(articleDiscount);
    const QString article = QStringLiteral("FROM articles a WHERE a.codic_article = LINVENTATEMP.num_producto");
    // EXISTS keeps the plain coupon percent on rows whose article is not found; without it the
    // subquery would set their discount to NULL.
    run(context,
        QStringLiteral("UPDATE LINVENTATEMP SET Tpc_DtoCliProd = (SELECT %1 %2 LIMIT 1) "
                       "WHERE codigo_cupon = ? AND linea_cupon = ? AND EXISTS (SELECT 1 %2)")
            .arg(combined, article),
        {percent, coupon.Codigo, role});
}

// Takes this coupon's amount shares off the lines and the coupon off the order: what an
// amount over an order worth nothing leaves.
void withdrawAmountShares(CouponContext &context, const Coupon &coupon)
{
    run(context,
        QStringLiteral("UPDATE LINVENTATEMP SET codigo_cupon = '', es_cupon = 0, linea_cupon = '', TPC_DtoCupon = 0, "
                       "Importe_DtoCupon = 0 WHERE codigo_cupon = ? AND linea_cupon = 'RDT_IMP'"),
        {coupon.Codigo});
    CouponPtr &held = context.data().appliedCoupon;
    // The record is dropped only when the codes agree, so another coupon held by the order stays.
    if (held && held->Codigo == coupon.Codigo)
        held.reset();
}

void shareAmount(CouponContext &context, const CouponPtr &coupon)
{
    const double orderAmount = sumOf(context, QStringLiteral("Importe"), {}, {});
    // Written as a negation so that a NaN total is turned away too. It also keeps a zero divisor
    // out of the shares below.
    if (!(orderAmount > 0)) {
        withdrawAmountShares(context, *coupon);
        return;
    }
    Coupon &held = adopt(context, coupon);
    const double amount = held.ValorRegalo;
    held.TPC_DtoCupon = 0;
    held.Importe_DtoCupon = amount;
    // Each line gets its proportion of the total read beforehand: an amount of 10 over lines of 30
    // and 70 gives 3 and 7.
    run(context,
        QStringLiteral(
            "UPDATE LINVENTATEMP SET TPC_DtoCupon = 0, Importe_DtoCupon = ? * Importe / ?, codigo_cupon = ?, "
            "es_cupon = 1, linea_cupon = 'RDT_IMP'"),
        {amount, orderAmount, coupon->Codigo});
    // No condition is needed, because the update above has just given every row a share of this
    // coupon.
    held.ImporteImpost_DtoCupon =
        sumOf(context, QStringLiteral("Importe_DtoCupon * ") + kTaxPercent + QStringLiteral(" / 100"), {}, {});
}

// Reads the marked rows back into cartLines and brings the lines whose discount the coupon may
// have changed up to date.
void refreshCart(CouponContext &context)
{
    // The reload must come before the loop, which depends on the coupon marks and discounts just
    // written to the table.
    readCartLines(context.app(), context.data());
    QList<CartLine> &lines = context.data().cartLines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].es_cupon && lines[i].Tpc_DtoCliProd > 0)
            recalculateLine(context.sales, lines[i], Repricing::Keep);
    }
}

} // namespace

namespace CouponApplication {

CouponFollowUp apply(CouponContext &context, const CouponPtr &coupon, CouponApplyFlags flags)
{
    if (!coupon)
        return {};
    checkDbConn(context.app(), context.data(), QStringLiteral("cuponLib:ApplyCupon"));
    // This precedes the choice by reward type, so gift coupons and refreshes get their objective
    // rows as well.
    if (!CouponRecords::objectiveDetailKind(coupon->TipoObjetivo).isEmpty())
        CouponObjectives::insertObjectiveRows(context.sales, *coupon);

    const QString &type = coupon->TipoRegalo;
    if (type == QLatin1String("1")) {
        if (flags.update)
            return {};
        return CouponFollowUp::giftsToChoose(coupon);
    }
    const bool folded = context.app().settings.dtoCuponesEnPedido;
    const QString listedKind = CouponRecords::rewardDetailKind(type);
    if (!listedKind.isEmpty()) {
        if (folded)
            foldPercent(context, *coupon, listedKind, listedKind);
        else
            applyPercent(context, coupon, listedKind, listedKind);
    } else if (type == QLatin1String("2") && !folded) {
        // The empty detail kind is what spreads the percent over the whole cart.
        applyPercent(context, coupon, CouponRecords::percentRole(type), {});
    } else if (type == QLatin1String("5") && !folded) {
        shareAmount(context, coupon);
    }
    // Runs even when no branch above changed a row, as for type "6" or a folded "2" or "5".
    refreshCart(context);
    return CouponFollowUp::applied();
}

CouponFollowUp updateApplied(CouponContext &context)
{
    const CouponPtr coupon = CouponRecords::appliedRecord(context.sales);
    if (!coupon)
        return {};
    return apply(context, coupon, {.update = true});
}

double cascadeFraction(const QList<double> &percents)
{
    // Multiplies what each percent leaves, starting from 1 so that an empty list yields 0. The
    // order of the percents does not matter, and a single 100 brings the result to 1.
    double kept = 1;
    for (double percent : percents)
        kept *= 1 - percent / 100;
    return 1 - kept;
}

} // namespace CouponApplication
