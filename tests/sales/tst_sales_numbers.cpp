/*
 * Checks how numbers are turned into text, for display and for SQL. Display text depends on a kind
 * code and the catalogue's decimals settings, rounds the stored double as printf does, and gives
 * no text for an unknown kind. SQL text keeps at most 14 significant digits, and a companion
 * function returns the number which that text stands for. Nothing is shared between the tests;
 * each builds its own settings.
 */
#include "sales/sales_numbers.h"

#include <QtTest>

class TestSalesNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatsLikePrintf_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("decDtos");
        QTest::addColumn<QString>("expected");
        // The stored double decides: 2.675 and 1.005 lie below their halves, 0.125 and 0.375
        // are exact halves and go to the even digit.
        QTest::newRow("2.675 below its half") << "T" << QVariant(2.675) << 2 << "2.67";
        QTest::newRow("0.125 half to even") << "T" << QVariant(0.125) << 2 << "0.12";
        QTest::newRow("0.375 half to even") << "T" << QVariant(0.375) << 2 << "0.38";
        QTest::newRow("1.005 below its half") << "T" << QVariant(1.005) << 2 << "1.00";
        // The value rounds to zero but the minus sign stays, as with printf; code that compares
        // the text with "0.00" will not match it.
        QTest::newRow("negative zero keeps its sign") << "T" << QVariant(-0.001) << 2 << "-0.00";
        QTest::newRow("absent is zero") << "T" << QVariant() << 2 << "0.00";
        QTest::newRow("number as text") << "T" << QVariant(QStringLiteral("3.14159")) << 2 << "3.14";
        // Text that is no number gives the same result as an absent value, not an empty optional.
        QTest::newRow("unreadable text is zero") << "T" << QVariant(QStringLiteral("abc")) << 2 << "0.00";
        // Kind "0" gives whole numbers although decDtos is 2 here. 2.5 is an exact half and goes
        // to the even 2, while 3.5 goes to 4.
        QTest::newRow("whole 2.5 to even") << "0" << QVariant(2.5) << 2 << "2";
        QTest::newRow("whole 3.5 to even") << "0" << QVariant(3.5) << 2 << "4";
        QTest::newRow("discount with 3 decimals") << "D" << QVariant(12.5) << 3 << "12.500";
        QTest::newRow("no thousands separator") << "T" << QVariant(1234567.891) << 2 << "1234567.89";
    }
    void formatsLikePrintf()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, value);
        QFETCH(int, decDtos);
        QFETCH(QString, expected);
        CatalogueSettings settings;
        settings.decDtos = decDtos;
        const std::optional<QString> text = SalesNumbers::formatNumber(kind, value, settings);
        // Checked before the dereference below; on failure QVERIFY leaves the function, so an
        // empty optional is not read.
        QVERIFY(text.has_value());
        QCOMPARE(*text, expected);
    }

    // The three settings differ, so a kind that read the wrong one would show it. 2.5 and 7.25 are
    // exact halves and go to the even digit, giving "2" and "7.2".
    void eachKindUsesItsDecimalsSetting()
    {
        CatalogueSettings settings;
        settings.decCantitats = 0;
        settings.decPreus = 3;
        settings.decDtos = 1;
        QCOMPARE(SalesNumbers::formatNumber(QStringLiteral("C"), 2.5, settings), QString("2"));
        QCOMPARE(SalesNumbers::formatNumber(QStringLiteral("P"), 1.23456, settings), QString("1.235"));
        QCOMPARE(SalesNumbers::formatNumber(QStringLiteral("D"), 7.25, settings), QString("7.2"));
        // Two decimals although decDtos is 1, so this kind does not follow the discount setting as
        // "D" does.
        QCOMPARE(SalesNumbers::formatNumber(QStringLiteral("T"), 7.256, settings), QString("7.26"));
    }

    // An unknown or empty kind gives an empty optional, which a caller can tell from the "0.00" of
    // an absent value.
    void unknownKindGivesNoText()
    {
        QVERIFY(!SalesNumbers::formatNumber(QStringLiteral("X"), 1.0, CatalogueSettings()).has_value());
        QVERIFY(!SalesNumbers::formatNumber(QString(), 1.0, CatalogueSettings()).has_value());
    }

    void sqlNumbersAreShortest_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 7.0 << "7";
        QTest::newRow("half") << 12.5 << "12.5";
        QTest::newRow("tax amount") << 17.96634 << "17.96634";
        QTest::newRow("float noise cut at 14 digits") << 0.1 + 0.2 << "0.3";
        // A timestamp-like number of exactly 14 digits is the longest whole number that comes
        // through unchanged; with fewer digits kept it would lose its end.
        QTest::newRow("order number") << 20240305090702.0 << "20240305090702";
        // Values whose shortest text is longer than 14 digits are cut there; shorter ones,
        // however small or large, come back as they are.
        QTest::newRow("one past one") << 1.0000000000000002 << "1";
        // The 9 digits before the point leave 5 after it, so .12345678 becomes .12346.
        QTest::newRow("seventeen digits rounded up") << 123456789.12345678 << "123456789.12346";
        // The zeros after the point do not count towards the 14 digits.
        QTest::newRow("fifteen digits cut at fourteen") << 0.000123456789012345 << "0.00012345678901234";
        QTest::newRow("large with exponent") << 1.5e300 << "1.5e+300";
        QTest::newRow("small with exponent") << 2.5e-7 << "2.5e-07";
        // The shortest text would be 5e-324, but the result is the stored value written to 14
        // digits.
        QTest::newRow("smallest subnormal") << 5e-324 << "4.9406564584125e-324";
        // 0.1 + 0.7 is stored as slightly less than 0.8, and rounding to 14 digits brings it back.
        QTest::newRow("negative tax noise") << -(0.1 + 0.7) << "-0.8";
    }
    void sqlNumbersAreShortest()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(SalesNumbers::sqlNumber(value), expected);
        // The number form must agree with the text read back, so that a value kept in memory
        // equals the one written through SQL: 0.1 + 0.2 becomes 0.3 in both.
        QCOMPARE(SalesNumbers::sqlNumberValue(value), expected.toDouble());
    }
};

QTEST_GUILESS_MAIN(TestSalesNumbers)
#include "tst_sales_numbers.moc"
