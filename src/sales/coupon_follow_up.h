#pragma once

#include "data/records_coupons.h"

#include <utility>

// What the screen does after a coupon rule has changed the order. The rules only say so; the
// screens carry it out (ui/coupon_follow_up.h). After an application: 150 ms later a notice to
// the user, then the cart scene. A gift coupon instead opens the gift selector at once; a
// removal draws the cart anew when it is on screen.
struct CouponFollowUp
{
    bool notice = false;     // coupon_confirmation_message_applied_status, after the wait
    bool openCart = false;   // the cart scene comes in, after the wait (and the notice)
    bool redrawCart = false; // at once: the cart, when it is the current scene, is drawn anew
    CouponPtr giftSelector;  // at once: the gift selector opens for this coupon

    // An application that went through: the notice, then the cart.
    static CouponFollowUp applied()
    {
        CouponFollowUp followUp;
        followUp.notice = followUp.openCart = true;
        return followUp;
    }
    static CouponFollowUp cartRedrawn()
    {
        CouponFollowUp followUp;
        followUp.redrawCart = true;
        return followUp;
    }
    static CouponFollowUp giftsToChoose(CouponPtr coupon)
    {
        CouponFollowUp followUp;
        followUp.giftSelector = std::move(coupon);
        return followUp;
    }

    friend bool operator==(const CouponFollowUp &, const CouponFollowUp &) = default;
};
