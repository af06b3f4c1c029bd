#include "modules/scene_params/about_params.h"

QVariantMap AboutParams::toParams() const
{
    return {{QStringLiteral("tipo"), tipo}};
}

AboutParams AboutParams::fromParams(const QVariantMap &params)
{
    return {params.value(QStringLiteral("tipo")).toString()};
}
