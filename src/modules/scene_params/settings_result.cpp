/*
 * Turns the settings row chosen into a map and back; `codi` is written only for a row that has a
 * value of its own.
 */
#include "modules/scene_params/settings_result.h"

#include "modules/scene_params/param_fields.h"

QVariantMap SettingsResult::toParams() const
{
    QVariantMap params{{QStringLiteral("tipo"), tipo}};
    if (!codi.isEmpty())
        params.insert(QStringLiteral("codi"), codi);
    return params;
}

SettingsResult SettingsResult::fromParams(const QVariantMap &params)
{
    return {ParamFields::text(params, QStringLiteral("tipo")), ParamFields::text(params, QStringLiteral("codi"))};
}
