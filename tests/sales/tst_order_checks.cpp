// The checks an order passes before it may leave: pending receipts, the credit limit, a line
// with a quantity, the stock block and its removal, the minimum amount; and what a card
// payment of the order is asked for.
#include "data/readers_articles.h"
#include "sales/cart_line_store.h"
#include "sales/line_insertion.h"
#include "sales/order_checks.h"
#include "sales/order_payment.h"

#include "cart_records.h"
#include "sales_test_support.h"

#include <QtTest>

using namespace SalesTestSupport;

using CartRecords::recordOf;

// Qt Test runs every private slot as a test, once per data row, with init before each run. A test
// writes database rows, settings or cart data straight into the fixture, then asks one check about
// them, so no test may count on what another left behind.
class TestOrderChecks : public QObject
{
    Q_OBJECT

private:
    // Held in an optional so that a new fixture can replace the old one in place; the last one
    // lives until the test object is destroyed.
    std::optional<SalesFixture> f;

    // Writes one receipt of customer C1. The paid argument goes into liquidada as 0 or 1, and
    // creditLimit uses both values to tell the receipts that count from those that don't.
    void addReceipt(double pending, int paid)
    {
        f->insertRow(QStringLiteral("CapCobros"),
                     {{QStringLiteral("Importe_pendiente"), pending},
                      {QStringLiteral("liquidada"), paid},
                      {QStringLiteral("codic_client"), QStringLiteral("C1")}});
    }

private Q_SLOTS:
    // emplace destroys the previous fixture before building the next, so receipts, articles and
    // cart lines of one data row can't reach the following one.
    void init() { f.emplace(); }

    void pendingReceiptsInEitherForm_data()
    {
        // The column is a QVariant so that the same status can arrive as an integer, as text or as
        // no value at all.
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("status 2 as a number") << QVariant(2) << true;
        QTest::newRow("status 2 as text") << QVariant(QStringLiteral("2")) << true;
        QTest::newRow("status 1") << QVariant(1) << false;
        QTest::newRow("no status") << QVariant() << false;
    }
    void pendingReceiptsInEitherForm()
    {
        QFETCH(QVariant, status);
        QFETCH(bool, blocked);
        f->data.customer.row = recordOf(QStringLiteral("estado"), status);
        QCOMPARE(OrderChecks::hasPendingReceipts(f->data), blocked);
    }

    void creditLimit_data()
    {
        QTest::addColumn<bool>("checkOn");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("unpaid");
        QTest::addColumn<double>("limit");
        QTest::addColumn<bool>("blocked");
        // With 5000 unpaid against a limit of 0 the sum is far over, yet an order that adds
        // nothing isn't held.
        QTest::newRow("a total of 0 passes whatever is unpaid") << true << 0.0 << 5000.0 << 0.0 << false;
        // The order is added to what is unpaid: 950 + 60 = 1010.
        QTest::newRow("1010 is above 1000") << true << 60.0 << 950.0 << 1000.0 << true;
        // 940 + 60 lands exactly on the limit, so the comparison must stay strict.
        QTest::newRow("1000 is not above 1000") << true << 60.0 << 940.0 << 1000.0 << false;
        // A limit of 0 is taken as a real limit, not as "unlimited": 0 + 0.5 is already above it.
        QTest::newRow("no limit blocks anything above 0") << true << 0.5 << 0.0 << 0.0 << true;
        // These are the numbers of the blocked 1010 row, so the switch alone makes the difference.
        QTest::newRow("check off") << false << 60.0 << 950.0 << 1000.0 << false;
    }
    void creditLimit()
    {
        QFETCH(bool, checkOn);
        QFETCH(double, total);
        QFETCH(double, unpaid);
        QFETCH(double, limit);
        QFETCH(bool, blocked);
        f->data.configuration = recordOf(QStringLiteral("BloqueoRiesgo"), checkOn ? 1 : 0);
        addReceipt(unpaid, 0);
        // Were it counted, the row at exactly 1000 would come to 940 + 300 + 60 = 1300 and block.
        addReceipt(300, 1); // a paid receipt never counts
        f->data.cartHeader.Importe_total = total;
        f->data.customer.credito = limit;
        QCOMPARE(OrderChecks::exceedsCreditLimit(f->context), blocked);
    }

