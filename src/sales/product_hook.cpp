#include "sales/product_hook.h"

#include "engine/core/engine.h"
#include "engine/platform/alerts.h"
#include "lang/lang.h"

namespace ProductHook {

bool mayAddProduct(CouponContext &context)
{
    const auto &hook = context.app().hooks.preSaveProd;
    if (!hook)
        return true;
    ProductHookContext hookContext;
    if (!context.app().user.isEmpty())
        hookContext.customerStatus = QString::number(context.data().customer.estado);
    Engine &engine = context.engine;
    hookContext.showAlert = [&engine](const EditionAlert &alert) {
        engine.alerts().show({Lang::text(alert.titleKey), Lang::text(alert.messageKey), {Lang::text(alert.buttonKey)}},
                             [](int) {});
    };
    return hook(hookContext);
}

} // namespace ProductHook
