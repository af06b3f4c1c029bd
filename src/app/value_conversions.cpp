/*
 * Turns loosely typed QVariants into text, numbers and flags, choosing the rule by the stored type
 * instead of leaving it to QVariant's own broader conversions. The readers settle missing values
 * first, then numbers, flags and text. readNumber and readFlag return nullopt for what they cannot
 * read, and thin wrappers choose the fallback: 0 for a number, true for a flag. convertedValue
 * combines these steps, and numberBetween compares its results.
 */
#include "app/value_conversions.h"

#include "app/text_sql.h"

#include <cmath>

namespace Values {
namespace {

bool isText(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::QString || type == QMetaType::QByteArray;
}

// Bool is not in the list, so a flag does not count as a number: readNumber gives nullopt for
// true, and numberOrZero gives 0.
bool isInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Fourteen significant digits hide binary rounding, so 0.1 + 0.2 gives "0.3". From 1e14 upwards
// the exponent form appears ("1e+14").
QString numberText(double number)
{
    return QString::asprintf("%.14g", number);
}

} // namespace

bool isMissing(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

bool isNumber(const QVariant &value)
{
    const int type = value.typeId();
    return isInteger(value) || type == QMetaType::Double || type == QMetaType::Float;
}

bool isEmptyText(const QVariant &value)
{
    return isText(value) && value.toString().isEmpty();
}

QString valueText(const QVariant &value)
{
    if (isMissing(value))
        return QString();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Integers skip numberText, which would round them to 14 digits. Unsigned 64-bit values need
    // their own branch because the upper half of their range does not fit in a signed one.
    if (isInteger(value))
        return value.typeId() == QMetaType::ULongLong ? QString::number(value.toULongLong())
                                                      : QString::number(value.toLongLong());
    if (isNumber(value))
        return numberText(value.toDouble());
    return value.toString();
}

QVariant valueOrDefault(const QVariant &value, Mode mode, Escape escape)
{
    if (isMissing(value))
        return mode == Mode::Number ? QStringLiteral("0") : QLatin1String("");
    if (mode == Mode::Number && isEmptyText(value))
        return 0.0;
    if (escape == Escape::Sql)
        return SqlText::sqlEscape(valueText(value));
    return value;
}

QVariant convertedValue(const QVariant &value, Mode mode, Escape escape)
{
    if (isMissing(value) || isEmptyText(value))
        return mode == Mode::Number ? QVariant(0.0) : QVariant(QLatin1String(""));
    // With escaping, a number passes through its text form before it is read back, so a double
    // keeps at most 14 significant digits here.
    const QVariant prepared = escape == Escape::Sql ? QVariant(SqlText::sqlEscape(valueText(value))) : value;
    if (mode == Mode::Number)
        return numberOrZero(prepared);
    return valueText(prepared);
}

std::optional<double> readNumber(const QVariant &value)
{
    if (isMissing(value))
        return 0.0;
    if (isNumber(value))
        return value.toDouble();
    if (!isText(value))
        return std::nullopt;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    // QString::toDouble reads the C locale (a point, no thousands separator); "inf" and "nan"
    // are not numbers a user or the back office writes.
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

double numberOrZero(const QVariant &value)
{
    return readNumber(value).value_or(0.0);
}

std::optional<bool> readFlag(const QVariant &value)
{
    if (isMissing(value))
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // A number is compared by value but a text by its exact characters, so the number 0.0 is false
    // while the text "0.0" is true.
    if (isNumber(value))
        return value.toDouble() != 0.0;
    if (isText(value)) {
        const QString text = value.toString();
        return !(text.isEmpty() || text == QLatin1String("false") || text == QLatin1String("0"));
    }
    return std::nullopt;
}

bool isTrue(const QVariant &value)
{
    return readFlag(value).value_or(true);
}

int flagAsInt(const QVariant &value)
{
    return isTrue(value) ? 1 : 0;
}

QString twoDigits(const QVariant &value)
{
    const QString text = valueText(value);
    // The test counts characters, not digits: -5 stays "-5", and 1.5 becomes "01.5".
    return text.size() == 2 ? text : QLatin1Char('0') + text;
}

bool numberBetween(const QVariant &value, const QVariant &low, const QVariant &high, Bounds bounds)
{
    // A missing or unreadable bound counts as 0, not as an open end: 5 between 1 and null tests 5
    // <= 0 and gives false. A low bound above the high one gives false for every number.
    const double number = convertedValue(value, Mode::Number).toDouble();
    const double lowest = convertedValue(low, Mode::Number).toDouble();
    const double highest = convertedValue(high, Mode::Number).toDouble();
    if (bounds == Bounds::Inclusive)
        return lowest <= number && number <= highest;
    return lowest < number && number < highest;
}

} // namespace Values
