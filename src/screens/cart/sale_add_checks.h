#pragma once

#include "modules/scene_params/sale_params.h"
#include "screens/cart/sale_popup_state.h"

#include <QString>

struct CouponContext;
class ScreenCallbacks;

// The checks an add of the sale popup runs before it hands its result back; each that stops
// has told the user why (or asked about the applied coupon) and leaves the popup open.
namespace SaleAddChecks {

enum class Form { Quantity, Grid };

// Zero quantity, stock (with bloquearVentaSinStock), a unit the article no longer sells, the
// edition's product hook, multiples (the quantity form only) and the applied coupon, in this
// order. True when the result may go back. The alerts are the popup's (`callbacks`).
bool mayAdd(CouponContext &context, const ScreenCallbacks &callbacks, const SalePopupState &state,
            const SaleResult &result, Form form);

// A one-button alert: the title's and the button's texts by key, the message as given.
void notify(const ScreenCallbacks &callbacks, const QString &titleKey, const QString &message);

} // namespace SaleAddChecks
