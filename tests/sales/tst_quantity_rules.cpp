// The rules a quantity must meet before it goes into the cart: multiples by their quotient, and
// stock counted in base units.
#include "sales/quantity_rules.h"

#include "sales_test_support.h"

#include <QtTest>

using namespace SalesTestSupport;

// The multiples and the selling rule are checked with plain values. Only the stock check needs a
// SalesFixture, because the size of a unit is read from a table.
class TestQuantityRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void multiples_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("step");
        QTest::addColumn<bool>("multiple");
        QTest::newRow("12 of 6") << 12.0 << 6.0 << true;
        // 14 / 6 is about 2.33, too far from a whole number to be taken for rounding noise.
        QTest::newRow("14 of 6") << 14.0 << 6.0 << false;
        QTest::newRow("0.5 of 0.25") << 0.5 << 0.25 << true;
        // 0.1 + 0.2 is stored as 0.30000000000000004, and divided by 0.1 it gives slightly more
        // than 3. The rule must accept a quotient that close to a whole number.
        QTest::newRow("0.3 of 0.1 despite binary fractions") << 0.1 + 0.2 << 0.1 << true;
        QTest::newRow("2.5 of 1") << 2.5 << 1.0 << false;
        // A step of 0 has no quotient, and the answer has to be false for any such step, not the
        // result of a division.
        QTest::newRow("a step of 0 takes nothing") << 3.0 << 0.0 << false;
    }
    void multiples()
    {
        QFETCH(double, quantity);
        QFETCH(double, step);
        QFETCH(bool, multiple);
        QCOMPARE(QuantityRules::isMultipleOf(quantity, step), multiple);
    }

    void soldInMultiples_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QVariant>("flag");
        QTest::addColumn<bool>("multiples");
        QTest::newRow("AUTO with the flag") << "AUTO" << QVariant(1) << true;
        // The flag is a QVariant and may hold text: "0" must count as off, although it is not an
        // empty string.
        QTest::newRow("AUTO with \"0\"") << "AUTO" << QVariant(QStringLiteral("0")) << false;
        // With this rule the flag is not looked at; even an invalid QVariant gives true. With no
        // rule it is the other way round, and a flag of 1 is not enough.
        QTest::newRow("OBLIGATORIO for everyone") << "OBLIGATORIO" << QVariant() << true;
        QTest::newRow("no rule") << "" << QVariant(1) << false;
    }
    void soldInMultiples()
    {
        QFETCH(QString, rule);
        QFETCH(QVariant, flag);
        QFETCH(bool, multiples);
        EditionSettings settings;
        settings.tipoSolomultiplo = rule;
        QCOMPARE(QuantityRules::soldInMultiples(settings, flag), multiples);
    }

    void stock_data()
    {
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("exceeds");
        // 2 boxes x 6 = 12 base units, more than the 10 in stock; 1 box is 6 and fits.
        QTest::newRow("2 boxes of 6 in 10") << 10.0 << "CJ" << 2.0 << true;
        QTest::newRow("1 box of 6 in 10") << 10.0 << "CJ" << 1.0 << false;
        // PL has no row in the table, and the outcome is that of a converted quantity of 0: 0 does
        // not exceed a stock of 0, but it does exceed -1.
        QTest::newRow("no unit row, stock 0") << 0.0 << "PL" << 5.0 << false;
        QTest::newRow("no unit row, stock -1") << -1.0 << "PL" << 5.0 << true;
    }
    void stock()
    {
        QFETCH(double, stock);
        QFETCH(QString, unit);
        QFETCH(double, quantity);
        QFETCH(bool, exceeds);
        // Built anew for each data row, so the unit row below is inserted once per store.
        SalesFixture f;
        f.insertRow(QStringLiteral("unidadmedida_producto"),
                    {{QStringLiteral("codic_article"), QStringLiteral("A1")},
                     {QStringLiteral("unidadmedida"), QStringLiteral("CJ")},
                     {QStringLiteral("cantidad"), 6}});
        QCOMPARE(QuantityRules::exceedsStock(f.context, stock, QStringLiteral("A1"), unit, quantity), exceeds);
    }
};

QTEST_MAIN(TestQuantityRules)
#include "tst_quantity_rules.moc"
