#pragma once

#include <QString>
#include <QVariantMap>

// PaymentPageParams: what the card payment page `pagoWeb` is entered with: the payment
// reference (sent as IDP), the amount in cents as digits, and `tipo` "pedido" for an order or
// "cobro" for a pending receipt.
struct PaymentPageParams
{
    QString document;
    QString amount;
    QString tipo;

    QVariantMap toParams() const;
    static PaymentPageParams fromParams(const QVariantMap &params);
    friend bool operator==(const PaymentPageParams &, const PaymentPageParams &) = default;
};
