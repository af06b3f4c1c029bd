// The cart's totals panel as the customer reads it: its rows add up, and its total is what the
// card payment is asked for, whatever coupon, shipping or surcharge the order carries.

#include "sales/coupon_application.h"
#include "sales/order_payment.h"
#include "screens/cart/cart_totals_panel.h"

#include "coupon_fixture.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

namespace {

// One order line as a data row gives it: unit price before tax, quantity and the article's tax
// class, which must be one of the classes that setUpTaxesAndShipping() writes to grupiva.
struct OrderLine
{
    double price = 0;
    double quantity = 0;
    QString taxClass; // G10: 10 %; G21R: 21 % and a surcharge of 5.2 %
};

// The amount a panel row shows, its euro sign apart.
double shownAmount(const QString &value)
{
    QString digits = value;
    digits.remove(QStringLiteral(" €"));
    bool ok = false;
    const double amount = digits.toDouble(&ok);
    return ok ? amount : qQNaN();
}

// Sums of doubles such as 10.19 + 1.02 carry binary noise, so amounts are compared as whole cents;
// halves round away from zero.
long long cents(double amount)
{
    return std::llround(amount * 100);
}

} // namespace

// The list travels through a QTest data column, so its type is declared here, at global scope and
// after the struct is complete.
Q_DECLARE_METATYPE(QList<OrderLine>)

class TestCartTotals : public QObject
{
    Q_OBJECT

private:
    // A QVERIFY that fails in here marks the test as failed but returns from this helper only; the
    // calling test runs on.
    static void setUpTaxesAndShipping(CouponFixture &cart, double shippingBase)
    {
        // A rate is found by the pair of customer group and article class, so this group must
        // match the 'NAC' of the rows below.
        cart.data().customer.codic_ivaneg = QStringLiteral("NAC");
        const QString taxes = QStringLiteral(
            "INSERT INTO grupiva (codic_ivaneg, codic_ivapro, impost1, impost2) VALUES ('NAC', ?, ?, ?)");
        QVERIFY(cart.run(taxes, {QStringLiteral("G10"), 10, 0}));
        QVERIFY(cart.run(taxes, {QStringLiteral("G21R"), 21, 5.2}));
        QVERIFY(cart.run(taxes, {QStringLiteral("S21"), 21, 0}));
        if (shippingBase <= 0)
            return;
        cart.state().settings.pagoPortesAgencia = true;
        QVERIFY(cart.run(QStringLiteral("INSERT INTO AGENCIAS (Codigo, Descripcion, Portes, PorDefecto, IvaPortes) "
                                        "VALUES ('AG', 'Agencia', ?, 1, 'S21')"),
                         {shippingBase}));
        QSqlRecord configuration;
        QSqlField limit(QStringLiteral("ImportPortes"), QMetaType(QMetaType::Double));
        // The orders of the table all stay far below this limit.
        limit.setValue(1000.0);
        configuration.append(limit);
        cart.data().configuration = RowRecord(configuration);
    }

private Q_SLOTS:
    void theRowsAddUpToTheChargedTotal_data()
    {
        QTest::addColumn<QList<OrderLine>>("lines");
        QTest::addColumn<double>("couponPercent"); // 0: no coupon
        QTest::addColumn<double>("shippingBase");  // 0: no shipping charged
        QTest::addColumn<double>("expectedTotal");
        const QString oil = QStringLiteral("G10");
        const QString surcharged = QStringLiteral("G21R");
        // 10.50 less 3 %: the coupon's 0.315 and the base's 10.185 rounded at different places
        // once read 10.19 + 1.02 beside a total of 11.20.
        QTest::newRow("two oil lines, 3 % coupon")
            << QList<OrderLine>{{5.25, 1, oil}, {5.25, 1, oil}} << 3.0 << 0.0 << 11.20;
        // 10.50 plus 10 % is 11.55, the plain case beside the one with a coupon.
        QTest::newRow("two oil lines, no coupon")
            << QList<OrderLine>{{5.25, 1, oil}, {5.25, 1, oil}} << 0.0 << 0.0 << 11.55;
        // 1.985 x 3 = 5.955 at 26.2 % gives 7.515, and 0.333 x 7 = 2.331 at 10 % gives 2.564;
        // together 10.079, so 10.08.
        QTest::newRow("surcharge and three decimals")
            << QList<OrderLine>{{1.985, 3, surcharged}, {0.333, 7, oil}} << 0.0 << 0.0 << 10.08;
        // After 7 % off, 9.99 becomes 9.2907 and 10.50 becomes 9.765. With their taxes they make
        // 11.725 and 10.742; shipping adds 5.95 at 21 %, 7.1995. The sum 29.666 shows as 29.67.
        QTest::newRow("surcharge, coupon and shipping")
            << QList<OrderLine>{{3.33, 3, surcharged}, {5.25, 2, oil}} << 7.0 << 5.95 << 29.67;
        // Only 5.95 plus 21 % is left, 7.1995, shown as 7.20.
        QTest::newRow("a 100 % coupon leaves the shipping alone")
            << QList<OrderLine>{{5.25, 2, oil}} << 100.0 << 5.95 << 7.20;
        QTest::newRow("a 100 % coupon without shipping is nothing")
            << QList<OrderLine>{{5.25, 2, oil}} << 100.0 << 0.0 << 0.0;
        // The tax on a cent, 0.00262, vanishes in the rounding, and the rows must still add up.
        QTest::newRow("one line of a cent") << QList<OrderLine>{{0.01, 1, surcharged}} << 0.0 << 0.0 << 0.01;
    }
    void theRowsAddUpToTheChargedTotal()
    {
        QFETCH(QList<OrderLine>, lines);
        QFETCH(double, couponPercent);
        QFETCH(double, shippingBase);
        QFETCH(double, expectedTotal);
        CouponFixture cart;
        setUpTaxesAndShipping(cart, shippingBase);
        // Each line has an article of its own (L0, L1), so two lines of equal price still differ
        // by code. The tax class is written before the line is added.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString code = QStringLiteral("L%1").arg(i);
            cart.addArticle(code, QStringLiteral("Article ") + code, lines.at(i).price);
            QVERIFY(cart.run(QStringLiteral("UPDATE articles SET codic_ivapro = ? WHERE codic_article = ?"),
                             {lines.at(i).taxClass, code}));
            LineRequest request;
            request.num_producto = code;
            request.Cantidad = lines.at(i).quantity;
            QVERIFY(cart.addLine(request));
        }
        // The coupon needs the lines in place, and it goes on before the cart opens so that the
        // first drawing already carries it.
        if (couponPercent > 0) {
            const CouponPtr coupon = cart.addCoupon(QStringLiteral("FIDELIDAD"), QStringLiteral("Loyalty"),
                                                    QStringLiteral("3"), 1, QStringLiteral("2"), couponPercent);
            QCOMPARE(CouponApplication::apply(cart.application().coupons(), coupon, {}), CouponFollowUp::applied());
        }
        QVERIFY(cart.openCart());

