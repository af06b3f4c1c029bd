/*
 * Takes a coupon off the current order and tells the screens whether a quantity change would push
 * the applied coupon below its objective. The cart is held twice, as DataState::cartLines and as
 * LINVENTATEMP rows, so both removals change the list, then run matching SQL, and recalculate the
 * totals last. The two checks change nothing: each sums the article's rows from the table with
 * articleRows and passes the difference to breaksObjective. They differ in the rows they count, in
 * whether tax is part of the amount, and in the limit for kind "3".
 */
#include "sales/coupon_removal.h"

#include "app/value_conversions.h"
#include "data/bound_query.h"
#include "data/shared_connection.h"
#include "lang/lang.h"
#include "sales/coupon_objectives.h"
#include "sales/coupon_records.h"
#include "sales/discount_search.h"
#include "sales/line_pricing.h"
#include "sales/line_recalculation.h"
#include "sales/order_totals.h"

#include <QSqlQuery>

namespace {

const QString kFunction = QStringLiteral("EliminarCupon2");

// The roles whose lines had the coupon folded into Tpc_DtoCliProd; removeCoupon consults this only
// while dtoCuponesEnPedido is on.
bool isFoldedRole(const QString &role)
{
    return role == QLatin1String("RDP") || role == QLatin1String("RDF") || role == QLatin1String("RDPR");
}

// The line discount the line has without any coupon: the discount search's, none for a fixed
// price.
double ownLineDiscount(SalesContext &context, const CartLine &line)
{
    if (line.preufixe)
        return 0;
    // An article that cannot be read is replaced by a default SaleArticle, so the search still
    // runs with the line's own tariff, unit and quantity.
    const std::optional<SaleArticle> article = readSaleArticle(context, line.num_producto);
    return findDiscount(context,
                        discountRequestFor(context, line.num_producto, article.value_or(SaleArticle()),
                                           line.codigo_tarifa, line.unidadmedida, line.Cantidad),
                        CouponFold::Excluded)
        .dto;
}

void clearCouponMarks(CartLine &line)
{
    // These five fields are the same ones the UPDATE in removeCoupon resets in LINVENTATEMP; a
    // mark added to one place has to be added to the other, or list and table disagree.
    line.codigo_cupon = QStringLiteral("");
    line.es_cupon = false;
    line.linea_cupon = QStringLiteral("");
    line.TPC_DtoCupon = 0;
    line.Importe_DtoCupon = 0;
}

void removeLinesOf(QList<CartLine> &lines, const QString &code, bool giftsOnly)
{
    lines.removeIf([&](const CartLine &line) {
        return line.codigo_cupon == code && (!giftsOnly || line.linea_cupon == QLatin1String("R"));
    });
}

// The article's quantity in `unit` on the non-gift rows (`couponRowsOnly`: of coupon rows only)
// and, per unit, their amount (`withTaxes`: taxes included), the rows averaged.
struct ArticleRows
{
    double quantity = 0;
    double unitAmount = 0;
};

ArticleRows articleRows(SalesContext &context, const QString &article, const QString &unit, bool couponRowsOnly,
                        bool withTaxes)
{
    ArticleRows rows;
    checkDbConn(context.app, context.data, QStringLiteral("cuponLib:MostrarAvisoCupon"));
    // The placeholder is filled with one of two fixed expressions, while article and unit are
    // bound. IFNULL keeps a row without a tax amount in the sum: adding NULL would make its whole
    // amount NULL, and SUM would skip it.
    QString sql =
        QStringLiteral("SELECT SUM(Cantidad), SUM(%1) FROM LINVENTATEMP "
                       "WHERE num_producto = ? AND unidadmedida = ? AND linea_cupon <> 'R'")
            .arg(withTaxes ? QStringLiteral("Importe + IFNULL(Importe_impost1, 0) + IFNULL(Importe_impost2, 0)")
                           : QStringLiteral("Importe"));
    if (couponRowsOnly)
        sql += QStringLiteral(" AND es_cupon = 1");
    QSqlQuery query(context.data.dbConn);
    if (!BoundQuery::exec(query, sql, {article, unit}, QStringLiteral("MostrarAvisoCupon")) || !query.next())
        return rows;
    rows.quantity = Values::numberOrZero(query.value(0));
    const double amount = Values::numberOrZero(query.value(1));
    // Guards the division. Two rows of 2 units for 10 and 1 unit for 8 give a quantity of 3, an
    // amount of 18 and a unitAmount of 6.
    if (rows.quantity != 0)
        rows.unitAmount = amount / rows.quantity;
    return rows;
}

// Whether taking `removed` units (worth `unitAmount` each) off the cart breaks the objective.
// `strictAnyPurchase`: kind "3" breaks only below 0 (the older check) rather than at 0.
bool breaksObjective(CouponContext &context, const Coupon &coupon, const QString &article, double removed,
                     double unitAmount, bool strictAnyPurchase)
{
    // `removed` is signed: raising the quantity makes it negative, so the subtractions below then
    // add to the current count.
    const ObjectiveStatus status = CouponObjectives::status(context.sales, coupon);
    const double current = status.countObjetivosOK;
    const double target = status.valorObjetivo;
    const QString &kind = coupon.TipoObjetivo;
    // An article outside the objective cannot break it. With a current count of 4 and a target of
    // 3, removing 1 leaves 3 and passes, while removing 2 leaves 2 and breaks.
    if (kind == QLatin1String("1-1") || !CouponRecords::objectiveDetailKind(kind).isEmpty())
        return CouponObjectives::articleCounts(context.sales, article) && current - removed < target;
    // Here the current value is an amount, so units are turned into money first: 50 less 2 units
    // at 6 is 38, which breaks a target of 40.
    if (kind == QLatin1String("2"))
        return current - removed * unitAmount < target;
    // The target plays no part for this kind. Removing 2 of 2 leaves 0, which breaks the objective
    // in changeBreaksObjective but not in mayChangeAtOnce.
    if (kind == QLatin1String("3"))
        return strictAnyPurchase ? current - removed < 0 : current - removed <= 0;
    return false;
}

} // namespace

