/*
 * Works out what is charged for an order: the coupon's discount and its taxes are rounded and
 * capped separately, then taken off the rounded total.
 */
#include "sales/order_payment.h"

#include "data/records_coupons.h"
#include "sales/sales_numbers.h"

#include <algorithm>

namespace OrderPayment {

QString paymentReference(const SalesContext &context)
{
    return context.app.orderNumber + QLatin1Char('_') + context.now().toString(QStringLiteral("HHmmss"))
        + QLatin1Char('_') + context.app.user;
}

CouponDeduction couponDeduction(const DataState &data)
{
    if (!data.appliedCoupon)
        return {};
    const CartHeader &header = data.cartHeader;
    // std::clamp needs a lower bound no higher than the upper one, so a negative ceiling is raised
    // to 0. A discount of 120 on a base of 100 becomes 100.
    const auto cents = [](double amount, double ceiling) {
        return std::clamp(SalesNumbers::roundedAmount(amount), 0.0, std::max(0.0, ceiling));
    };
    return {cents(data.appliedCoupon->Importe_DtoCupon, header.total),
            cents(data.appliedCoupon->ImporteImpost_DtoCupon, header.total_iva)};
}

double amountToPay(const DataState &data, const AppState &app)
{
    const double total = SalesNumbers::roundedAmount(data.cartHeader.Importe_total);
    if (app.settings.dtoCuponesEnPedido)
        return total;
    const CouponDeduction deduction = couponDeduction(data);
    return SalesNumbers::roundedAmount(total - deduction.discount - deduction.taxes);
}

std::optional<QString> amountInCents(double amount)
{
    const QString twoDecimals = QString::asprintf("%.2f", amount);
    // An amount such as 0.004 is above 0 yet prints as "0.00", so the text is tested too.
    if (amount <= 0 || twoDecimals == QLatin1String("0.00"))
        return std::nullopt;
    QString digits;
    for (const QChar c : twoDecimals) {
        if (!c.isPunct())
            digits.append(c);
    }
    return digits;
}

} // namespace OrderPayment
