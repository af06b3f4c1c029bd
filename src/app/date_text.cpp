/*
 * Converts database dates to shown text or to numeric parts, and compares days. The range check
 * splits both bounds into records, requires them complete and then compares them with today
 * through one ordering function. Parsing reports a bad part as missing instead of failing, so
 * callers decide what a gap means.
 */
#include "app/date_text.h"

#include "app/calendar.h"
#include "app/value_conversions.h"

#include <cmath>

namespace DateText {
namespace {

std::optional<int> wholeNumber(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const double number = text.toDouble(&ok);
    // The bound keeps the conversion to int defined, as 1e9 fits a 32-bit int; fractions and
    // non-finite numbers are refused.
    if (!ok || !std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 1e9)
        return std::nullopt;
    return int(number);
}

int partOrLowest(const std::optional<int> &part)
{
    // -1 sorts below month 1 and day 1, and two missing parts compare as equal.
    return part.value_or(-1);
}

} // namespace

QString shownDate(const QVariant &databaseDate)
{
    const QString text = Values::valueText(databaseDate);
    if (text.isEmpty() || text == QLatin1String("nil"))
        return QString(QLatin1String(""));
    // "20240315" gives "15", "03" and "2024", so "15-03-2024".
    return text.mid(6, 2) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.left(4);
}

DateRecord dateRecord(const QVariant &databaseDate)
{
    const QString text = Values::valueText(databaseDate);
    return DateRecord{wholeNumber(text.left(4)), wholeNumber(text.mid(4, 2)), wholeNumber(text.mid(6, 2))};
}

QString databaseDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString todayAsDatabaseDate()
{
    return databaseDate(QDate::currentDate());
}

bool isSameDayOrLater(const DateRecord &a, const DateRecord &b)
{
    if (!a.year || !b.year)
        return false;
    if (*a.year != *b.year)
        return *a.year > *b.year;
    if (partOrLowest(a.month) != partOrLowest(b.month))
        return partOrLowest(a.month) > partOrLowest(b.month);
    return partOrLowest(a.day) >= partOrLowest(b.day);
}

bool isDateBetween(const QVariant &from, const QVariant &to, const QDate &today)
{
    const DateRecord lower = dateRecord(from);
    const DateRecord upper = dateRecord(to);
    // Needed because the comparison tolerates a missing month or day and would otherwise accept a
    // partial bound.
    if (!lower.isComplete() || !upper.isComplete())
        return false;
    const DateRecord now{today.year(), today.month(), today.day()};
    // One comparison with its arguments swapped serves both ends. From 20240301 to 20240315, today
    // 20240315 passes; with from later than to, no day does.
    return isSameDayOrLater(now, lower) && isSameDayOrLater(upper, now);
}

bool isTodayBetween(const QVariant &from, const QVariant &to)
{
    return isDateBetween(from, to, QDate::currentDate());
}

bool isValidDayOfMonth(int day, int month, int year)
{
    if (day == 31 && (month == 2 || month == 4 || month == 6 || month == 9 || month == 11))
        return false;
    if (month == 2 && day == 30)
        return false;
    if (month == 2 && day == 29 && !Calendar::isLeapYear(year))
        return false;
    return true;
}

} // namespace DateText
