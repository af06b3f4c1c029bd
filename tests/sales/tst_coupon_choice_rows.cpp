/*
 * Writes quantities into a coupon's working rows, turns those rows into cart lines and, with the
 * resync, brings the rows back in line with the cart. The rows are kept apart from the cart until
 * a transfer, and are told apart by coupon, article, kind and, where given, variant. Tests set up
 * rows and cart lines on a fresh fixture and mostly compare the result as short strings.
 */
#include "sales/coupon_choice_transfer.h"
#include "sales/coupon_working_rows.h"

#include "coupon_test_support.h"

#include <QtTest>

#include <optional>

using namespace CouponTestSupport;

namespace Rows = CouponWorkingRows;

// The selector's working rows and their way into the cart, on the usual articles A1 (10, own
// dto 10), A2 (5) and A3 (8).
class TestCouponChoiceRows : public QObject
{
    Q_OBJECT

private:
    // Empty between tests: init() fills it before each test function and data row, and cleanup()
    // drops it, so no cart line or working row leaks into the next case.
    std::optional<CouponFixture> f;

    const QString cup = QStringLiteral("CUP");

    // The cart as "article:role:coupon:quantity" in line order.
    QStringList cart() const
    {
        QStringList lines;
        for (const CartLine &line : f->data.cartLines)
            lines << QStringLiteral("%1:%2:%3:%4")
                         .arg(line.num_producto, line.linea_cupon, line.codigo_cupon, QString::number(line.Cantidad));
        return lines;
    }

private Q_SLOTS:
    void init()
    {
        f.emplace();
        f->usualArticles();
    }
    void cleanup() { f.reset(); }

    void minusNeverGoesBelowZero_data()
    {
        QTest::addColumn<bool>("couponLineInCart");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("no coupon line: the row goes") << false << QStringList();
        QTest::newRow("coupon line in cart: the row stays at 0") << true << QStringList{"CUP:A1:O:0"};
    }
    void minusNeverGoesBelowZero()
    {
        QFETCH(bool, couponLineInCart);
        QFETCH(QStringList, rows);
        if (couponLineInCart)
            f->line(QStringLiteral("A1"), 1, QStringLiteral("O"), cup);
        f->workingRow(cup, QStringLiteral("A1"), 1, QStringLiteral("O"));
        // A minus step of 6 from 1 would give -5; stepped() stops at 0.
        const double shown = Rows::stepped(1, 6, false);
        QCOMPARE(shown, 0.0);
        // Writing 0 removes the row unless the cart holds this coupon's line for the article; then
        // the row stays at 0.
        Rows::write(f->context, Rows::RowKey::forArticle(cup, Rows::objectiveKind, QStringLiteral("A1")), shown, 0);
        QCOMPARE(f->workingRows(), rows);
    }

    void severalRowsHoldTheNewSum()
    {
        f->workingRow(cup, QStringLiteral("A1"), 2, QStringLiteral("O"));
        f->workingRow(cup, QStringLiteral("A1"), 3, QStringLiteral("O"));
        f->workingRow(QStringLiteral("OTHER"), QStringLiteral("A1"), 7, QStringLiteral("O"));
        QCOMPARE(Rows::total(f->context, cup, Rows::objectiveKind, QStringLiteral("A1")), 5.0);
        // The two rows hold 2 + 3 = 5, and write() takes the new sum, not a difference: afterwards
        // they total 6. The row of OTHER keeps its 7 because the coupon is part of the key.
        Rows::write(f->context, Rows::RowKey::forArticle(cup, Rows::objectiveKind, QStringLiteral("A1")),
                    Rows::stepped(5, 1, true), 0);
        QCOMPARE(Rows::total(f->context, cup, Rows::objectiveKind, QStringLiteral("A1")), 6.0);
        QCOMPARE(Rows::total(f->context, QStringLiteral("OTHER"), Rows::objectiveKind), 7.0);
    }

    void variantRowsAreKeptApart()
    {
        const Rows::RowKey red =
            Rows::RowKey::forVariant(cup, Rows::giftKind, QStringLiteral("A2"), QStringLiteral("RED"), {});
        const Rows::RowKey blue =
            Rows::RowKey::forVariant(cup, Rows::giftKind, QStringLiteral("A2"), QStringLiteral("BLUE"), {});
        Rows::write(f->context, red, 1, 0);
        Rows::write(f->context, blue, 2, 0);
        // A quantity below 0 acts like 0: the RED row goes, while BLUE, of the same article and
        // kind, keeps its 2.
        Rows::write(f->context, red, -5, 0); // a step past 0 from the popup
        QCOMPARE(f->workingRows(), QStringList{"CUP:A2:R:2"});
        QCOMPARE(Rows::total(f->context, cup, Rows::giftKind), 2.0);
    }

