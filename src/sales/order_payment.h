#pragma once

#include "sales/sales_context.h"

#include <QString>

#include <optional>

// What the card payment of the order being built is asked for.
namespace OrderPayment {

// The payment reference: the order number, "_", the local time as HHmmss, "_", the user code.
QString paymentReference(const SalesContext &context);

// What the applied coupon takes off the order: its discount and the taxes on it, each in whole
// cents as the totals panel shows them, so that the shown rows add up to the charged total.
// Never more than the order's base and taxes: a coupon of 100 % or worth more than the order
// leaves it at nothing (its shipping apart), never below.
struct CouponDeduction
{
    double discount = 0;
    double taxes = 0;
};
CouponDeduction couponDeduction(const DataState &data);

// What is left to pay: the order's total less the applied coupon's deduction, unless the
// coupon discount already sits inside the line discounts (DtoCuponesEnPedido).
double amountToPay(const DataState &data, const AppState &app);

// The amount in cents as digits, as the gateway takes it for an order and for a receipt alike:
// the two-decimal form with its point taken out, leading zeros kept (5.30 gives "530", 0.05
// gives "005"). None for an amount of 0 or less: there is nothing to pay, and the gateway must
// never be asked for it.
std::optional<QString> amountInCents(double amount);

} // namespace OrderPayment
