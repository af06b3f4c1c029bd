#pragma once

#include "data/records_coupons.h"
#include "sales/coupon_context.h"
#include "sales/coupon_follow_up.h"

#include <QList>

// Turning a coupon's reward into marks and discounts on the cart lines (ApplyCupon), and
// applying the order's coupon again after every cart change (UpdateCuponAplicado) so that its
// amounts follow the lines. Each application recomputes everything from the lines' current
// amounts, so applying the same coupon twice gives the same result.
//
// Reward types (TipoRegalo, value V = ValorRegalo): "1" V gifts chosen in the article selector;
// "2" V % off every line (role "RDT_TPC"); "3", "4", "7" V % off the lines of the listed
// articles ("RDP"), families ("RDF") or suppliers ("RDPR"), never taking a line of another
// coupon; "5" the amount V off the order, shared over the lines by their amounts ("RDT_IMP");
// "6" nothing.
//
// Separate mode (DtoCuponesEnPedido off): the line keeps its Importe and carries the coupon in
// TPC_DtoCupon / Importe_DtoCupon; appliedCoupon (adopted by the first application) holds the
// percent and the order's coupon amount and its tax. Folded mode (on): "3", "4", "7" put the
// percent into the line discount Tpc_DtoCliProd, combined with the article's own `dto` (in
// cascade for modoAplicarDtoCupones "SUMARCASCADA", else added); "2" and "5" change nothing.

struct CouponApplyFlags
{
    bool update = false; // a refresh of the coupon already applied: never opens the selector
};

namespace CouponApplication {

// ApplyCupon. After the marks, the cart lines are reloaded from LINVENTATEMP and every coupon
// line with a line discount is recalculated (its price kept). A type "1" coupon only opens the
// gift selector (unless updating) and skips the rest. A type "5" coupon over an order whose
// amount is 0 or less gives no shares: the coupon is left off the order. Answers the notice
// and the cart after every application that went through, the gift selector for a type "1"
// coupon (not when updating), nothing for a null coupon.
[[nodiscard]] CouponFollowUp apply(CouponContext &context, const CouponPtr &coupon, CouponApplyFlags flags);

// UpdateCuponAplicado: apply() of the applied coupon's record with `update` on; nothing when no
// coupon is applied or its record has gone. Answers apply()'s follow-up: the caller takes what
// of it fits (a refresh after a cart change none of it, the cart's own as it opens the cart).
[[nodiscard]] CouponFollowUp updateApplied(CouponContext &context);

// GetSumaDtoCascada: the percents combined in cascade, as a fraction (10 and 5 give 0.145); 0
// for none.
double cascadeFraction(const QList<double> &percents);

} // namespace CouponApplication
