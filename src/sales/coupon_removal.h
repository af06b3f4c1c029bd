#pragma once

#include "engine/platform/alerts.h"
#include "sales/coupon_context.h"
#include "sales/coupon_follow_up.h"

#include <QString>

// Taking a coupon off the order, and the checks the screens run before a cart change that
// could break the applied coupon's objective.
namespace CouponRemoval {

// EliminarCupon2: empties appliedCoupon, drops the coupon's gift lines ("R") from cartLines and
// LINVENTATEMP, gives its other lines back their ordinary form (no coupon marks or coupon
// discount; a line discount the coupon was folded into goes back to the line's own discount),
// each recalculated with its price kept, deletes the coupon's working rows (LINCUPONESTEMP),
// recalculates the order totals. The lines of any other coupon stay as they are. Follows up
// with the cart drawn anew when it is on screen.
[[nodiscard]] CouponFollowUp removeCoupon(CouponContext &context, const QString &code);

// EliminarCupon: removes every cart line of the coupon, whatever its role, with its working
// rows, and empties appliedCoupon. No screen calls it.
void removeCouponLines(CouponContext &context, const QString &code);

// MostrarAvisoCupon2: whether setting the article's non-gift quantity in `unit` to
// `newQuantity` (0 deletes it) would break the applied coupon's objective, so the screen must
// ask the removal question first. False without an applied coupon, or when the cart holds none
// of the article in that unit. Shows nothing.
bool changeBreaksObjective(CouponContext &context, const QString &article, double newQuantity, const QString &unit);

// MostrarAvisoCupon, the sale popup's older check: true when the change may go ahead at once;
// false when the screen must first ask the removal question (its first button removes the
// applied coupon), the popup staying open. It counts only the article's coupon lines and
// prices an amount objective with taxes. Shows nothing.
bool mayChangeAtOnce(CouponContext &context, const QString &article, double newQuantity, const QString &unit);

// The removal question: coupon_active / coupon_request_deletion_confirmation, buttons
// action_yes (0, remove) and action_no (1).
Alert removalQuestion();

} // namespace CouponRemoval
