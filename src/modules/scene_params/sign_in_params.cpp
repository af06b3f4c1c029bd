/*
 * Turns the sign-in options into a map and back; `amagarSN` is always written, `canviapass` only
 * when true, so its absence stands for false.
 */
#include "modules/scene_params/sign_in_params.h"

#include "modules/scene_params/param_fields.h"

QVariantMap SignInParams::toParams() const
{
    QVariantMap params{{QStringLiteral("amagarSN"), amagarSN}};
    if (canviapass)
        params.insert(QStringLiteral("canviapass"), true);
    return params;
}

SignInParams SignInParams::fromParams(const QVariantMap &params)
{
    return {ParamFields::flag(params, QStringLiteral("amagarSN")),
            ParamFields::flag(params, QStringLiteral("canviapass"))};
}
