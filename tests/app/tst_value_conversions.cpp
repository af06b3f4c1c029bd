/*
 * Checks, through tables of rows, how Values turns QVariants into texts, numbers, flags, padded
 * digits and range answers. Each function ending in _data fills a table, and Qt Test then runs the
 * slot of the same name without the suffix once per row. That slot fetches the columns by name, so
 * a column's name and type have to agree in both. Results that may be either a text or a number
 * are compared through describe, which puts the kind in front of the value. The two constants
 * missing and sqlNull are shared by the tables as the two forms of having no value.
 */
#include "app/value_conversions.h"

#include <QtTest>

using Values::Escape;
using Values::Mode;

namespace {

// Has no type at all, while sqlNull is typed as text but null. isValid() tells them apart and
// isNull() doesn't: a conversion that tested only validity would take sqlNull for an empty text
// and give the number 0 where the rows expect the text 0.
const QVariant missing;
const QVariant sqlNull = QVariant(QMetaType::fromType<QString>()); // what a NULL column gives

// A text result and a number result are different answers even when they print alike
// ("0" against 0): callers put one between apostrophes and the other as a number.
QString describe(const QVariant &value)
{
    // Fifteen significant digits drop the last bits of binary rounding, so 0.1 + 0.2 and 0.3 both
    // print as 0.3 here.
    if (Values::isNumber(value))
        return QStringLiteral("number ") + QString::number(value.toDouble(), 'g', 15);
    // Asks for the type itself, not for convertibility: a bool converts to text too, but must not
    // pass for one. A null QString describes as an empty text, so these tests don't tell those two
    // apart.
    if (value.typeId() == QMetaType::QString)
        return QStringLiteral("text \"") + value.toString() + QLatin1Char('"');
    return QStringLiteral("other ") + value.toString();
}

} // namespace