    void linesAllAtZeroOrderNothing()
    {
        f->addArticle(QStringLiteral("A1"), 2.0);
        QVERIFY(insertLine(f->context, CartRecords::line(QStringLiteral("A1"), 1)));
        QVERIFY(OrderChecks::hasQuantity(f->data));
        // The line stays in the cart with quantity 0, so the check has to look at quantities;
        // counting lines would still say there is something to order.
        f->data.cartLines.first().Cantidad = 0;
        QVERIFY(!OrderChecks::hasQuantity(f->data));
    }

    void stockHoldsAnArticleAgainstAllItsLines_data()
    {
        QTest::addColumn<double>("stock");
        QTest::addColumn<bool>("lacking");
        QTest::newRow("4 + 4 against 8 pass") << 8.0 << false;
        // Each line of 4 would fit into 6 by itself; the shortage shows only when the quantities
        // of the article are summed to 8.
        QTest::newRow("4 + 4 against 6 fail together") << 6.0 << true;
    }
    void stockHoldsAnArticleAgainstAllItsLines()
    {
        QFETCH(double, stock);
        QFETCH(bool, lacking);
        f->addArticle(QStringLiteral("A1"), 2.0, {{QStringLiteral("existencias"), stock}});
        f->addArticle(QStringLiteral("A2"), 1.0, {{QStringLiteral("existencias"), 100}});
        // Runs after both addArticle calls, so that the articles it reads include the stock
        // figures just stored.
        readArticles(f->app, f->data);
        // A2 has plenty of stock and takes index 0. The first lacking line is then at index 1,
        // which proves that the answer is a position found by searching and not just the start of
        // the cart.
        QVERIFY(insertLine(f->context, CartRecords::line(QStringLiteral("A2"), 1)));
        QVERIFY(insertLine(f->context, CartRecords::line(QStringLiteral("A1"), 4)));
        f->data.cartLines.append(f->data.cartLines.last());
        // The copy would otherwise carry the id of the line it was made from.
        f->data.cartLines.last().idlinea += 100; // a second line of the same article
        const std::optional<qsizetype> first = OrderChecks::firstLineWithoutStock(f->context);
        QCOMPARE(first.has_value(), lacking);
        // The position is read only when one is expected, because dereferencing an empty optional
        // is undefined behaviour.
        if (lacking)
            QCOMPARE(*first, qsizetype(1));
    }

    void removalKeepsPromotionLinesAndTheLinesInStock()
    {
        // A1 has 1 for a line of 3 and P1 has 0 for a line of 2, so both lack stock; A2 has 100
        // for 2. Of the two lacking lines only A1 may go, because P1 becomes a promotion line
        // below.
        f->addArticle(QStringLiteral("A1"), 2.0, {{QStringLiteral("existencias"), 1}});
        f->addArticle(QStringLiteral("A2"), 1.0, {{QStringLiteral("existencias"), 100}});
        f->addArticle(QStringLiteral("P1"), 1.0, {{QStringLiteral("existencias"), 0}});
        readArticles(f->app, f->data);
        QVERIFY(insertLine(f->context, CartRecords::line(QStringLiteral("A1"), 3)));
        QVERIFY(insertLine(f->context, CartRecords::line(QStringLiteral("A2"), 2)));
        LineRequest promotion = CartRecords::line(QStringLiteral("P1"), 2);
        QVERIFY(insertLine(f->context, promotion));
        // The flag is set on the line in memory after insertion, so updateLine has to follow to
        // pass the change on; verifyCartInStep at the end relies on both sides agreeing.
        f->data.cartLines.last().es_promocion = true;
        CartLineStore::updateLine(f->context, f->data.cartLines.last());

        // The result is the number of lines removed, not a success flag.
        QCOMPARE(OrderChecks::removeLinesWithoutStock(f->context), 1);
        QStringList left;
        for (const CartLine &line : std::as_const(f->data.cartLines))
            left << line.num_producto;
        // Sorting keeps the comparison independent of the order in which the remaining lines are
        // held.
        left.sort();
        QCOMPARE(left, (QStringList{QStringLiteral("A2"), QStringLiteral("P1")}));
        // The promotion line still lacks stock: the block stands and nothing more can go.
        QVERIFY(OrderChecks::firstLineWithoutStock(f->context).has_value());
        QCOMPARE(OrderChecks::removeLinesWithoutStock(f->context), 0);
        f->verifyCartInStep();
    }

