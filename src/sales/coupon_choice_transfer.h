#pragma once

#include "data/records_coupons.h"
#include "sales/coupon_context.h"
#include "sales/product_hook.h"

#include <QString>

// Turning the coupon selector's working choice (LINCUPONESTEMP) into cart lines, and the two
// finishes of the selector that replace the coupon's lines in the cart by that choice.
namespace CouponChoiceTransfer {

// The role the transferred lines take.
enum class Roles {
    AsChosen,      // each row's kind: "O" objective lines, "R" gift lines (100 % off)
    Objective,     // only the "O" rows, as plain lines (the kind "O")
    DiscountOfKind // only the "O" rows, bound with `discountKind` while editing, else plain
};

struct Transfer
{
    Roles roles = Roles::AsChosen;
    QString discountKind; // "RDP", "RDF" or "RDPR" with Roles::DiscountOfKind
    bool editing = false;
};

// ADD: one cart line per row above 0 whose article is in `articles` ("O" rows before "R"),
// priced at the row's coupon price when it has one. With Roles::AsChosen the edition's product
// hook is asked first and may refuse (not passed, with its notice; nothing changed). Not passed
// either when the database is closed.
ProductCheck transfer(CouponContext &context, const Coupon &coupon, const Transfer &how);

// The objective finish of a discount coupon: the coupon's lines and the plain lines of the
// articles chosen for the objective give way to the choice, then the cart is read again.
void finishObjective(CouponContext &context, const Coupon &coupon, bool editing);

// The gifts finish: after the product hook agrees, the coupon's lines and the plain lines of
// the articles chosen for the objective give way to the whole choice (objective lines, then
// gifts). A plain line of a gift article that is not an objective article stays: it is the
// customer's own purchase. Not passed when the hook refused (with its notice) or the database
// is closed; nothing changed then.
ProductCheck finishGifts(CouponContext &context, const Coupon &coupon);

} // namespace CouponChoiceTransfer
