#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Safe conversions for values that reach the app from SQLite rows, preferences, server files
// and text fields, where a missing value, an empty text, a number and a number written as text
// all occur. A missing value is an invalid or null QVariant (an SQL NULL); a text is a QString
// or QByteArray; a number is any integer or floating-point QVariant; a flag is a bool.
//
// Numbers the functions produce are doubles. Numbers turned into text use the shortest
// "%.14g" form (7 -> "7", 12.5 -> "12.5"), flags "true"/"false".
namespace Values {

enum class Mode { Text, Number };
enum class Escape { None, Sql };
enum class Bounds { Inclusive, Exclusive };

bool isMissing(const QVariant &value);
bool isNumber(const QVariant &value);
// A text value that holds no characters.
bool isEmptyText(const QVariant &value);

// The value as text: "" when missing, numbers in the "%.14g" form, flags "true"/"false".
QString valueText(const QVariant &value);

// SafeNil: a missing value gives the text "0" in Number mode, else "". The empty text in
// Number mode gives the number 0. Any other value comes back unchanged (a number stays a
// number, and a non-empty text stays that text even in Number mode), or, with Escape::Sql,
// as its SQL-escaped text (SqlText::sqlEscape).
// Because Number mode can hand back arbitrary text, a value from SafeNil is never spliced into
// a statement we run: bind it. Only the back office's script files take escaped text.
QVariant valueOrDefault(const QVariant &value, Mode mode = Mode::Text, Escape escape = Escape::None);

// SafeNil2: a missing value or the empty text gives 0 in Number mode, else "". Any other value
// is first SQL-escaped when asked, then read as a number in Number mode (numberOrZero: a text
// that does not read as a number gives 0), else turned into text.
QVariant convertedValue(const QVariant &value, Mode mode = Mode::Text, Escape escape = Escape::None);

// The number rule: 0 for a missing value, the empty text or a text of blanks; a number
// unchanged (fractions stay); a text read as a number with a point as decimal separator
// (blanks around it allowed). No number for a text that does not read as a finite number,
// nor for a value of any other kind (flags included).
std::optional<double> readNumber(const QVariant &value);
// retornaInt: the number rule, with 0 where it gives no number.
double numberOrZero(const QVariant &value);

// The flag rule: false for a missing value, false, the number 0, the empty text, "false" and
// "0"; true for any other flag, number or text ("FALSE", "no" and " 0" are true). No flag for
// a value of any other kind (a list).
std::optional<bool> readFlag(const QVariant &value);
// retornaBOOL: the flag rule, with true where it gives no flag.
bool isTrue(const QVariant &value);
// SafeBool: the flag rule as 0 or 1.
int flagAsInt(const QVariant &value);

// A0: the value as text when it is exactly two characters long, else "0" before it
// (5 -> "05", "12" -> "12", "" -> "0", 123 -> "0123"). For months, days, hours, minutes, seconds.
QString twoDigits(const QVariant &value);

// NumberBetweenNumbers: the three values read with convertedValue in Number mode, then
// low <= value <= high (Inclusive) or low < value < high (Exclusive).
bool numberBetween(const QVariant &value, const QVariant &low, const QVariant &high, Bounds bounds);

} // namespace Values
