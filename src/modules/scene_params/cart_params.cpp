#include "modules/scene_params/cart_params.h"

#include "modules/scene_params/param_fields.h"

namespace {

// The `tipo` of a stored document; any other value (or none) is the cart.
const QString documentKind = QStringLiteral("3");

} // namespace

// The cart mode travels as an empty map: the cart reads a missing `tipo` as "the cart". A
// history kind travels even without a document, so the cart knows where it came from.
QVariantMap CartParams::toParams() const
{
    if (mode == CartMode::Cart) {
        if (historyKind.isEmpty())
            return {};
        return {{QStringLiteral("tipodoc"), historyKind}};
    }
    QVariantMap params{{QStringLiteral("tipo"), documentKind},
                       {QStringLiteral("num"), documentNumber},
                       {QStringLiteral("serie"), series},
                       {QStringLiteral("tipodoc"), historyKind},
                       {QStringLiteral("disp"), sentFromDevice ? 1 : 0}};
    if (shippingAmount)
        params.insert(QStringLiteral("imp_portes"), *shippingAmount);
    return params;
}

CartParams CartParams::fromParams(const QVariantMap &params)
{
    CartParams result;
    result.mode =
        ParamFields::text(params, QStringLiteral("tipo")) == documentKind ? CartMode::Document : CartMode::Cart;
    result.documentNumber = ParamFields::wholeLong(params, QStringLiteral("num"));
    result.series = ParamFields::text(params, QStringLiteral("serie"));
    result.historyKind = ParamFields::text(params, QStringLiteral("tipodoc"));
    result.sentFromDevice = ParamFields::whole(params, QStringLiteral("disp")) == 1;
    if (params.contains(QStringLiteral("imp_portes")))
        result.shippingAmount = ParamFields::number(params, QStringLiteral("imp_portes"));
    return result;
}
