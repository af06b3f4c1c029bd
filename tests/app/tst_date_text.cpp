/*
 * Exercises DateText: turning database dates into shown text and into DateRecord parts, comparing
 * two records, testing a day against a range, and checking a day of the month. Database values
 * come in as a QVariant holding text or a number, in the form yyyyMMdd with an optional time after
 * it. Most tests are pairs: a _data slot fills the rows and the slot of the same name runs once
 * for each.
 */
#include "app/date_text.h"

#include <QtTest>

using DateText::DateRecord;

// Makes DateRecord known to Qt's meta-type system for the columns a and b of sameDayOrLater. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(DateRecord)

namespace {

// Passing {} for a part leaves it missing, as the rows without a year do.
DateRecord record(std::optional<int> year, std::optional<int> month, std::optional<int> day)
{
    return DateRecord{year, month, day};
}

// Writes the record as one string, so a failed comparison shows all three parts at once. A missing
// part becomes "-" and numbers are not padded: 5 March 2024 gives 2024/3/5.
QString describe(const DateRecord &r)
{
    const auto part = [](const std::optional<int> &p) { return p ? QString::number(*p) : QStringLiteral("-"); };
    return part(r.year) + QLatin1Char('/') + part(r.month) + QLatin1Char('/') + part(r.day);
}

} // namespace

