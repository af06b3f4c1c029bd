// The unit price the sale popup shows: the tariff price less the customer's discount, for a
// quantity (scales apply) or for a unit just chosen.
#include "sales/sale_quote.h"

#include "sales_test_support.h"

#include <QtTest>

using namespace SalesTestSupport;

// Prices come from the article itself or from tarixprodu rows, discounts from descxclixpro rows
// for customer C1. Each test adds the rows it needs to a fresh fixture that holds only article A1
// at 10.00, then compares the quote.
class TestSaleQuote : public QObject
{
    Q_OBJECT

private:
    std::optional<SalesFixture> f;

    // Starts with C1 as the customer and lays the given columns over it, so a caller that passes
    // codic_client replaces the default. Columns that are not given are left out of the insert.
    void discountRow(const QVariantMap &columns)
    {
        QVariantMap row{{QStringLiteral("codic_client"), QStringLiteral("C1")}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row.insert(it.key(), it.value());
        f->insertRow(QStringLiteral("descxclixpro"), row);
    }
    // Adds a price for A1 in tariff T1. With an empty unit it serves the quotes asked for without
    // a unit; with "CJ" it serves the choice of that unit.
    void priceRow(const QString &unit, double price, bool fixed)
    {
        f->insertRow(QStringLiteral("tarixprodu"),
                     {{QStringLiteral("codic_tarifa"), QStringLiteral("T1")},
                      {QStringLiteral("codic_article"), QStringLiteral("A1")},
                      {QStringLiteral("preu"), price},
                      {QStringLiteral("unidadmedida"), unit},
                      {QStringLiteral("preufixe"), fixed ? 1 : 0},
                      {QStringLiteral("fechafinal"), QString()}});
    }

private Q_SLOTS:
    void init()
    {
        f.emplace();
        f->addArticle(QStringLiteral("A1"), 10.0);
    }

    // The minimum itself belongs to the scale: 5 stays at 10.00, while 6 takes 20 % off and gives
    // 10 x 0.8 = 8.00.
    void aQuantityScaleAppliesFromItsMinimum_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::newRow("below the scale") << 5.0 << 10.0;
        QTest::newRow("from the scale") << 6.0 << 8.0;
    }
    void aQuantityScaleAppliesFromItsMinimum()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        discountRow({{QStringLiteral("codic_article"), QStringLiteral("A1")},
                     {QStringLiteral("descuento"), 20},
                     {QStringLiteral("cant_minima"), 6}});
        const SaleQuote quote = SaleQuotes::quoteForQuantity(f->context, QStringLiteral("A1"), QString(), quantity);
        PELLAMO_COMPARE_AMOUNT(quote.price, price);
    }

    void aFixedPriceTakesNoDiscount()
    {
        // The tariff row's 9.00 takes precedence over the article's own 10.00. The 20 % row would
        // make it 7.20 if the fixed flag were ignored.
        priceRow(QString(), 9.0, true);
        discountRow({{QStringLiteral("codic_article"), QStringLiteral("A1")}, {QStringLiteral("descuento"), 20}});
        const SaleQuote quote = SaleQuotes::quoteForQuantity(f->context, QStringLiteral("A1"), QString(), 1);
        QVERIFY(quote.fixed);
        PELLAMO_COMPARE_AMOUNT(quote.price, 9.0);
        // The discount is reported as 0 too, not just left out of the price.
        QCOMPARE(quote.discount, 0.0);
    }

    void aUnitChoice_data()
    {
        QTest::addColumn<bool>("genericRows");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<double>("earlyPayment");
        QTest::addColumn<double>("price");
        // Own rows only: the largest discount from quantity 1 (15), fixed price or not.
        QTest::newRow("own rows: the largest discount") << false << false << 0.0 << 17.0;
        // Without a generic row the fixed flag does not stop the discount: 20 x 0.85 = 17.00. The
        // last generic row below has the same fixed price and stays at 20.00.
        QTest::newRow("own rows: even on a fixed price") << false << true << 0.0 << 17.0;
        // A generic row ("@") makes the search decide: the customer's article rows from quantity 1
        // (their greatest, 15), and nothing on a fixed price.
        QTest::newRow("generic rows: the search") << true << false << 0.0 << 17.0;
        QTest::newRow("generic rows: none on a fixed price") << true << true << 0.0 << 20.0;
        // The two discounts follow one another: 20 x 0.85 = 17, then 17 x 0.9 = 15.30. Added
        // together as 25 % they would give 15.00.
        QTest::newRow("early payment comes off too") << false << false << 10.0 << 15.3;
    }
    // All rows share three discounts of C1, with minimums 0, 1 and 12, and a CJ price of 20. What
    // varies is whether a generic row exists, whether the price is fixed, and the early payment
    // percentage.
    void aUnitChoice()
    {
        QFETCH(bool, genericRows);
        QFETCH(bool, fixed);
        QFETCH(double, earlyPayment);
        QFETCH(double, price);
        priceRow(QStringLiteral("CJ"), 20.0, fixed);
        discountRow({{QStringLiteral("codic_article"), QStringLiteral("A1")},
                     {QStringLiteral("descuento"), 10},
                     {QStringLiteral("cant_minima"), 0}});
        discountRow({{QStringLiteral("codic_article"), QStringLiteral("A1")},
                     {QStringLiteral("descuento"), 15},
                     {QStringLiteral("cant_minima"), 1}});
        // The largest discount of all, but it starts at 12. If the unit choice ignored the
        // minimum, the price would be 14.00 and not 17.00.
        discountRow({{QStringLiteral("codic_article"), QStringLiteral("A1")},
                     {QStringLiteral("descuento"), 30},
                     {QStringLiteral("cant_minima"), 12}});
        // This row belongs to another customer. Its presence alone changes how the discount is
        // found; its 50 % must not reach the price, which would then be 10.00.
        if (genericRows) {
            f->insertRow(QStringLiteral("descxclixpro"),
                         {{QStringLiteral("codic_client"), QStringLiteral("OTHER")},
                          {QStringLiteral("codic_article"), QStringLiteral("@")},
                          {QStringLiteral("descuento"), 50}});
        }
        // The switch and the percentage are set together, so the rows with 0 run with early
        // payment off.
        f->app.settings.preuNetPP = earlyPayment != 0;
        f->data.earlyPaymentDiscountPercent = earlyPayment;
        const SaleQuote quote = SaleQuotes::quoteForUnitChoice(f->context, QStringLiteral("A1"), QStringLiteral("CJ"));
        PELLAMO_COMPARE_AMOUNT(quote.price, price);
    }
};

QTEST_MAIN(TestSaleQuote)
#include "tst_sale_quote.moc"
