/*
 * Measures the cart against a coupon's objective and copies the matching lines into the working
 * rows. Units are summed in SQL over LINVENTATEMP; the amount comes from the cart header after a
 * recalculation. For the kinds with detail rows, CouponRecords::objectiveDetailKind gives the kind
 * of row to match, and its empty result tells the methods that there is nothing to match. Only
 * insertObjectiveRows writes to the working table.
 */
#include "sales/coupon_objectives.h"

#include "app/value_conversions.h"
#include "data/bound_query.h"
#include "data/readers_documents.h"
#include "data/shared_connection.h"
#include "sales/coupon_records.h"
#include "sales/order_totals.h"
#include "sales/sales_database.h"

#include <QSqlQuery>

namespace {

// For queries on LINVENTATEMP alone; the join needs the aliased form in kMatchingLine. A row
// passes only if linea_cupon holds a value, as NULL <> 'R' is not true in SQL.
const QString kNotGift = QStringLiteral("linea_cupon <> 'R'");

// Units of the non-gift cart lines that match the coupon's detail rows of `detailKind`; a line
// matching two rows counts twice, as the join gives it twice.
QString matchingLinesJoin(const QString &detailKind)
{
    // "OF", for instance, joins on d.Codigo = l.Familia. The fallback column is not reached from
    // this file, whose callers pass "OP", "OF" or "OPR".
    return QStringLiteral("LINVENTATEMP l JOIN CUPONES_DETALLE d ON d.Codigo = l.")
        + CouponRecords::matchedColumn(detailKind).value_or(QStringLiteral("num_producto"));
}

// Bind the coupon code first and the detail kind second; articleCounts appends a third condition,
// and its value comes last.
const QString kMatchingLine = QStringLiteral("d.CodigoCupon = ? AND d.Tipo = ? AND l.linea_cupon <> 'R'");

double matchingUnits(const SalesContext &context, const QString &couponCode, const QString &detailKind)
{
    return SalesDatabase::lookupNumber(context, QStringLiteral("SUM(l.Cantidad)"), matchingLinesJoin(detailKind),
                                       kMatchingLine, {couponCode, detailKind});
}

double cartUnits(const SalesContext &context, const QString &condition)
{
    return SalesDatabase::lookupNumber(context, QStringLiteral("SUM(Cantidad)"), QStringLiteral("LINVENTATEMP"),
                                       condition, {});
}

} // namespace

