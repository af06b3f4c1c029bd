#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// Dates held as text, the way the database and the back office keep them: a database date is
// eight digits, year (4), month (2) and day (2), "20240315"; a database date and time adds a
// blank and "HH:MM:SS". A shown date is day, month and year joined by "-", "15-03-2024".
//
// Every "today" here is the device's local date: promotions, coupons, price end dates and
// deliveries are days in the customer's calendar, so a day must not change at UTC midnight.
// The functions that need today take it as an argument (tests pin it); the *Today forms use
// the local date of the clock.
namespace DateText {

struct DateRecord
{
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;

    bool isComplete() const { return year && month && day; }
};

// RetornaData: "" for a missing value, the empty text or the text "nil"; otherwise characters
// 7-8, "-", 5-6, "-", 1-4 of the database date (a time part after the eighth is ignored).
QString shownDate(const QVariant &databaseDate);

// DBDateToStruct: the numbers in characters 1-4, 5-6 and 7-8 of a database date (text or
// number); a part that does not read as a whole number is missing.
DateRecord dateRecord(const QVariant &databaseDate);

// GetCurrentTimeAsDB: the date as a database date, month and day padded to two digits.
QString databaseDate(const QDate &date);
QString todayAsDatabaseDate();

// DataMesGran: false when either year is missing; otherwise true when a is the same day as b or
// later (years, then months, then days). A missing month or day counts as lower than any.
bool isSameDayOrLater(const DateRecord &a, const DateRecord &b);

// DateBetweenDates: true when today is on or after from and on or before to (both database
// dates, bounds included); an empty or malformed bound (any part missing) gives false.
bool isDateBetween(const QVariant &from, const QVariant &to, const QDate &today);
bool isTodayBetween(const QVariant &from, const QVariant &to);

// ValidateData: false for day 31 of months 2, 4, 6, 9 and 11, for day 30 of month 2 and for
// day 29 of month 2 outside a leap year (the Gregorian rule); true otherwise. It checks only
// those days: the date pickers offer valid months and a day range of their own.
bool isValidDayOfMonth(int day, int month, int year);

} // namespace DateText
