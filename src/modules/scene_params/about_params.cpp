/*
 * Writes the information scene's `tipo` into a params map under the key of the same name.
 */
#include "modules/scene_params/about_params.h"

QVariantMap AboutParams::toParams() const
{
    return {{QStringLiteral("tipo"), tipo}};
}
