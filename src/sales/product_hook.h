#pragma once

#include "sales/coupon_context.h"

// The edition's check before a product goes into the cart (PreSaveProd), with the signed-in
// customer's status and the engine's alerts; an edition without the hook lets every product in.
namespace ProductHook {

bool mayAddProduct(CouponContext &context);

} // namespace ProductHook
