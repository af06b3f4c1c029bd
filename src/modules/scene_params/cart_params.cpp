#include "modules/scene_params/cart_params.h"

#include "modules/scene_params/param_fields.h"

// The cart mode travels as an empty map: the cart reads a missing `tipo` as "the cart".
QVariantMap CartParams::toParams() const
{
    if (tipo.isEmpty())
        return {};
    return {{QStringLiteral("tipo"), tipo},   {QStringLiteral("num"), num},
            {QStringLiteral("serie"), serie}, {QStringLiteral("tipodoc"), tipodoc},
            {QStringLiteral("disp"), disp},   {QStringLiteral("imp_portes"), imp_portes}};
}

CartParams CartParams::fromParams(const QVariantMap &params)
{
    CartParams result;
    result.tipo = ParamFields::text(params, QStringLiteral("tipo"));
    result.num = ParamFields::whole(params, QStringLiteral("num"));
    result.serie = ParamFields::text(params, QStringLiteral("serie"));
    result.tipodoc = ParamFields::text(params, QStringLiteral("tipodoc"));
    result.disp = ParamFields::whole(params, QStringLiteral("disp"));
    result.imp_portes = ParamFields::number(params, QStringLiteral("imp_portes"));
    return result;
}