class TestDateText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownDate_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("database date") << QVariant("20240315") << QStringLiteral("15-03-2024");
        QTest::newRow("time part ignored") << QVariant("20240315 10:20:30") << QStringLiteral("15-03-2024");
        // A number is read by its digits: 20241231 splits into 2024, 12 and 31 just as the text
        // would.
        QTest::newRow("number") << QVariant(20241231) << QStringLiteral("31-12-2024");
        QTest::newRow("empty") << QVariant("") << QString();
        QTest::newRow("missing") << QVariant() << QString();
        // The word nil as text counts as no date, like an empty or missing value.
        QTest::newRow("text nil") << QVariant("nil") << QString();
        // Four characters hold a year but no day or month, so those two pieces are empty and only
        // their separators remain in front of 2024.
        QTest::newRow("short text does not crash") << QVariant("2024") << QStringLiteral("--2024");
    }
    void shownDate()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(DateText::shownDate(value), expected);
    }

    void dateRecord_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("text") << QVariant("20240305") << QStringLiteral("2024/3/5");
        QTest::newRow("number") << QVariant(20240305) << QStringLiteral("2024/3/5");
        QTest::newRow("with time") << QVariant("20240305 08:00:00") << QStringLiteral("2024/3/5");
        QTest::newRow("empty has no year") << QVariant("") << QStringLiteral("-/-/-");
        QTest::newRow("letters have no year") << QVariant("abcdefgh") << QStringLiteral("-/-/-");
        QTest::newRow("year alone") << QVariant("2024") << QStringLiteral("2024/-/-");
        // Each part is judged on its own: "xx" costs the record its month, while the year 2024 and
        // the day 5 stay.
        QTest::newRow("bad month") << QVariant("2024xx05") << QStringLiteral("2024/-/5");
    }
    void dateRecord()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(describe(DateText::dateRecord(value)), expected);
    }

    void databaseDate()
    {
        // Month and day are padded to two digits, 3 and 5 becoming 0305, which keeps the
        // eight-digit form that shownDate and dateRecord read.
        QCOMPARE(DateText::databaseDate(QDate(2024, 3, 5)), QStringLiteral("20240305"));
        QCOMPARE(DateText::todayAsDatabaseDate(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    }

    void sameDayOrLater_data()
    {
        QTest::addColumn<DateRecord>("a");
        QTest::addColumn<DateRecord>("b");
        QTest::addColumn<bool>("expected");

        QTest::newRow("same day") << record(2024, 3, 15) << record(2024, 3, 15) << true;
        QTest::newRow("a day later") << record(2024, 3, 16) << record(2024, 3, 15) << true;
        QTest::newRow("a day earlier") << record(2024, 3, 14) << record(2024, 3, 15) << false;
        // This row and the next two catch a comparison that looks at each part separately: day 1
        // is below day 31, yet the later month decides, and the year outranks both.
        QTest::newRow("later month, earlier day") << record(2024, 4, 1) << record(2024, 3, 31) << true;
        QTest::newRow("later year, earlier month") << record(2025, 1, 1) << record(2024, 12, 31) << true;
        QTest::newRow("earlier year, later month") << record(2023, 12, 31) << record(2024, 1, 1) << false;
        // A missing year on either side gives false, so false can mean "cannot be compared" as
        // well as "earlier".
        QTest::newRow("missing year in a") << record({}, 3, 15) << record(2024, 3, 15) << false;
        QTest::newRow("missing year in b") << record(2024, 3, 15) << record({}, 3, 15) << false;
    }
    void sameDayOrLater()
    {
        QFETCH(DateRecord, a);
        QFETCH(DateRecord, b);
        QFETCH(bool, expected);
        QCOMPARE(DateText::isSameDayOrLater(a, b), expected);
    }

    void dateBetween_data()
    {
        QTest::addColumn<QVariant>("from");
        QTest::addColumn<QVariant>("to");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("expected");

        // A fixed day keeps the expected answers the same whenever the test runs.
        const QDate today(2024, 3, 15);
        // Both bounds belong to the range, so a range of one day holds that day.
        QTest::newRow("both bounds today") << QVariant("20240315") << QVariant("20240315") << today << true;
        QTest::newRow("upper bound yesterday") << QVariant("20240301") << QVariant("20240314") << today << false;
        QTest::newRow("lower bound tomorrow") << QVariant("20240316") << QVariant("20240331") << today << false;
        QTest::newRow("inside") << QVariant("20240101") << QVariant("20241231") << today << true;
        QTest::newRow("bounds as numbers") << QVariant(20240101) << QVariant(20241231) << today << true;
        // An empty, incomplete or missing bound makes the answer false; it does not leave the
        // range open on that side.
        QTest::newRow("empty lower bound") << QVariant("") << QVariant("20241231") << today << false;
        QTest::newRow("malformed upper bound") << QVariant("20240101") << QVariant("2024") << today << false;
        QTest::newRow("missing bound") << QVariant() << QVariant("20241231") << today << false;
    }
    void dateBetween()
    {
        QFETCH(QVariant, from);
        QFETCH(QVariant, to);
        QFETCH(QDate, today);
        QFETCH(bool, expected);
        QCOMPARE(DateText::isDateBetween(from, to, today), expected);
    }

    void todayIsTheLocalDate()
    {
        // The bounds are days of the local calendar: a range of exactly the local today holds
        // whatever the UTC date is at this moment.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        // isTodayBetween is given no day, unlike isDateBetween, so the bounds have to be built
        // from the current date.
        QVERIFY(DateText::isTodayBetween(today, today));
    }

    void validDayOfMonth_data()
    {
        // The columns follow the parameter order of isValidDayOfMonth. All three are int, so a
        // swapped pair would still compile.
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("expected");

        QTest::newRow("29 Feb of a leap year") << 29 << 2 << 2024 << true;
        QTest::newRow("29 Feb of a common year") << 29 << 2 << 2023 << false;
        QTest::newRow("29 Feb 2000, divisible by 400") << 29 << 2 << 2000 << true;
        QTest::newRow("29 Feb 1900, a century") << 29 << 2 << 1900 << false;
        QTest::newRow("29 Feb 2100, a century") << 29 << 2 << 2100 << false;
        QTest::newRow("30 Feb") << 30 << 2 << 2024 << false;
        QTest::newRow("31 Feb") << 31 << 2 << 2024 << false;
        QTest::newRow("31 Apr") << 31 << 4 << 2024 << false;
        QTest::newRow("31 Jun") << 31 << 6 << 2024 << false;
        QTest::newRow("31 Sep") << 31 << 9 << 2024 << false;
        QTest::newRow("31 Nov") << 31 << 11 << 2024 << false;
        QTest::newRow("30 Apr") << 30 << 4 << 2024 << true;
        QTest::newRow("31 Dec") << 31 << 12 << 2023 << true;
        QTest::newRow("28 Feb of a common year") << 28 << 2 << 2023 << true;
        // Pins down that 32 passes for January: a true result does not prove that the day lies
        // within 1 to 31.
        QTest::newRow("day 32 of January: no range check") << 32 << 1 << 2024 << true;
    }
    void validDayOfMonth()
    {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(bool, expected);
        QCOMPARE(DateText::isValidDayOfMonth(day, month, year), expected);
    }
};

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_date_text.moc"