namespace CouponObjectives {

ObjectiveStatus status(SalesContext &context, const Coupon &coupon)
{
    ObjectiveStatus result;
    result.valorObjetivo = coupon.ValorObjetivo;
    // Kept apart from `estado`: an objective can be met with no uses left, so a caller that needs
    // both must test both.
    result.quedanUsos = hasUsesLeft(coupon);
    const QString &kind = coupon.TipoObjetivo;
    const QString detailKind = CouponRecords::objectiveDetailKind(kind);
    if (kind == QLatin1String("1-1")) {
        result.countObjetivosOK = cartUnits(context, {});
    } else if (!detailKind.isEmpty()) {
        result.countObjetivosOK = matchingUnits(context, coupon.Codigo, detailKind);
    } else if (kind == QLatin1String("2")) {
        // The header total is only read after this call, so that it reflects the present cart.
        recalculateTotals(context);
        result.countObjetivosOK = context.data.cartHeader.total;
    } else if (kind == QLatin1String("3")) {
        // Any amount above 0 is enough, whatever ValorObjetivo says: one unit meets the objective
        // even with a target of 5. The early return keeps the comparison below from overruling
        // that.
        result.countObjetivosOK = cartUnits(context, kNotGift);
        result.estado = result.countObjetivosOK > 0;
        return result;
    } else {
        // Without this return, an unknown kind with a target of 0 would pass the comparison below
        // as 0 <= 0.
        return result;
    }
    // Reaching the target exactly is enough: with a target of 5, 5 units meet it and 4 do not.
    result.estado = result.valorObjetivo <= result.countObjetivosOK;
    return result;
}

bool hasUsesLeft(const Coupon &coupon)
{
    // With a limit of 3, 2 uses leave 1 and pass, while 3 uses leave 0 and fail. A limit of 0
    // passes before the uses are looked at.
    const auto limitLeaves = [](qint64 limit, const std::optional<qint64> &used) {
        return limit == 0 || limit - used.value_or(0) > 0;
    };
    return limitLeaves(coupon.NumeroUsos, coupon.countUsos)
        && limitLeaves(coupon.NumeroUsosGlobal, coupon.countUsosGlobal);
}

bool articleCounts(const SalesContext &context, const QString &article)
{
    const CouponPtr coupon = CouponRecords::appliedRecord(context);
    if (!coupon)
        return false;
    // No cart line is looked up for this kind, so an article that is not in the cart counts as
    // well.
    if (coupon->TipoObjetivo == QLatin1String("1-1"))
        return true;
    const QString detailKind = CouponRecords::objectiveDetailKind(coupon->TipoObjetivo);
    if (detailKind.isEmpty())
        return false;
    // Any count above 0 is a yes. Qt binds a null QString as SQL NULL, which equals nothing, so an
    // empty string is bound in its place.
    return SalesDatabase::lookupFlag(context, QStringLiteral("COUNT(*)"), matchingLinesJoin(detailKind),
                                     kMatchingLine + QStringLiteral(" AND l.num_producto = ?"),
                                     {coupon->Codigo, detailKind, article.isNull() ? QStringLiteral("") : article});
}

void insertObjectiveRows(SalesContext &context, const Coupon &coupon)
{
    const QString detailKind = CouponRecords::objectiveDetailKind(coupon.TipoObjetivo);
    if (detailKind.isEmpty())
        return;
    if (!checkDbConn(context.app, context.data, QStringLiteral("cuponLib:InsertLinesObjetivo")))
        return;
    QSqlDatabase &db = context.data.dbConn;
    const QString function = QStringLiteral("InsertLinesObjetivo");
    // Old rows go first so that repeated calls do not pile up; the coupon's gift rows are left
    // alone.
    BoundQuery::run(db, QStringLiteral("DELETE FROM LINCUPONESTEMP WHERE codigo_cupon = ? AND tipo_linea = 'O'"),
                    {coupon.Codigo}, function);
    QVariantList bindings;
    // EXISTS gives each cart line once. The join used for counting would return a line that
    // matches two detail rows twice, and its quantity would be chosen double.
    const QString matches = CouponRecords::matchesDetailCondition(coupon.Codigo, detailKind, bindings);
    QSqlQuery lines(db);
    if (BoundQuery::exec(lines,
                         QStringLiteral("SELECT num_producto, VARIANTE1, VARIANTE2, Cantidad FROM LINVENTATEMP WHERE ")
                             + kNotGift + QStringLiteral(" AND ") + matches + QStringLiteral(" ORDER BY Cantidad DESC"),
                         bindings, function)) {
        struct Row
        {
            QVariant article, variant1, variant2, quantity;
        };
        // The result is copied and the query finished before the inserts start on the same
        // connection. Inserting in list order keeps the largest quantity first for readers that
        // sort by rowid.
        QList<Row> rows;
        while (lines.next())
            rows.append({lines.value(0), lines.value(1), lines.value(2), lines.value(3)});
        lines.finish();
        for (const Row &row : rows) {
            // The 0 in pvpVariable stands for no coupon price, so the transfer to the cart sets no
            // fixed price for these rows.
            BoundQuery::run(
                db,
                QStringLiteral("INSERT INTO LINCUPONESTEMP (codic_article, variante1, variante2, codigo_cupon, "
                               "cantidad, tipo_linea, pvpVariable) VALUES (?, ?, ?, ?, ?, 'O', 0)"),
                {row.article, Values::valueText(row.variant1), Values::valueText(row.variant2), coupon.Codigo,
                 row.quantity},
                function);
        }
    }
    // Runs even when no line matched or the SELECT failed.
    readCartLines(context.app, context.data);
}

} // namespace CouponObjectives
