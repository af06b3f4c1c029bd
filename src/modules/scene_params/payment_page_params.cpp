/*
 * Carries the payment page's three fields to a params map and back; an amount stored as a number
 * is read as text.
 */
#include "modules/scene_params/payment_page_params.h"

#include "modules/scene_params/param_fields.h"

QVariantMap PaymentPageParams::toParams() const
{
    return {{QStringLiteral("document"), document}, {QStringLiteral("amount"), amount}, {QStringLiteral("tipo"), tipo}};
}

PaymentPageParams PaymentPageParams::fromParams(const QVariantMap &params)
{
    // The values are matched by position and are all texts, so two swapped ones would still
    // compile.
    return {ParamFields::text(params, QStringLiteral("document")), ParamFields::text(params, QStringLiteral("amount")),
            ParamFields::text(params, QStringLiteral("tipo"))};
}
