/*
 * Checks two calculations on plain values, without a database: gathering tax amounts by rate, and
 * deciding whether an order pays shipping. The rates of the two taxes are gathered in separate
 * lists, and the shipping decision compares the order's total plus taxes with a limit.
 */
#include "sales/taxes_shipping.h"

#include <QtTest>

class TestTaxesShipping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void taxGroupsKeepTheOrderOfFirstAppearance()
    {
        QList<TaxGroup> tax1;
        QList<TaxGroup> tax2;
        addToTaxGroups(tax1, tax2, 21, 0, 2.1, 0);
        addToTaxGroups(tax1, tax2, 10, 5.2, 1.0, 0.52);
        // The third call repeats the rate of the first and must add to that group, not append
        // another: 2.1 + 4.2 under 21 %, which stays ahead of 10 %.
        addToTaxGroups(tax1, tax2, 21, 0, 4.2, 0);
        QCOMPARE(tax1.size(), 2);
        QCOMPARE(tax1.at(0).tpc, 21.0);
        QCOMPARE(tax1.at(0).imp, 2.1 + 4.2);
        QCOMPARE(tax1.at(1).tpc, 10.0);
        // A 0 % tax 2 is a group of its own, beside 5.2 %.
        QCOMPARE(tax2.size(), 2);
        QCOMPARE(tax2.at(0).tpc, 0.0);
        QCOMPARE(tax2.at(1).imp, 0.52);
    }

    void shippingCharge_data()
    {
        QTest::addColumn<bool>("chargesOn");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("taxes");
        QTest::addColumn<bool>("applies");
        QTest::newRow("below the free limit") << true << 100.0 << 80.0 << 16.80 << true;
        // 90 alone is below 100, but 90 + 18.90 = 108.90 is not, so the taxes count towards the
        // limit. In the row before, 80 + 16.80 = 96.80 stays below it.
        QTest::newRow("above it") << true << 100.0 << 90.0 << 18.90 << false;
        // 80 + 20 is exactly 100, and reaching the limit is enough for free shipping.
        QTest::newRow("exactly at it") << true << 100.0 << 80.0 << 20.0 << false;
        QTest::newRow("empty order") << true << 100.0 << 0.0 << 0.0 << false;
        QTest::newRow("charges off") << false << 100.0 << 80.0 << 16.80 << false;
        // A limit of 0 means that no charge applies, whatever the order's total.
        QTest::newRow("no limit configured") << true << 0.0 << 80.0 << 16.80 << false;
    }
    void shippingCharge()
    {
        QFETCH(bool, chargesOn);
        QFETCH(double, limit);
        QFETCH(double, total);
        QFETCH(double, taxes);
        QFETCH(bool, applies);
        OrderingSettings settings;
        settings.pagoPortesAgencia = chargesOn;
        CartHeader header;
        header.total = total;
        header.total_iva = taxes;
        ShippingCharges charges;
        charges.importe_limite = limit;
        charges.importe = 7.26;
        QCOMPARE(shippingChargeApplies(settings, header, charges), applies);
    }
};

QTEST_GUILESS_MAIN(TestTaxesShipping)
#include "tst_taxes_shipping.moc"
