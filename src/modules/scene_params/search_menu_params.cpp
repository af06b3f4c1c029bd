/*
 * Turns the search parameters into a scene map and back; an empty `categoria` is left out, so the
 * key is present only with a category.
 */
#include "modules/scene_params/search_menu_params.h"

#include "modules/scene_params/param_fields.h"

QVariantMap SearchMenuParams::toParams() const
{
    QVariantMap params{{QStringLiteral("tipo"), tipo}};
    if (!categoria.isEmpty())
        params.insert(QStringLiteral("categoria"), categoria);
    return params;
}

SearchMenuParams SearchMenuParams::fromParams(const QVariantMap &params)
{
    return {ParamFields::text(params, QStringLiteral("tipo")), ParamFields::text(params, QStringLiteral("categoria"))};
}
