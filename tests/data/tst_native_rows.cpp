/*
 * Runs one statement through QSqlQuery and through NativeRows and requires the same result from
 * both, with QtSql as the reference. compareBothWays() does the comparing; the tests feed it
 * values stored in a column or bound as parameters. A statement that fails is tested apart, since
 * it has no rows to compare.
 */
#include "data/native_rows.h"
#include "data/record_reading.h"

#include "reader_test_support.h"

#include <QtTest>

using namespace ReaderTestSupport;

// Every accessor of NativeRows gives what the record conversions give for the value QtSql
// reads from the same row: the catalogue's records stay the same whichever way it is read.
class TestNativeRows
    : public QObject
    , protected ReaderTestBase
{
    Q_OBJECT

private:
    // Compares one result column read both ways, row by row.
    void compareBothWays(const QString &sql, const QVariantList &values)
    {
        // The statement must give at least one row, and just its first column is compared; values
        // fill its question marks in order.
        QSqlQuery query(f().db());
        QVERIFY(BoundQuery::exec(query, sql, values, QStringLiteral("test")));
        NativeRows rows(f().db(), sql, values, QStringLiteral("test"));
        QVERIFY(rows.isActive());
        int count = 0;
        while (query.next()) {
            QVERIFY(rows.next());
            ++count;
            const QVariant value = query.value(0);
            QCOMPARE(rows.isNull(0), query.isNull(0));
            // QVariants holding different number types can compare equal, so the type is checked
            // as well as the value.
            QCOMPARE(rows.value(0).metaType(), value.metaType());
            QCOMPARE(rows.value(0), value);
            const QString text = rows.text(0);
            QCOMPARE(text, RecordReading::text(value));
            // QString treats a null and an empty text as equal, so being null needs its own check.
            QCOMPARE(text.isNull(), RecordReading::text(value).isNull());
            const double number = rows.number(0);
            // 0.0 and -0.0 compare equal; the sign bit tells them apart.
            QCOMPARE(std::signbit(number), std::signbit(RecordReading::number(value)));
            QCOMPARE(number, RecordReading::number(value));
            QCOMPARE(rows.integer(0), RecordReading::integer(value));
            QCOMPARE(rows.flag(0), RecordReading::flag(value));
        }
        QVERIFY(!rows.next());
        // Without a row the loop would compare nothing and the test would pass for no reason.
        QVERIFY(count > 0);
    }

private Q_SLOTS:
    void init() { QVERIFY(startFixture()); }
    void cleanup() { endFixture(); }

    void storedValuesReadAsThroughQtSql_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::newRow("NULL") << "NULL";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative integer") << "-7";
        // A detour through double would round this value up to 9223372036854775808, past the
        // 64-bit range.
        QTest::newRow("largest integer") << "9223372036854775807";
        QTest::newRow("fraction") << "2.5";
        QTest::newRow("negative zero") << "-0.0";
        QTest::newRow("whole real") << "3.0";
        // Too large for a 64-bit integer, so integer() must agree with the record conversion out
        // of range as well.
        QTest::newRow("huge real") << "1e20";
        QTest::newRow("empty text") << "''";
        QTest::newRow("text") << "'abc'";
        QTest::newRow("number as text with blanks") << "' 12.5 '";
        QTest::newRow("zero as text") << "'0'";
        QTest::newRow("false as text") << "'false'";
        QTest::newRow("FALSE as text") << "'FALSE'";
        QTest::newRow("accented text") << QStringLiteral("'\u00d1and\u00fa \u20ac'");
        // The text is three characters long; a reader that stops at the zero byte would give "x".
        QTest::newRow("text holding NUL") << "'x' || char(0) || 'y'";
        QTest::newRow("text of a broken sequence") << "CAST(x'41C328' AS TEXT)";
        QTest::newRow("text of an encoded surrogate") << "CAST(x'EDA080' AS TEXT)";
        QTest::newRow("empty blob") << "x''";
        QTest::newRow("blob of digits") << "x'313233'";
        QTest::newRow("blob of a broken sequence") << "x'C328'";
    }
    void storedValuesReadAsThroughQtSql()
    {
        QFETCH(QString, literal);
        QVERIFY(f().run(QStringLiteral("CREATE TABLE kept (value)"))); // no affinity: kept as written
        // The literal is SQL, such as CAST(...) or x'', so it goes into the statement's text;
        // bound, it would be stored as a string.
        QVERIFY(f().run(QStringLiteral("INSERT INTO kept (value) VALUES (%1)").arg(literal)));
        compareBothWays(QStringLiteral("SELECT value FROM kept"), {});
    }

    void boundValuesAsBoundQueryBindsThem_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("invalid") << QVariant();
        QTest::newRow("text") << QVariant(QStringLiteral("20240131"));
        QTest::newRow("accented text") << QVariant(QStringLiteral("caf\u00e9"));
        QTest::newRow("integer") << QVariant(5);
        QTest::newRow("64-bit integer") << QVariant(qint64(1) << 40);
        QTest::newRow("real") << QVariant(2.5);
        QTest::newRow("flag") << QVariant(true);
        QTest::newRow("bytes") << QVariant(QByteArray("ab"));
    }
    void boundValuesAsBoundQueryBindsThem()
    {
        QFETCH(QVariant, value);
        compareBothWays(QStringLiteral("SELECT ?"), {value});
        // typeof() shows the storage class SQLite received, so a 5 bound as the text "5" is
        // noticed here.
        compareBothWays(QStringLiteral("SELECT typeof(?)"), {value});
    }

    void aFailedStatementGivesNoRows()
    {
        NativeRows rows(f().db(), QStringLiteral("SELECT nothing FROM nowhere"), {}, QStringLiteral("test"));
        QVERIFY(!rows.isActive());
        QVERIFY(!rows.next());
    }
};

QTEST_GUILESS_MAIN(TestNativeRows)
#include "tst_native_rows.moc"