    void minimumAmount_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("below");
        QTest::newRow("49.99 under 50") << 50.0 << 49.99 << true;
        // Reaching the minimum is enough: only a total strictly under it is refused.
        QTest::newRow("50 reaches 50") << 50.0 << 50.0 << false;
        QTest::newRow("no minimum") << 0.0 << 1.0 << false;
    }
    void minimumAmount()
    {
        QFETCH(double, minimum);
        QFETCH(double, total);
        QFETCH(bool, below);
        f->app.settings.bloquearVentaImporteMinimo = minimum;
        f->data.cartHeader.Importe_total = total;
        QCOMPARE(OrderChecks::belowMinimumAmount(f->app, f->data), below);
    }

    void paymentAmountInCents_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("couponDiscount");
        QTest::addColumn<bool>("discountInLines");
        QTest::addColumn<QString>("cents");
        // 7.3 - 2.3 = 5.0, written as 500 cents without a decimal separator.
        QTest::newRow("7.3 less a coupon of 2.3") << 7.3 << 2.3 << false << "500";
        // With dtoCuponesEnPedido on, the total already contains the discount; subtracting 2.3
        // again would ask for too little.
        QTest::newRow("the coupon already in the lines") << 7.3 << 2.3 << true << "730";
        QTest::newRow("5.30") << 5.3 << 0.0 << false << "530";
        // 50 cents are padded to three digits, one for the whole units and two for the decimals.
        QTest::newRow("0.50 keeps its leading zero") << 0.5 << 0.0 << false << "050";
        // Here the empty text stands for "no amount": amountInCents gives an empty optional when
        // nothing is due, and value_or turns it into an empty string for the comparison.
        QTest::newRow("nothing left to pay") << 2.3 << 2.3 << false << "";
        QTest::newRow("a negative amount") << 1.0 << 2.0 << false << "";
    }
    void paymentAmountInCents()
    {
        QFETCH(double, total);
        QFETCH(double, couponDiscount);
        QFETCH(bool, discountInLines);
        QFETCH(QString, cents);
        // An order without taxes: its base is its total, and the coupon can take no more.
        f->data.cartHeader.total = total;
        f->data.cartHeader.Importe_total = total;
        // A coupon is applied in every row, also where its discount is 0, so a coupon worth
        // nothing has to leave the total as it is.
        auto coupon = std::make_shared<Coupon>();
        coupon->Importe_DtoCupon = couponDiscount;
        f->data.appliedCoupon = coupon;
        f->app.settings.dtoCuponesEnPedido = discountInLines;
        const std::optional<QString> amount = OrderPayment::amountInCents(OrderPayment::amountToPay(f->data, f->app));
        QCOMPARE(amount.value_or(QString()), cents);
    }

    void paymentReferenceNamesOrderTimeAndUser()
    {
        // The expected reference joins three parts with underscores: the whole order number, six
        // digits equal to the end of that number, and the user C1.
        f->app.orderNumber = QStringLiteral("20240305090702");
        QCOMPARE(OrderPayment::paymentReference(f->context), QStringLiteral("20240305090702_090702_C1"));
    }
};

// Expands to a main that runs the slots of the class. The moc file has to be included below
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestOrderChecks)
#include "tst_order_checks.moc"
