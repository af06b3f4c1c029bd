#include "modules/scene_params/coupon_selector_params.h"

#include "modules/scene_params/param_fields.h"

QVariantMap CouponSelectorParams::toParams() const
{
    return {{QStringLiteral("cuponItem"), cuponItem}, {QStringLiteral("tipoSeleccion"), tipoSeleccion}};
}

CouponSelectorParams CouponSelectorParams::fromParams(const QVariantMap &params)
{
    CouponSelectorParams result;
    result.cuponItem = params.value(QStringLiteral("cuponItem"));
    result.tipoSeleccion =
        ParamFields::whole(params, QStringLiteral("tipoSeleccion")) == gifts ? gifts : objectiveProducts;
    return result;
}
