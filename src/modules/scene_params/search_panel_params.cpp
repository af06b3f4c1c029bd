/*
 * Turns the search panel's parameters into a scene map and back; `categoria` is written whenever
 * it is set, even to an empty text, unlike an unset one.
 */
#include "modules/scene_params/search_panel_params.h"

#include "modules/scene_params/param_fields.h"

QVariantMap SearchPanelParams::toParams() const
{
    QVariantMap params{{QStringLiteral("tipo"), tipo}};
    if (categoria)
        params.insert(QStringLiteral("categoria"), *categoria);
    return params;
}

SearchPanelParams SearchPanelParams::fromParams(const QVariantMap &params)
{
    SearchPanelParams panel;
    panel.tipo = ParamFields::text(params, QStringLiteral("tipo"));
    panel.categoria = ParamFields::optionalText(params, QStringLiteral("categoria"));
    return panel;
}