        QMap<CartTotalsPanel::Entry, double> shown;
        const QStringList texts = cart.harness->texts();
        // Each computed row must also stand among the texts on the screen, so the sums below are
        // about what the customer reads.
        for (const CartTotalsPanel::Line &row : CartTotalsPanel::lines(cart.state(), cart.data(), std::nullopt, true)) {
            QVERIFY2(texts.contains(row.value), qPrintable(row.label + QStringLiteral(": ") + row.value));
            shown[row.entry] = shownAmount(row.value);
        }
        using Entry = CartTotalsPanel::Entry;
        // A row the panel leaves out reads as 0 through value(), so orders without coupon or
        // shipping pass through the same sums.
        const double total = shown.value(Entry::Total);
        QCOMPARE(cents(total), cents(expectedTotal));
        QCOMPARE(cents(shown.value(Entry::Subtotal) - shown.value(Entry::Discounts)), cents(shown.value(Entry::Base)));
        // Adding the shown, already rounded amounts is the point: 10.19 + 1.02 makes 1121 cents
        // and fails against a total of 1120.
        QCOMPARE(cents(shown.value(Entry::Base) + shown.value(Entry::Taxes) + shown.value(Entry::Shipping)
                       + shown.value(Entry::ShippingTaxes)),
                 cents(total));
        // The sums would also hold with a negative base offset by another row, so the sign is
        // checked apart.
        QVERIFY(shown.value(Entry::Base) >= 0 && shown.value(Entry::Taxes) >= 0);
        QCOMPARE(cents(OrderPayment::amountToPay(cart.data(), cart.state())), cents(total));
    }
};

QTEST_MAIN(TestCartTotals)
#include "tst_cart_totals.moc"
