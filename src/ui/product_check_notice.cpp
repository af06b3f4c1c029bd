/*
 * Reduces a product check to a yes or no for the caller, with tell() showing the notice of a
 * failed one.
 */
#include "ui/product_check_notice.h"

#include "ui/screen_callbacks.h"

namespace ProductCheckNotice {

bool passes(const ScreenCallbacks &callbacks, const ProductCheck &check)
{
    if (!check.passed)
        tell(callbacks, check.notice);
    return check.passed;
}

void tell(const ScreenCallbacks &callbacks, const std::optional<Alert> &notice)
{
    if (notice)
        callbacks.ask(*notice);
}

} // namespace ProductCheckNotice