class TestValueConversions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valueOrDefault_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<Escape>("escape");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("missing, numeric: the text 0") << missing << Mode::Number << Escape::None << QVariant("0");
        QTest::newRow("SQL NULL, numeric: the text 0") << sqlNull << Mode::Number << Escape::None << QVariant("0");
        QTest::newRow("missing, text: empty") << missing << Mode::Text << Escape::None << QVariant("");
        // An empty text is a value and takes another path than a missing one: the number 0 here,
        // the text 0 above. A change that merges the two cases fails on this row or on the first
        // two.
        QTest::newRow("empty text, numeric: the number 0")
            << QVariant("") << Mode::Number << Escape::None << QVariant(0.0);
        QTest::newRow("empty text, text: empty text") << QVariant("") << Mode::Text << Escape::None << QVariant("");
        // The mode only chooses what replaces an empty value; it parses nothing, so abc passes
        // through. convertedValue gives 0 for the same arguments.
        QTest::newRow("non-empty text, numeric: unchanged text")
            << QVariant("abc") << Mode::Number << Escape::None << QVariant("abc");
        QTest::newRow("number stays a number") << QVariant(7) << Mode::Text << Escape::None << QVariant(7);
        QTest::newRow("quote doubled with escape")
            << QVariant("O'Neil") << Mode::Text << Escape::Sql << QVariant("O''Neil");
        // The pair \r\n gives one blank, not two, and a lone \n gives one as well.
        QTest::newRow("line ends blank with escape")
            << QVariant("a\r\nb\nc") << Mode::Text << Escape::Sql << QVariant("a b c");
        // Escaping yields text, so the number loses its type even in numeric mode; the 7 above,
        // not escaped, keeps it.
        QTest::newRow("number escaped becomes text")
            << QVariant(12.5) << Mode::Number << Escape::Sql << QVariant("12.5");
        QTest::newRow("missing with escape still the text 0")
            << missing << Mode::Number << Escape::Sql << QVariant("0");
    }
    void valueOrDefault()
    {
        QFETCH(QVariant, value);
        QFETCH(Mode, mode);
        QFETCH(Escape, escape);
        QFETCH(QVariant, expected);
        QCOMPARE(describe(Values::valueOrDefault(value, mode, escape)), describe(expected));
    }

    // Here the mode fixes the kind of the result: each Number row expects a number and each Text
    // row a text, whatever went in. So a missing value in numeric mode gives the number 0, where
    // valueOrDefault gives the text 0.
    void convertedValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<Escape>("escape");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("missing, numeric: 0") << missing << Mode::Number << Escape::None << QVariant(0.0);
        QTest::newRow("empty text, numeric: 0") << QVariant("") << Mode::Number << Escape::None << QVariant(0.0);
        QTest::newRow("missing, text: empty") << missing << Mode::Text << Escape::None << QVariant("");
        QTest::newRow("text 12.5, numeric: 12.5") << QVariant("12.5") << Mode::Number << Escape::None << QVariant(12.5);
        QTest::newRow("blanks around a number") << QVariant(" 3 ") << Mode::Number << Escape::None << QVariant(3.0);
        QTest::newRow("letters, numeric: 0") << QVariant("abc") << Mode::Number << Escape::None << QVariant(0.0);
        QTest::newRow("decimal comma is not a number")
            << QVariant("1,5") << Mode::Number << Escape::None << QVariant(0.0);
        QTest::newRow("inf is not a number") << QVariant("inf") << Mode::Number << Escape::None << QVariant(0.0);
        QTest::newRow("number 7, no flags: the text 7") << QVariant(7) << Mode::Text << Escape::None << QVariant("7");
        // The sum is stored as 0.30000000000000004, so writing out all 17 digits would fail this
        // row.
        QTest::newRow("fraction as text, shortest form")
            << QVariant(0.1 + 0.2) << Mode::Text << Escape::None << QVariant("0.3");
        QTest::newRow("flag as text") << QVariant(true) << Mode::Text << Escape::None << QVariant("true");
        QTest::newRow("escaped then text") << QVariant("it's\r\n") << Mode::Text << Escape::Sql << QVariant("it''s ");
        // The quote, doubled or not, spoils the whole text as a number: the leading 5 isn't kept
        // and the result is 0.
        QTest::newRow("escaped then numeric") << QVariant("5'") << Mode::Number << Escape::Sql << QVariant(0.0);
    }
    void convertedValue()
    {
        QFETCH(QVariant, value);
        QFETCH(Mode, mode);
        QFETCH(Escape, escape);
        QFETCH(QVariant, expected);
        QCOMPARE(describe(Values::convertedValue(value, mode, escape)), describe(expected));
    }

    // A text counts only when all of it, apart from outer blanks, is a finite number: 1e3 gives
    // 1000, but 12abc gives 0 and not 12.
    void numberOrZero_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<double>("expected");

        QTest::newRow("missing") << missing << 0.0;
        QTest::newRow("SQL NULL") << sqlNull << 0.0;
        QTest::newRow("empty text") << QVariant("") << 0.0;
        QTest::newRow("fraction stays") << QVariant(2.5) << 2.5;
        QTest::newRow("integer") << QVariant(qlonglong(42)) << 42.0;
        QTest::newRow("text number") << QVariant("-3.25") << -3.25;
        QTest::newRow("text with exponent") << QVariant("1e3") << 1000.0;
        QTest::newRow("letters") << QVariant("abc") << 0.0;
        QTest::newRow("number then letters") << QVariant("12abc") << 0.0;
        QTest::newRow("flag is not a number") << QVariant(true) << 0.0;
        QTest::newRow("blanks around a number") << QVariant(" 7 ") << 7.0;
        QTest::newRow("blanks only") << QVariant("  ") << 0.0;
        QTest::newRow("infinity is no number") << QVariant("inf") << 0.0;
    }
    void numberOrZero()
    {
        QFETCH(QVariant, value);
        QFETCH(double, expected);
        // QCOMPARE allows doubles a tiny relative difference, which shrinks to none where 0 is
        // expected.
        QCOMPARE(Values::numberOrZero(value), expected);
    }

    // False is a short list: no value, a false bool, a zero number and the exact texts empty,
    // false and 0. Other values are true, and texts are not trimmed, case-folded or read as
    // numbers, so FALSE, a blank before 0, and 0.0 as text are all true.
    void flagRule_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("expected");

        QTest::newRow("missing") << missing << false;
        QTest::newRow("SQL NULL") << sqlNull << false;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("number 0") << QVariant(0) << false;
        QTest::newRow("number 0.0") << QVariant(0.0) << false;
        QTest::newRow("empty text") << QVariant("") << false;
        QTest::newRow("text false") << QVariant("false") << false;
        QTest::newRow("text 0") << QVariant("0") << false;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("number 1") << QVariant(1) << true;
        QTest::newRow("number -0.5") << QVariant(-0.5) << true;
        QTest::newRow("text FALSE") << QVariant("FALSE") << true;
        QTest::newRow("text no") << QVariant("no") << true;
        QTest::newRow("text blank 0") << QVariant(" 0") << true;
        QTest::newRow("text 0.0") << QVariant("0.0") << true;
        QTest::newRow("text 1") << QVariant("1") << true;
        QTest::newRow("a list is no flag, so true") << QVariant(QVariantList{}) << true;
    }
    void flagRule()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, expected);
        QCOMPARE(Values::isTrue(value), expected);
        // The number must be exactly 0 or 1 and agree with isTrue: -0.5 gives 1.
        QCOMPARE(Values::flagAsInt(value), expected ? 1 : 0);
    }

    // The rows fit one rule: the value's text gets a single 0 in front unless it is exactly two
    // characters long. So 5 gives 05, an empty text gives 0 and 123 gives 0123, which padding to a
    // minimum width would not do.
    void twoDigits_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("5") << QVariant(5) << QStringLiteral("05");
        QTest::newRow("text 12") << QVariant("12") << QStringLiteral("12");
        QTest::newRow("number 12") << QVariant(12) << QStringLiteral("12");
        QTest::newRow("empty text") << QVariant("") << QStringLiteral("0");
        QTest::newRow("123 gets a 0 too") << QVariant(123) << QStringLiteral("0123");
        QTest::newRow("0") << QVariant(0) << QStringLiteral("00");
        // 7.0 has to become the text 7 before its length is judged.
        QTest::newRow("whole double") << QVariant(7.0) << QStringLiteral("07");
        QTest::newRow("missing") << missing << QStringLiteral("0");
    }
    void twoDigits()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(Values::twoDigits(value), expected);
    }

    void numberBetween_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("low");
        QTest::addColumn<QVariant>("high");
        QTest::addColumn<bool>("inclusive");
        QTest::addColumn<bool>("expected");

        QTest::newRow("on the low bound, inclusive") << QVariant(5) << QVariant(5) << QVariant(10) << true << true;
        QTest::newRow("on the low bound, exclusive") << QVariant(5) << QVariant(5) << QVariant(10) << false << false;
        QTest::newRow("on the high bound, inclusive") << QVariant(10) << QVariant(5) << QVariant(10) << true << true;
        QTest::newRow("on the high bound, exclusive") << QVariant(10) << QVariant(5) << QVariant(10) << false << false;
        QTest::newRow("inside, exclusive") << QVariant(7.5) << QVariant(5) << QVariant(10) << false << true;
        // Compared as texts, 7 would sort after 10 and fall above the range.
        QTest::newRow("texts read as numbers") << QVariant("7") << QVariant("5") << QVariant("10") << false << true;
        // x reads as 0, which is the low bound itself, so an unreadable value can lie inside a
        // range that contains 0.
        QTest::newRow("not a number reads 0") << QVariant("x") << QVariant(0) << QVariant(1) << true << true;
        QTest::newRow("above") << QVariant(11) << QVariant(5) << QVariant(10) << true << false;
        // Both bounds read 0, which leaves a range holding 0 alone, and only when it is inclusive.
        QTest::newRow("missing bounds read 0") << QVariant(0) << missing << missing << true << true;
    }
    void numberBetween()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, low);
        QFETCH(QVariant, high);
        QFETCH(bool, inclusive);
        QFETCH(bool, expected);
        const auto bounds = inclusive ? Values::Bounds::Inclusive : Values::Bounds::Exclusive;
        QCOMPARE(Values::numberBetween(value, low, high, bounds), expected);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestValueConversions)
#include "tst_value_conversions.moc"
