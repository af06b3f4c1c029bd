/*
 * Turns the image viewer's params into a map and back, writing `file` only when one is given.
 */
#include "modules/scene_params/image_viewer_params.h"

#include "modules/scene_params/param_fields.h"

QVariantMap ImageViewerParams::toParams() const
{
    QVariantMap params{{QStringLiteral("codi"), codi}};
    if (file)
        params.insert(QStringLiteral("file"), *file);
    return params;
}

ImageViewerParams ImageViewerParams::fromParams(const QVariantMap &params)
{
    // A `file` key holding neither text nor number gives an empty name, not an absent one.
    return {ParamFields::text(params, QStringLiteral("codi")),
            ParamFields::optionalText(params, QStringLiteral("file"))};
}
