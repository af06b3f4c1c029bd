/*
 * Checks the text that QueryText::prepare builds from rows in the fixture's tables: the query's
 * code, then the values of its parameters, joined by semicolons. Qt Test runs init() and cleanup()
 * around each data row, so each case adds its parameter rows after a new start of the fixture.
 */
#include "sync/query_text.h"

#include "../data/reader_test_support.h"

#include <QtTest>

using namespace ReaderTestSupport;

class TestQueryText
    : public QObject
    , protected ReaderTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(startFixture());
        // The quote has to survive both the lookup by CODE and the copy into the result.
        QVERIFY(f().insert(QStringLiteral("QUERY"), {{"ID", 7}, {"CODE", "STK'1"}, {"NAME", "Stock"}}));
        QVERIFY(f().insert(QStringLiteral("QUERY"), {{"ID", 8}, {"CODE", "PLAIN"}, {"NAME", "No parameters"}}));
    }
    void cleanup() { endFixture(); }

    void parametersFillTheTextInTheirOrder_data()
    {
        QTest::addColumn<QStringList>("types"); // in NUMPARAM order
        QTest::addColumn<QString>("expected");
        QTest::newRow("customer then date") << QStringList{"CLI", "FEC"} << QStringLiteral("STK'1;C9;20240229");
        // variante3 stays unset in the test, so VA3 adds an empty value but still its semicolon,
        // hence the one at the end.
        QTest::newRow("every kind") << QStringList{"ART", "ALM", "UDM", "VA1", "VA2", "VA3"}
                                    << QStringLiteral("STK'1;A'1;W1;BOX;red;L;");
        QTest::newRow("unknown type adds nothing")
            << QStringList{"CLI", "XYZ", "ART"} << QStringLiteral("STK'1;C9;A'1");
        QTest::newRow("no parameters") << QStringList{} << QStringLiteral("STK'1");
    }
    void parametersFillTheTextInTheirOrder()
    {
        QFETCH(QStringList, types);
        QFETCH(QString, expected);
        // Stored out of order: NUMPARAM decides.
        for (int i = int(types.size()) - 1; i >= 0; --i)
            QVERIFY(f().insert(QStringLiteral("QUERY_PARAMS"),
                               {{"IDQUERY", 7}, {"NUMPARAM", i + 1}, {"TYPE", types.at(i)}}));
        // Belongs to the other query: if IDQUERY were ignored, an extra C9 would turn up in the
        // text for STK'1.
        QVERIFY(f().insert(QStringLiteral("QUERY_PARAMS"), {{"IDQUERY", 8}, {"NUMPARAM", 1}, {"TYPE", "CLI"}}));

        QueryParameters parameters;
        parameters.num_producto = QStringLiteral("A'1");
        parameters.almacen = QStringLiteral("W1");
        parameters.unidadmedida = QStringLiteral("BOX");
        parameters.variante1 = QStringLiteral("red");
        parameters.variante2 = QStringLiteral("L");
        parameters.codic_client = QStringLiteral("C9");
        QCOMPARE(QueryText::prepare(f().app, data(), QStringLiteral("STK'1"), parameters, QDate(2024, 2, 29)),
                 expected);
    }

    void anUnknownCodeGivesNoText()
    {
        QCOMPARE(QueryText::prepare(f().app, data(), QStringLiteral("NOPE"), {}), QString());
        // Here query 8 has no parameter rows, so its bare code comes back.
        QCOMPARE(QueryText::prepare(f().app, data(), QStringLiteral("PLAIN"), {}), QStringLiteral("PLAIN"));
    }
};

QTEST_GUILESS_MAIN(TestQueryText)
#include "tst_query_text.moc"
