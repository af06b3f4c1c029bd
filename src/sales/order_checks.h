#pragma once

#include "sales/sales_context.h"

#include <optional>

// The rules the cart's place-order chain checks before an order may leave: each answers for
// the cart as it stands and changes nothing.
namespace OrderChecks {

// The customer's status says there are receipts pending (status 2, as a number or as text).
bool hasPendingReceipts(const DataState &data);

// With the configuration's credit check (BloqueoRiesgo) on: the unpaid receipts of CapCobros
// plus the order's total go above the customer's credit. A total of 0 or less always passes.
bool exceedsCreditLimit(SalesContext &context);

// Some line orders a quantity above 0.
bool hasQuantity(const DataState &data);

// The first line (index into cartLines) whose stock is below what the cart asks of it.
// Without variants an article is held against the sum of its lines' quantities, so two lines
// of 4 against a stock of 6 fail together; a line with a variant is held against its
// variant's stock alone. Only lines above 0 are walked.
std::optional<qsizetype> firstLineWithoutStock(SalesContext &context);

// The removal the stock alert offers: every line that fails the rule above, except promotion
// and coupon lines, which go only with their promotion or coupon. Rereads the lines and
// recalculates the totals; returns how many lines went.
int removeLinesWithoutStock(SalesContext &context);

// The edition's minimum order amount is not reached (0: no minimum).
bool belowMinimumAmount(const AppState &app, const DataState &data);

} // namespace OrderChecks
