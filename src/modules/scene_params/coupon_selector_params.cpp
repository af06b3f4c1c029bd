/*
 * Turns the coupon selector's params into a map and back, keeping an absent step or refresh
 * distinct from 0 or false in both directions.
 */
#include "modules/scene_params/coupon_selector_params.h"

#include "modules/scene_params/param_fields.h"

QVariantMap CouponSelectorParams::toParams() const
{
    QVariantMap params{{QStringLiteral("cuponItem"), cuponItem}};
    if (tipoSeleccion)
        params.insert(QStringLiteral("tipoSeleccion"), *tipoSeleccion);
    if (refresh)
        params.insert(QStringLiteral("refresh"), *refresh);
    return params;
}

CouponSelectorParams CouponSelectorParams::fromParams(const QVariantMap &params)
{
    CouponSelectorParams result;
    result.cuponItem = params.value(QStringLiteral("cuponItem"));
    // The member starts as objectiveProducts; without this reset a map lacking the key would read
    // as step 0 instead of as no step given.
    result.tipoSeleccion = std::nullopt;
    // A key that is present always gives a valid step: 1 is the gifts, and anything else, such as
    // 7 or an unreadable text, is step 0.
    if (params.contains(QStringLiteral("tipoSeleccion")))
        result.tipoSeleccion =
            ParamFields::whole(params, QStringLiteral("tipoSeleccion")) == gifts ? gifts : objectiveProducts;
    if (params.contains(QStringLiteral("refresh")))
        result.refresh = ParamFields::flag(params, QStringLiteral("refresh"));
    return result;
}
