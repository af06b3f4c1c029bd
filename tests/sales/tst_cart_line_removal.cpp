// Taking one line out of the cart keeps the list, the table and the totals in step, and never
// takes a line that belongs to a promotion or a coupon's gifts.
#include "sales/cart_line_removal.h"
#include "sales/line_insertion.h"

#include "cart_records.h"
#include "sales_test_support.h"

#include <QtTest>

using namespace SalesTestSupport;

// Both tests start from the two-line cart built by init and look at the list, the stored rows and
// the base, so a removal that reached only one of them would fail.
class TestCartLineRemoval : public QObject
{
    Q_OBJECT

private:
    // Optional so that init can rebuild it in place: emplace destroys the former fixture first,
    // and no cart carries over into the next data row.
    std::optional<SalesFixture> f;

private Q_SLOTS:
    // 3 x 2.0 + 1 x 5.0 gives the base of 11.0 that both tests rely on.
    void init()
    {
        f.emplace();
        f->addArticle(QStringLiteral("A1"), 2.0);
        f->addArticle(QStringLiteral("A2"), 5.0);
        QVERIFY(insertLine(f->context, CartRecords::line(QStringLiteral("A1"), 3)));
        QVERIFY(insertLine(f->context, CartRecords::line(QStringLiteral("A2"), 1)));
    }

    void aLineGoesWithItsRowAndTheTotalsFollow()
    {
        PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.base, 11.0);
        // The A1 line takes its 3 x 2.0 = 6.0 with it, which leaves the 5.0 of A2.
        QVERIFY(CartLineRemoval::removeLine(f->context, f->data.cartLines.first().idlinea));
        QCOMPARE(f->data.cartLines.size(), 1);
        QCOMPARE(f->data.cartLines.first().num_producto, QStringLiteral("A2"));
        PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.base, 5.0);
        f->verifyCartInStep();
    }

    void refusedLinesStay_data()
    {
        QTest::addColumn<bool>("unknownId");
        QTest::addColumn<bool>("promotion");
        QTest::addColumn<QString>("couponLine");
        QTest::newRow("a promotion line") << false << true << "";
        QTest::newRow("a coupon gift line") << false << false << "R";
        QTest::newRow("no line of that id") << true << false << "";
    }
    void refusedLinesStay()
    {
        QFETCH(bool, unknownId);
        QFETCH(bool, promotion);
        QFETCH(QString, couponLine);
        // The marks are set on the record in memory alone and its row is not rewritten, so the
        // refusal has to come from the in-memory line.
        f->data.cartLines[0].es_promocion = promotion;
        f->data.cartLines[0].linea_cupon = couponLine;
        const qsizetype rows = f->storedLines().size();
        const qint64 id = unknownId ? 999 : f->data.cartLines.first().idlinea;
        QVERIFY(!CartLineRemoval::removeLine(f->context, id));
        QCOMPARE(f->data.cartLines.size(), 2);
        QCOMPARE(f->storedLines().size(), rows);
        PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.base, 11.0);
    }
};

QTEST_MAIN(TestCartLineRemoval)
#include "tst_cart_line_removal.moc"
