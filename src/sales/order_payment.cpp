#include "sales/order_payment.h"

#include "data/records_coupons.h"

namespace OrderPayment {

QString paymentReference(const SalesContext &context)
{
    return context.app.orderNumber + QLatin1Char('_') + context.now().toString(QStringLiteral("HHmmss"))
        + QLatin1Char('_') + context.app.user;
}

double amountToPay(const DataState &data, const AppState &app)
{
    double deduction = 0;
    if (data.appliedCoupon && !app.settings.dtoCuponesEnPedido)
        deduction = data.appliedCoupon->Importe_DtoCupon + data.appliedCoupon->ImporteImpost_DtoCupon;
    return data.cartHeader.Importe_total - deduction;
}

std::optional<QString> amountInCents(double amount)
{
    const QString twoDecimals = QString::asprintf("%.2f", amount);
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
