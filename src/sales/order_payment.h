#pragma once

#include "sales/sales_context.h"

#include <QString>

#include <optional>

// What the card payment of the order being built is asked for.
namespace OrderPayment {

// The payment reference: the order number, "_", the local time as HHmmss, "_", the user code.
QString paymentReference(const SalesContext &context);

// What is left to pay: the order's total less the applied coupon's discount (taxes included),
// unless the coupon discount already sits inside the line discounts (DtoCuponesEnPedido).
double amountToPay(const DataState &data, const AppState &app);

// The amount in cents as digits, as the gateway takes it: the two-decimal form with its point
// taken out, leading zero kept (5.30 gives "530", 0.50 gives "050"). None for an amount of 0
// or less: there is nothing to pay, and the gateway must never be asked for it.
std::optional<QString> amountInCents(double amount);

} // namespace OrderPayment
