/*
 * Packs the promotion step into a scene map and reads it back, telling a map that names a
 * promotion from one that does not.
 */
#include "modules/scene_params/promo_selector_params.h"

#include "modules/scene_params/param_fields.h"

QVariantMap PromoSelectorParams::toParams() const
{
    QVariantMap params{{QStringLiteral("valor"), valor},
                       {QStringLiteral("valor_lin"), valor_lin},
                       {QStringLiteral("tipoSeleccion"), tipoSeleccion}};
    if (refresh)
        params.insert(QStringLiteral("refresh"), *refresh);
    return params;
}

std::optional<PromoSelectorParams> PromoSelectorParams::fromParams(const QVariantMap &params)
{
    // The key alone decides: a map with an empty `valor` still gives a record, while an empty map
    // gives none.
    if (!params.contains(QStringLiteral("valor")))
        return std::nullopt;
    PromoSelectorParams result;
    result.valor = ParamFields::text(params, QStringLiteral("valor"));
    result.valor_lin = ParamFields::wholeLong(params, QStringLiteral("valor_lin"));
    result.tipoSeleccion = ParamFields::whole(params, QStringLiteral("tipoSeleccion"));
    // Checked first so that an absent `refresh` stays distinct from one passed as false.
    if (params.contains(QStringLiteral("refresh")))
        result.refresh = ParamFields::flag(params, QStringLiteral("refresh"));
    return result;
}