    void plainTransferOfAnObjective_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("not editing: plain lines") << false << QStringList{"A1:::2"};
        QTest::newRow("editing: lines of the discount kind") << true << QStringList{"A1:RDF:CUP:2"};
    }
    void plainTransferOfAnObjective()
    {
        QFETCH(bool, editing);
        QFETCH(QStringList, expected);
        // The reward is type 4 with the family row RDF:F1, so when editing the line takes the role
        // RDF and the coupon's code; otherwise it carries neither.
        const CouponPtr coupon = f->coupon(cup, QStringLiteral("1-2"), 2, QStringLiteral("4"), 10,
                                           {QStringLiteral("OP:A1"), QStringLiteral("RDF:F1")});
        f->workingRow(cup, QStringLiteral("A1"), 2, QStringLiteral("O"));
        CouponChoiceTransfer::finishObjective(f->rules, *coupon, editing);
        QCOMPARE(cart(), expected);
    }

    void giftsFinishReplacesOnlyTheCouponsLines()
    {
        const CouponPtr coupon = f->coupon(cup, QStringLiteral("1-2"), 2, QStringLiteral("1"), 1,
                                           {QStringLiteral("OP:A1"), QStringLiteral("RP:A2")});
        f->line(QStringLiteral("A2"), 4);                           // the customer's own purchase of the gift article
        f->line(QStringLiteral("A1"), 2);                           // the objective, copied into the choice
        f->line(QStringLiteral("A2"), 1, QStringLiteral("R"), cup); // the previous gift
        f->line(QStringLiteral("A3"), 1, QStringLiteral("R"), QStringLiteral("OTHER"));
        f->workingRow(cup, QStringLiteral("A1"), 2, QStringLiteral("O"));
        f->workingRow(cup, QStringLiteral("A2"), 1, QStringLiteral("R"));
        // A row with quantity 0 must not become a line: the expected cart has no A3 gift of this
        // coupon.
        f->workingRow(cup, QStringLiteral("A3"), 0, QStringLiteral("R"));
        QVERIFY(CouponChoiceTransfer::finishGifts(f->rules, *coupon).passed);
        // The plain A1 line is gone and its 2 units stand in the coupon's O line, so the objective
        // is not in the cart twice. The plain A2 purchase and the gift of OTHER are untouched.
        QCOMPARE(cart(), (QStringList{"A2:::4", "A1:O:CUP:2", "A2:R:CUP:1", "A3:R:OTHER:1"}));
        for (const CartLine &line : f->data.cartLines) {
            if (line.linea_cupon == QLatin1String("R") && line.codigo_cupon == cup)
                PELLAMO_COMPARE_AMOUNT(line.Importe, 0);
        }
    }

    void couponPriceIsAFixedPrice()
    {
        const CouponPtr coupon = f->coupon(cup, QStringLiteral("1-2"), 1, QStringLiteral("2"), 10,
                                           {QStringLiteral("OP:A1"), QStringLiteral("OP:A2")});
        // The last argument is the coupon's price: 5 against A1's own 10. A2 has no coupon price
        // and costs 5 anyway, so both unit prices match and precioPersonalizado alone tells the
        // fixed price from the article's own.
        Rows::write(f->context, Rows::RowKey::forArticle(cup, Rows::objectiveKind, QStringLiteral("A1")), 1, 5);
        f->workingRow(cup, QStringLiteral("A2"), 1, QStringLiteral("O"));
        QVERIFY(CouponChoiceTransfer::transfer(f->rules, *coupon, {}).passed);
        QCOMPARE(f->data.cartLines.size(), 2);
        PELLAMO_COMPARE_AMOUNT(f->data.cartLines.at(0).Precio_unitario, 5);
        QVERIFY(f->data.cartLines.at(0).precioPersonalizado);
        PELLAMO_COMPARE_AMOUNT(f->data.cartLines.at(1).Precio_unitario, 5);
        QVERIFY(!f->data.cartLines.at(1).precioPersonalizado);
    }

    void resyncBringsTheChoiceBackToTheCart()
    {
        f->line(QStringLiteral("A1"), 3, QStringLiteral("O"), cup);
        f->line(QStringLiteral("A2"), 2, QStringLiteral("RDP"), cup);
        f->workingRow(cup, QStringLiteral("A1"), 9, QStringLiteral("O"));
        f->workingRow(cup, QStringLiteral("A2"), 2, QStringLiteral("O"));
        f->workingRow(cup, QStringLiteral("A3"), 1, QStringLiteral("R"));
        // A1 drops from 9 to the cart's 3. The A2 row goes although the cart has an A2 line of
        // this coupon, because that line's role is RDP, not O; the A3 row has no line at all.
        Rows::resyncWithCart(f->context, cup);
        QCOMPARE(f->workingRows(), QStringList{"CUP:A1:O:3"});
    }
};

QTEST_MAIN(TestCouponChoiceRows)
#include "tst_coupon_choice_rows.moc"
