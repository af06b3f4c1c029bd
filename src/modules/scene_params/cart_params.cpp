#include "modules/scene_params/cart_params.h"

#include "modules/scene_params/param_fields.h"

// The cart mode travels as an empty map: the cart reads a missing `tipo` as "the cart". A
// history kind travels even without a document, so the cart knows where it came from.
QVariantMap CartParams::toParams() const
{
    if (tipo.isEmpty()) {
        if (tipodoc.isEmpty())
            return {};
        return {{QStringLiteral("tipodoc"), tipodoc}};
    }
    QVariantMap params{{QStringLiteral("tipo"), tipo},
                       {QStringLiteral("num"), num},
                       {QStringLiteral("serie"), serie},
                       {QStringLiteral("tipodoc"), tipodoc},
                       {QStringLiteral("disp"), disp}};
    if (imp_portes)
        params.insert(QStringLiteral("imp_portes"), *imp_portes);
    return params;
}

CartParams CartParams::fromParams(const QVariantMap &params)
{
    CartParams result;
    result.tipo = ParamFields::text(params, QStringLiteral("tipo"));
    result.num = ParamFields::wholeLong(params, QStringLiteral("num"));
    result.serie = ParamFields::text(params, QStringLiteral("serie"));
    result.tipodoc = ParamFields::text(params, QStringLiteral("tipodoc"));
    result.disp = ParamFields::whole(params, QStringLiteral("disp"));
    if (params.contains(QStringLiteral("imp_portes")))
        result.imp_portes = ParamFields::number(params, QStringLiteral("imp_portes"));
    return result;
}
