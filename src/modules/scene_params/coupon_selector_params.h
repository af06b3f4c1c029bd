#pragma once

#include <QVariant>
#include <QVariantMap>

#include <optional>

// CouponSelectorParams: what the coupon selector `cuponSelector` is entered with: `cuponItem`
// the coupon record (a CouponPtr, handed through as it is: this layer does not know coupons)
// and `tipoSeleccion` the step (0 the objective's products, 1 the gifts; absent: the step it
// was on, as the selector comes back from a product sheet); `refresh` as its own step change
// writes it.
//
//     const CouponSelectorParams params{QVariant::fromValue(coupon), CouponSelectorParams::gifts};
//     scenes.gotoScene(SceneNames::couponSelector, {SceneEffect::SlideLeft, 250, params.toParams()});
struct CouponSelectorParams
{
    static constexpr int objectiveProducts = 0;
    static constexpr int gifts = 1;

    QVariant cuponItem;
    std::optional<int> tipoSeleccion = objectiveProducts;
    std::optional<bool> refresh;

    QVariantMap toParams() const;
    static CouponSelectorParams fromParams(const QVariantMap &params);
};
