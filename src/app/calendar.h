#pragma once

#include <QList>

#include <optional>

// The calendar the date pickers need: Gregorian leap years, days per month, the day labels of
// a month and the list of a hundred years around the current one.
namespace Calendar {

// Days of each month in a common year, January first.
inline constexpr int kDaysInCommonYear[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Divisible by 4, and either not by 100 or by 400.
bool isLeapYear(int year);
// 29 for February of a leap year (only when a year is given); else the common-year count.
// A month outside 1..12 has 0 days.
int daysInMonth(int month, std::optional<int> year = std::nullopt);
// 1, 2, ... daysInMonth(month, year): the labels of the day wheel.
QList<int> daysTable(int month, int year);

// The date pickers' years: baseYear is the current year minus 50 and years[i] (i from 0)
// is baseYear + 1 + i, so the current year stands at index 49 (position 50 counted from 1).
struct PickerYears
{
    int baseYear = 0; // the state's pickerBaseYear
    QList<int> years;
};
PickerYears pickerYears(int currentYear);

} // namespace Calendar
