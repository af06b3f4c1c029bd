/*
 * Runs the edition's check, when one is set, on a context built for this one call, and keeps the
 * alert it raises as text in the user's language.
 */
#include "sales/product_hook.h"

#include "lang/lang.h"

namespace ProductHook {

ProductCheck check(CouponContext &context)
{
    const auto &hook = context.app().hooks.preSaveProd;
    if (!hook)
        return {};
    ProductHookContext hookContext;
    if (!context.app().user.isEmpty())
        hookContext.customerStatus = QString::number(context.data().customer.estado);
    ProductCheck answer;
    // The lambda writes into the local answer, so it may be called only while the hook runs.
    hookContext.showAlert = [&answer](const EditionAlert &alert) {
        answer.notice = Alert{Lang::text(alert.titleKey), Lang::text(alert.messageKey), {Lang::text(alert.buttonKey)}};
    };
    answer.passed = hook(hookContext);
    return answer;
}

} // namespace ProductHook
