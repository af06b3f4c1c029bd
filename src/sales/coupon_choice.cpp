/*
 * Reads the working choice with one summed query, after a check that the connection can be used.
 */
#include "sales/coupon_choice.h"

#include "data/bound_query.h"
#include "data/record_reading.h"
#include "data/shared_connection.h"

namespace CouponChoice {

double chosenQuantity(SalesContext &context, const QString &couponCode, const QString &kind, const QString &article,
                      const QString &variant1, const QString &variant2)
{
    const QString function = QStringLiteral("coupon_choice");
    if (!checkDbConn(context.app, context.data, function))
        return 0;
    // A row stored with a NULL variant is compared as '': in SQL, NULL = ? is never true, so
    // without IFNULL such a row would drop out of the sum.
    return RecordReading::number(BoundQuery::lastValue(
        context.data.dbConn,
        QStringLiteral("SELECT SUM(cantidad) FROM LINCUPONESTEMP WHERE tipo_linea = ? AND codigo_cupon = ? "
                       "AND codic_article = ? AND IFNULL(variante1, '') = ? AND IFNULL(variante2, '') = ?"),
        {kind, couponCode, article, variant1, variant2}, function));
}

} // namespace CouponChoice
