#pragma once

#include "sales/sales_context.h"

// The addresses of the cart header: the ones it starts with, and the delivery address chosen.
namespace CartDeliveryAddress {

// When the header has no fiscal address yet: the customer's fiscal address, then the delivery
// address marked as the default (when there is one) and an empty header observation. A header
// that already has an address is left as it is.
void fillDefaultAddress(SalesContext &context);

// The customer's fiscal address as the header's own.
void takeFiscalAddress(CartHeader &header, const Customer &customer);
// The order goes to the customer's fiscal address (no stored delivery address).
void deliverToFiscalAddress(CartHeader &header, const Customer &customer);
// The order goes to one of the customer's stored delivery addresses.
void deliverTo(CartHeader &header, const DeliveryAddress &address);

} // namespace CartDeliveryAddress
