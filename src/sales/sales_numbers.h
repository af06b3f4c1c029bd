#pragma once

#include "app/edition_settings_catalogue.h"

#include <QString>
#include <QVariant>

#include <optional>

// How the sales engine turns amounts into text and back. Every stored price and every order
// total is rounded by formatNumber(Total), so its rounding decides what is stored, shown and
// sent: it is the C library's "%.Nf" (the exact stored double decides; a value exactly halfway
// rounds to the even digit; a negative value that rounds to zero keeps its "-").
namespace SalesNumbers {

// FormatNumber's kinds: "T" totals, line prices and amounts (2 decimals), "C" quantities
// (DecCantitats), "P" prices (DecPreus), "D" discount percentages (DecDtos), "0" whole numbers.
enum class Kind { Total, Quantity, Price, Discount, Whole };

// The kind of a one-character code; none for any other text.
std::optional<Kind> kindFromCode(const QString &code);

// FormatNumber: `value` is a number or text that reads as one (missing and unreadable give 0).
QString formatNumber(Kind kind, const QVariant &value, const CatalogueSettings &settings);
// The same for a kind given by its code; none for an unknown code ("X").
std::optional<QString> formatNumber(const QString &code, const QVariant &value, const CatalogueSettings &settings);

// The 2-decimal value an amount is stored with: formatNumber(Total) read back as a number.
double roundedAmount(double value);

// The 2-decimal text an amount is kept as (formatNumber(Total)): "1.80", "0.00", "10.00".
QString amountText(double value);

// The one form of a number in SQL: the shortest "%.14g" text (7, 12.5, 17.96634).
QString sqlNumber(double value);
// The double that text stands for: what a table holds after the number went through SQL,
// so a bound value is stored exactly as its statement form would have stored it.
double sqlNumberValue(double value);

} // namespace SalesNumbers
