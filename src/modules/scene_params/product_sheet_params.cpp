/*
 * Converts the product sheet's opening parameters and its return value to and from the map a scene
 * change carries. Both directions spell the same keys, so a key renamed in one has to be renamed
 * in the other.
 */
#include "modules/scene_params/product_sheet_params.h"

#include "modules/scene_params/param_fields.h"

QVariantMap ProductSheetParams::toParams() const
{
    QVariantMap params{{QStringLiteral("codi"), codi}, {QStringLiteral("desc"), desc}, {QStringLiteral("id"), id}};
    // Presence is tested, not content: a selection of "0" is written, and so is "", which
    // fromParams then reads as no selection.
    if (tipoSeleccion)
        params.insert(QStringLiteral("tipoSeleccion"), *tipoSeleccion);
    if (fromSelector != 0)
        params.insert(QStringLiteral("fromSelector"), fromSelector);
    return params;
}

// An empty `tipoSeleccion` counts as absent, as the openers that pass "" mean no selection.
ProductSheetParams ProductSheetParams::fromParams(const QVariantMap &params)
{
    ProductSheetParams result;
    result.codi = ParamFields::text(params, QStringLiteral("codi"));
    result.desc = ParamFields::text(params, QStringLiteral("desc"));
    // The fallback is -1 because places in the cart count from 1 and -1 is the mark of a new line.
    result.id = ParamFields::whole(params, QStringLiteral("id"), -1);
    const std::optional<QString> selection = ParamFields::optionalText(params, QStringLiteral("tipoSeleccion"));
    if (selection && !selection->isEmpty())
        result.tipoSeleccion = selection;
    result.fromSelector = ParamFields::whole(params, QStringLiteral("fromSelector"));
    return result;
}

QVariantMap ProductSheetReturn::toParams() const
{
    return {{QStringLiteral("refresh"), refresh}, {QStringLiteral("article"), article}};
}

ProductSheetReturn ProductSheetReturn::fromParams(const QVariantMap &params)
{
    return {ParamFields::flag(params, QStringLiteral("refresh")), ParamFields::text(params, QStringLiteral("article"))};
}
