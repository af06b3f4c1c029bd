#include "modules/scene_params/product_sheet_params.h"

#include "modules/scene_params/param_fields.h"

QVariantMap ProductSheetParams::toParams() const
{
    return {{QStringLiteral("codi"), codi},
            {QStringLiteral("desc"), desc},
            {QStringLiteral("id"), id},
            {QStringLiteral("tipoSeleccion"), tipoSeleccion},
            {QStringLiteral("fromSelector"), fromSelector}};
}

ProductSheetParams ProductSheetParams::fromParams(const QVariantMap &params)
{
    return {ParamFields::text(params, QStringLiteral("codi")), ParamFields::text(params, QStringLiteral("desc")),
            ParamFields::whole(params, QStringLiteral("id"), -1),
            ParamFields::whole(params, QStringLiteral("tipoSeleccion")),
            ParamFields::whole(params, QStringLiteral("fromSelector"), 1)};
}
