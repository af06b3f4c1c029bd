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

// What the payment page calls on the pending receipts scene `cobros` once a receipt's card
// payment came back paid: the scene records the payment of the receipt it had the user choose
// (its payment-in-progress record) and reloads its list. The page looks the scene up through
// the scene manager, which holds it loaded since the page was entered from it.
class ReceiptPaymentReceiver
{
public:
    virtual ~ReceiptPaymentReceiver() = default;
    virtual void recordReceiptPaid() = 0; // `Cobrar`
};
