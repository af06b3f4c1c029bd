#pragma once

#include "sales/sales_context.h"

// The addresses the cart header starts with.
namespace CartDeliveryAddress {

// When the header has no fiscal address yet: the customer's fiscal address, then the delivery
// address marked as the default (when there is one) and an empty header observation. A header
// that already has an address is left as it is.
void fillDefaultAddress(SalesContext &context);

} // namespace CartDeliveryAddress
