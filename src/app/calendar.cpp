/*
 * Stateless date arithmetic: the leap-year rule feeds the month length, which feeds the day
 * labels, while the picker's years are worked out separately.
 */
#include "app/calendar.h"

namespace Calendar {

bool isLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int month, std::optional<int> year)
{
    // Keeps the table index below within 0 to 11.
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && year && isLeapYear(*year))
        return 29;
    return kDaysInCommonYear[month - 1];
}

QList<int> daysTable(int month, int year)
{
    QList<int> days;
    const int count = daysInMonth(month, year);
    days.reserve(count);
    for (int day = 1; day <= count; ++day)
        days.append(day);
    return days;
}

PickerYears pickerYears(int currentYear)
{
    PickerYears picker;
    // For 2024 the base is 1974 and the list runs from 1975 to 2074, with 2024 at index 49.
    picker.baseYear = currentYear - 50;
    picker.years.reserve(100);
    for (int i = 1; i <= 100; ++i)
        picker.years.append(picker.baseYear + i);
    return picker;
}

} // namespace Calendar
