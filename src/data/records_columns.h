#pragma once

#include "data/record_fields.h"
#include "data/records_cart.h"
#include "data/records_catalogue.h"
#include "data/records_customer.h"

#include <span>

// The column tables of the records that mirror a whole row, built from the same column lists
// as the records themselves (record_fields.h), in the tables' column order.
namespace RecordColumns {

std::span<const RecordColumn<Customer>> customer();
std::span<const RecordColumn<CartLine>> cartLine();
std::span<const RecordColumn<QuantityScaleDiscount>> quantityScaleDiscount();

} // namespace RecordColumns
