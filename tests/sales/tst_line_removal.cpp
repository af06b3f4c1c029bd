// Taking one line out of the cart keeps the list, the table and the totals in step, and never
// takes a line that belongs to a promotion or a coupon's gifts.
#include "sales/line_insertion.h"
#include "sales/line_removal.h"

#include "sales_test_support.h"

#include <QtTest>

using namespace SalesTestSupport;

namespace {

// Sets just the article and the quantity; the other members of the request keep their defaults.
LineRequest lineOf(const QString &article, double quantity)
{
    LineRequest request;
    request.num_producto = article;
    request.Cantidad = quantity;
    return request;
}

} // namespace

class TestLineRemoval : public QObject
{
    Q_OBJECT

private:
    std::optional<SalesFixture> f;

private Q_SLOTS:
    // The cart starts with A1 at index 0 and A2 at index 1, worth 3 × 2 + 1 × 5 = 11. The articles
    // must exist before their lines are inserted, and a failed insertion here keeps the test
    // itself from running.
    void init()
    {
        f.emplace();
        f->addArticle(QStringLiteral("A1"), 2.0);
        f->addArticle(QStringLiteral("A2"), 5.0);
        QVERIFY(insertLine(f->context, lineOf(QStringLiteral("A1"), 3)));
        QVERIFY(insertLine(f->context, lineOf(QStringLiteral("A2"), 1)));
    }

    // Taking out A1 removes 3 × 2 = 6 from the base of 11, and A2 moves up to index 0.
    void aLineGoesWithItsRowAndTheTotalsFollow()
    {
        PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.base, 11.0);
        QVERIFY(LineRemoval::removeLine(f->context, 0));
        QCOMPARE(f->data.cartLines.size(), 1);
        QCOMPARE(f->data.cartLines.first().num_producto, QStringLiteral("A2"));
        PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.base, 5.0);
        f->verifyCartInStep();
    }

    // The cart has two lines, so 2 is the first index past the end. The first two rows use a valid
    // index and are refused for the line's mark alone.
    void refusedLinesStay_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("promotion");
        QTest::addColumn<QString>("couponLine");
        QTest::newRow("a promotion line") << 0 << true << "";
        QTest::newRow("a coupon gift line") << 0 << false << "R";
        QTest::newRow("before the first") << -1 << false << "";
        QTest::newRow("past the last") << 2 << false << "";
    }
    void refusedLinesStay()
    {
        QFETCH(int, index);
        QFETCH(bool, promotion);
        QFETCH(QString, couponLine);
        // The marks are set in the list and not in the table, so the refusal has to come from the
        // line in memory.
        f->data.cartLines[0].es_promocion = promotion;
        f->data.cartLines[0].linea_cupon = couponLine;
        const qsizetype rows = f->storedLines().size();
        QVERIFY(!LineRemoval::removeLine(f->context, index));
        QCOMPARE(f->data.cartLines.size(), 2);
        QCOMPARE(f->storedLines().size(), rows);
        PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.base, 11.0);
    }
};

QTEST_MAIN(TestLineRemoval)
#include "tst_line_removal.moc"