namespace CouponRemoval {

CouponFollowUp removeCoupon(CouponContext &context, const QString &code)
{
    DataState &data = context.data();
    // Emptied first, so the line and total recalculations below already run without an applied
    // coupon.
    data.appliedCoupon.reset();
    removeLinesOf(data.cartLines, code, true);
    const bool folded = context.app().settings.dtoCuponesEnPedido;
    for (qsizetype i = 0; i < data.cartLines.size(); ++i) {
        CartLine &line = data.cartLines[i];
        if (line.codigo_cupon != code)
            continue;
        // Has to come before clearCouponMarks, which empties the role tested here.
        if (folded && isFoldedRole(line.linea_cupon))
            line.Tpc_DtoCliProd = ownLineDiscount(context.sales, line);
        clearCouponMarks(line);
        // Runs after the marks are cleared and the discount is restored, because the line's
        // amounts must be worked out from those values.
        recalculateLine(context.sales, line, Repricing::Keep);
    }
    // Only the table statements depend on the connection; the list changes above and the totals
    // below happen either way.
    if (checkDbConn(context.app(), data, QStringLiteral("cuponLib:EliminarCupon2"))) {
        // The gift rows must go before the UPDATE, which clears the code and role they are found
        // by; in the other order they would stay as ordinary lines.
        BoundQuery::run(data.dbConn,
                        QStringLiteral("DELETE FROM LINVENTATEMP WHERE codigo_cupon = ? AND linea_cupon = 'R'"), {code},
                        kFunction);
        BoundQuery::run(data.dbConn,
                        QStringLiteral("UPDATE LINVENTATEMP SET codigo_cupon = '', es_cupon = 0, linea_cupon = '', "
                                       "TPC_DtoCupon = 0, Importe_DtoCupon = 0 WHERE codigo_cupon = ?"),
                        {code}, kFunction);
        BoundQuery::run(data.dbConn, QStringLiteral("DELETE FROM LINCUPONESTEMP WHERE codigo_cupon = ?"), {code},
                        kFunction);
    }
    recalculateTotals(context.sales);
    return CouponFollowUp::cartRedrawn();
}

void removeCouponLines(CouponContext &context, const QString &code)
{
    DataState &data = context.data();
    removeLinesOf(data.cartLines, code, false);
    data.appliedCoupon.reset();
    if (checkDbConn(context.app(), data, QStringLiteral("cuponLib:EliminarCupon"))) {
        BoundQuery::run(data.dbConn, QStringLiteral("DELETE FROM LINVENTATEMP WHERE codigo_cupon = ?"), {code},
                        QStringLiteral("EliminarCupon"));
        BoundQuery::run(data.dbConn, QStringLiteral("DELETE FROM LINCUPONESTEMP WHERE codigo_cupon = ?"), {code},
                        QStringLiteral("EliminarCupon"));
    }
    // The remaining lines were not altered, so only the totals need working out again.
    recalculateTotals(context.sales);
}

bool changeBreaksObjective(CouponContext &context, const QString &article, double newQuantity, const QString &unit)
{
    const CouponPtr coupon = CouponRecords::appliedRecord(context.sales);
    if (!coupon)
        return false;
    // Counts the article's non-gift rows whether or not they belong to a coupon, with amounts
    // before tax.
    const ArticleRows rows = articleRows(context.sales, article, unit, false, false);
    if (rows.quantity == 0)
        return false;
    // The new quantity is a final figure, not a step: with 5 in the cart, a newQuantity of 2
    // removes 3, and 0 removes all 5.
    return breaksObjective(context, *coupon, article, rows.quantity - newQuantity, rows.unitAmount, false);
}

bool mayChangeAtOnce(CouponContext &context, const QString &article, double newQuantity, const QString &unit)
{
    const CouponPtr coupon = CouponRecords::appliedRecord(context.sales);
    if (!coupon)
        return true;
    const ArticleRows rows = articleRows(context.sales, article, unit, true, true);
    // An unchanged quantity must leave here: with a current count of 2 and a target of 3,
    // breaksObjective would report a break even for 0 units removed.
    if (rows.quantity == 0 || rows.quantity == newQuantity)
        return true;
    return !breaksObjective(context, *coupon, article, rows.quantity - newQuantity, rows.unitAmount, true);
}

Alert removalQuestion()
{
    return {Lang::text(QStringLiteral("coupon_active")),
            Lang::text(QStringLiteral("coupon_request_deletion_confirmation")),
            {Lang::text(QStringLiteral("action_yes")), Lang::text(QStringLiteral("action_no"))}};
}

} // namespace CouponRemoval
