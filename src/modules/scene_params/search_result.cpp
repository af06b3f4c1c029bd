/*
 * Turns a search choice into a map and back, keeping an absent value or coupon step absent instead
 * of giving it a default.
 */
#include "modules/scene_params/search_result.h"

#include "modules/scene_params/param_fields.h"

QVariantMap SearchResult::toParams() const
{
    QVariantMap params{{QStringLiteral("tipofiltro"), tipofiltro}};
    if (valor)
        params.insert(QStringLiteral("valor"), *valor);
    // Step 0 is a valid step, so it is the optional's presence that counts here.
    if (tipoSeleccion)
        params.insert(QStringLiteral("tipoSeleccion"), *tipoSeleccion);
    return params;
}

SearchResult SearchResult::fromParams(const QVariantMap &params)
{
    SearchResult result;
    result.tipofiltro = ParamFields::text(params, QStringLiteral("tipofiltro"));
    result.valor = ParamFields::optionalText(params, QStringLiteral("valor"));
    result.tipoSeleccion = ParamFields::optionalWhole(params, QStringLiteral("tipoSeleccion"));
    return result;
}
