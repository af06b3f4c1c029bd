/*
 * Loads the coupons and promotion headers into the lists of `data`, and later merges usage replies
 * into the loaded coupons. readCoupons groups the detail rows by coupon code first, then builds
 * one shared object per CUPONES row. applyCouponUsage finds those objects by code, so it has an
 * effect only after a load. Both readers clear their lists after the connection check: a failed
 * check keeps the earlier contents, a failed statement leaves the lists empty.
 */
#include "data/readers_coupons.h"

#include "data/bound_query.h"
#include "data/promotion_conditions.h"
#include "data/record_reading.h"
#include "data/shared_connection.h"
#include <QHash>
#include <QSqlQuery>

#include <cmath>
#include <memory>

namespace {

using RecordReading::integer;
using RecordReading::number;
using RecordReading::text;

// Works on a copy, since replace changes the string in place. Only the exact, lower-case "<br>" is
// replaced; a form such as "<br/>" stays in the text.
QString withLineBreaks(const QString &description)
{
    QString result = description;
    return result.replace(QLatin1String("<br>"), QLatin1String("\r\n"));
}

// One statement fetches the details of all coupons, which saves a query per coupon. When it fails
// the result is empty, and the coupons still load, with no Objetivo or Regalo entries.
QHash<QString, QList<CouponDetail>> detailsByCoupon(QSqlDatabase &db)
{
    QHash<QString, QList<CouponDetail>> details;
    QSqlQuery query(db);
    if (!BoundQuery::exec(query, QStringLiteral("SELECT CodigoCupon, Tipo, Codigo FROM CUPONES_DETALLE"), {},
                          QStringLiteral("ReadCupones")))
        return details;
    while (query.next()) {
        CouponDetail detail{text(query.value(0)), text(query.value(1)), text(query.value(2))};
        details[detail.CodigoCupon].append(detail);
    }
    return details;
}

// Reads by position, so the indexes 0 to 14 must follow the SELECT list in readCoupons: a column
// added in the middle there shifts the fields after it. The query must stand on a row.
CouponPtr couponFrom(const QSqlQuery &query, const QList<CouponDetail> &details)
{
    auto coupon = std::make_shared<Coupon>();
    coupon->Codigo = text(query.value(0));
    coupon->Nombre = text(query.value(1));
    coupon->Descripcion = withLineBreaks(text(query.value(2)));
    coupon->DescripcionCondiciones = withLineBreaks(text(query.value(3)));
    coupon->TipoUsuario = text(query.value(4));
    coupon->FechaInicio = text(query.value(5));
    coupon->FechaFin = text(query.value(6));
    coupon->NumeroUsos = integer(query.value(7));
    coupon->Visibilidad = RecordReading::flag(query.value(8));
    coupon->TipoObjetivo = text(query.value(9));
    coupon->ValorObjetivo = number(query.value(10));
    coupon->TipoRegalo = text(query.value(11));
    coupon->ValorRegalo = number(query.value(12));
    coupon->NombreImagen = text(query.value(13));
    coupon->NumeroUsosGlobal = integer(query.value(14));
    for (const CouponDetail &detail : details) {
        switch (couponDetailList(detail.Tipo)) {
        case CouponDetailList::Objetivo:
            coupon->Objetivo.append(detail);
            break;
        case CouponDetailList::Regalo:
            coupon->Regalo.append(detail);
            break;
        // A detail whose Tipo belongs to neither list is dropped.
        case CouponDetailList::None:
            break;
        }
    }
    return coupon;
}

// Usage counts arrive as numbers of the reply; the records hold whole counts.
qint64 wholeNumber(double value)
{
    // llround has no defined result for NaN or infinity, so these count as 0. Halves round away
    // from zero: 2.5 gives 3.
    return std::isfinite(value) ? qint64(std::llround(value)) : 0;
}

} // namespace

void readCoupons(const AppState &app, DataState &data)
{
    if (!checkDbConn(app, data, QStringLiteral("database:1")))
        return;
    // Both lists are emptied together: an object left only in the visible list would no longer be
    // reached by applyCouponUsage, which walks coupons.
    data.coupons.clear();
    data.visibleCoupons.clear();
    const QHash<QString, QList<CouponDetail>> details = detailsByCoupon(data.dbConn);
    QSqlQuery query(data.dbConn);
    if (BoundQuery::exec(
            query,
            QStringLiteral("SELECT Codigo, Nombre, Descripcion, DescripcionCondiciones, TipoUsuario, FechaInicio, "
                           "FechaFin, NumeroUsos, Visibilidad, TipoObjetivo, ValorObjetivo, TipoRegalo, ValorRegalo, "
                           "NombreImagen, NumeroUsosGlobal FROM CUPONES"),
            {}, QStringLiteral("ReadCupones"))) {
        while (query.next()) {
            // A coupon without detail rows gets an empty list from value().
            const CouponPtr coupon = couponFrom(query, details.value(text(query.value(0))));
            data.coupons.append(coupon);
            if (coupon->Visibilidad)
                data.visibleCoupons.append(coupon);
        }
    }
    // Comes last, so that a reply handled within the call already finds the coupons loaded. It is
    // also made when the statement above failed or gave no rows.
    if (data.hooks.requestCouponUsage)
        data.hooks.requestCouponUsage(QStringLiteral("%"));
}

void applyCouponUsage(DataState &data, const QList<QueryReplies::CouponUsage> &usages)
{
    // The visible list holds the same objects, so one pass over coupons updates both.
    for (const QueryReplies::CouponUsage &usage : usages) {
        for (const CouponPtr &coupon : std::as_const(data.coupons)) {
            // The loop goes on after a match, so coupons sharing a code are all updated. With two
            // records for one code, the later one wins.
            if (coupon->Codigo != usage.codigo)
                continue;
            // These two overwrite what couponFrom read from CUPONES; the two counts below are not
            // set by couponFrom.
            coupon->NumeroUsos = wholeNumber(usage.numeroUsos);
            coupon->NumeroUsosGlobal = wholeNumber(usage.numeroUsosGlobal);
            coupon->countUsos = wholeNumber(usage.countUsos);
            coupon->countUsosGlobal = wholeNumber(usage.countUsosGlobal);
        }
    }
}

void readPromotionHeaders(const AppState &app, DataState &data)
{
    if (!checkDbConn(app, data, QStringLiteral("database:7")))
        return;
    data.promotionHeaders.clear();
    // A row whose BLOQUEADA is NULL is left out as well, since NULL = '0' is not true.
    QString sql =
        QStringLiteral("SELECT CODIGO, DESCRIPCION, CODIC_CLIENT, FECHA_INICIO, FECHA_FINAL FROM CAPPROMOCIONES c "
                       "WHERE BLOQUEADA = '0'");
    // The condition names the header table by its alias c, so the alias in the statement above and
    // the argument must stay the same. It has to be added before ORDER BY to remain part of the
    // WHERE clause.
    if (app.settings.bloquearVentaSinStock)
        sql += PromotionConditions::fixedLinesInStock(QStringLiteral("c"));
    sql += QStringLiteral(" ORDER BY CODIGO");
    QSqlQuery query(data.dbConn);
    if (!BoundQuery::exec(query, sql, {}, QStringLiteral("ReadCapPromociones")))
        return;
    while (query.next()) {
        // The values fill the header's fields in order, so the SELECT list and the record's field
        // order must agree.
        data.promotionHeaders.append({text(query.value(0)), text(query.value(1)), text(query.value(2)),
                                      text(query.value(3)), text(query.value(4))});
    }
}
