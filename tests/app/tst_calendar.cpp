/*
 * Checks Calendar's leap year rule, month lengths, day lists and picker years against fixed
 * values. The first two run once per row of their _data slots; the others state their cases
 * inline. No case reads the current date, so the results do not depend on the day of the run.
 */
#include "app/calendar.h"

#include <QtTest>

class TestCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leapYearsFollowTheGregorianRule_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("leap");
        QTest::newRow("1900: century not divisible by 400") << 1900 << false;
        QTest::newRow("2000: century divisible by 400") << 2000 << true;
        QTest::newRow("2024: divisible by 4") << 2024 << true;
        QTest::newRow("2100: century") << 2100 << false;
        QTest::newRow("2023: common") << 2023 << false;
        QTest::newRow("1600") << 1600 << true;
    }
    void leapYearsFollowTheGregorianRule()
    {
        // QFETCH looks a column up by name and type, so both must match the addColumn calls of the
        // _data slot.
        QFETCH(int, year);
        QFETCH(bool, leap);
        QCOMPARE(Calendar::isLeapYear(year), leap);
    }

    void daysInMonth_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<std::optional<int>>("year");
        QTest::addColumn<int>("days");
        QTest::newRow("February 1900") << 2 << std::optional<int>(1900) << 28;
        QTest::newRow("February 2000") << 2 << std::optional<int>(2000) << 29;
        QTest::newRow("February 2024") << 2 << std::optional<int>(2024) << 29;
        QTest::newRow("February 2100") << 2 << std::optional<int>(2100) << 28;
        // Without a year February counts as in a common year, 28 days.
        QTest::newRow("February without a year") << 2 << std::optional<int>() << 28;
        QTest::newRow("April of a leap year") << 4 << std::optional<int>(2024) << 30;
        QTest::newRow("January") << 1 << std::optional<int>(2023) << 31;
        QTest::newRow("December") << 12 << std::optional<int>() << 31;
        // A month outside 1 to 12 gives 0 days, in step with daysTable, which returns an empty
        // list for month 14.
        QTest::newRow("month 0 has no days") << 0 << std::optional<int>(2024) << 0;
        QTest::newRow("month 13 has no days") << 13 << std::optional<int>(2024) << 0;
    }
    void daysInMonth()
    {
        QFETCH(int, month);
        QFETCH(std::optional<int>, year);
        QFETCH(int, days);
        QCOMPARE(Calendar::daysInMonth(month, year), days);
    }

    void daysTableListsEveryDayOfTheMonth()
    {
        const QList<int> february = Calendar::daysTable(2, 2024);
        QCOMPARE(february.size(), 29);
        QCOMPARE(february.first(), 1);
        QCOMPARE(february.last(), 29);
        QCOMPARE(Calendar::daysTable(2, 2100).size(), 28);
        QVERIFY(Calendar::daysTable(14, 2024).isEmpty());
    }

    void pickerYearsStandFiftyEitherSideOfThisYear()
    {
        // The range is not symmetric: baseYear is 2024 - 50 = 1974 and is itself left out, so the
        // 100 years run from 1975, 49 back, to 2074, 50 ahead.
        const Calendar::PickerYears picker = Calendar::pickerYears(2024);
        QCOMPARE(picker.baseYear, 1974);
        QCOMPARE(picker.years.size(), 100);
        QCOMPARE(picker.years.first(), 1975);
        QCOMPARE(picker.years.last(), 2074);
        // The pickers start at year - pickerBaseYear, counted from 1: position 50.
        QCOMPARE(picker.years.indexOf(2024) + 1, 2024 - picker.baseYear);
        // indexOf counts from 0: 2024 - 1975 = 49, which is position 50.
        QCOMPARE(picker.years.indexOf(2024) + 1, 50);
    }
};

QTEST_GUILESS_MAIN(TestCalendar)
#include "tst_calendar.moc"
