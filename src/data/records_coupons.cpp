/*
 * Sorts a detail kind into the objective or reward list by exact, case-sensitive match; any other
 * text, even an empty one, gives None.
 */
#include "data/records_coupons.h"

CouponDetailList couponDetailList(const QString &tipo)
{
    if (tipo == QLatin1String("OP") || tipo == QLatin1String("OF") || tipo == QLatin1String("OPR"))
        return CouponDetailList::Objetivo;
    if (tipo == QLatin1String("RP") || tipo == QLatin1String("RF") || tipo == QLatin1String("RDP")
        || tipo == QLatin1String("RDF") || tipo == QLatin1String("RDPR"))
        return CouponDetailList::Regalo;
    return CouponDetailList::None;
}
