#pragma once

#include "sales/product_hook.h"

class ScreenCallbacks;

// The screens' side of the edition's product check: the check answers, the screen tells.
namespace ProductCheckNotice {

// Whether the check passed; when it did not, its notice (if it has one) shows as one of
// `callbacks`' alerts.
//
//     if (!ProductCheckNotice::passes(callbacks(), ProductHook::check(app.coupons())))
//         return;
bool passes(const ScreenCallbacks &callbacks, const ProductCheck &check);

// Shows the notice a refused cart change came back with, if any.
void tell(const ScreenCallbacks &callbacks, const std::optional<Alert> &notice);

} // namespace ProductCheckNotice
