/*
 * Turns the catalogue's params into a map and back. A missing key reads as an empty text or false,
 * just the values that toParams() leaves out, so a round trip gives an equal struct.
 */
#include "modules/scene_params/catalogue_params.h"

#include "modules/scene_params/param_fields.h"

// Only the fields that are set travel: the catalogue tells "no filter" from an empty one.
QVariantMap CatalogueParams::toParams() const
{
    QVariantMap params;
    if (!tipofiltro.isEmpty())
        params.insert(QStringLiteral("tipofiltro"), tipofiltro);
    if (!valor.isEmpty())
        params.insert(QStringLiteral("valor"), valor);
    if (!tipo.isEmpty())
        params.insert(QStringLiteral("tipo"), tipo);
    // A refresh with article "A1" and nothing else set gives a map of two keys; default params
    // give an empty map.
    if (refresh)
        params.insert(QStringLiteral("refresh"), true);
    if (!article.isEmpty())
        params.insert(QStringLiteral("article"), article);
    return params;
}

CatalogueParams CatalogueParams::fromParams(const QVariantMap &params)
{
    CatalogueParams result;
    result.tipofiltro = ParamFields::text(params, QStringLiteral("tipofiltro"));
    result.valor = ParamFields::text(params, QStringLiteral("valor"));
    result.tipo = ParamFields::text(params, QStringLiteral("tipo"));
    // A number counts too, so 1 reads as true, but the text "true" reads as false.
    result.refresh = ParamFields::flag(params, QStringLiteral("refresh"));
    result.article = ParamFields::text(params, QStringLiteral("article"));
    return result;
}
