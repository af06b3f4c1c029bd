// The trash button's emptying: the three cart tables, the lines, the applied coupon and the
// totals, all at once.
#include "sales/cart_emptying.h"
#include "sales/line_insertion.h"
#include "sales/order_totals.h"

#include "sales_test_support.h"

#include <QtTest>

using namespace SalesTestSupport;

// One scenario fills the places where a cart keeps state, in memory and in the database, then
// requires a single call to clear them together.
class TestCartEmptying : public QObject
{
    Q_OBJECT

private:
    // The table name is spliced into the text because SQL cannot bind an identifier as a
    // parameter; the callers pass literals only.
    int rows(SalesFixture &f, const char *table)
    {
        return f.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }

private Q_SLOTS:
    void everythingOfTheCartGoes()
    {
        SalesFixture f;
        f.addTaxGroup(QStringLiteral("G21"), 21, 0);
        f.addArticle(QStringLiteral("A1"), 10);
        for (int i = 0; i < 3; ++i) {
            LineRequest request;
            request.num_producto = QStringLiteral("A1");
            request.Cantidad = 1 + i;
            QVERIFY(insertLine(f.context, request));
        }
        // These two rows are written straight to their tables, so no promotion or coupon logic has
        // to run for emptyCart to find something there.
        f.insertRow(QStringLiteral("LINPROMOCIONESTEMP"), {{QStringLiteral("codic_article"), QStringLiteral("A1")}});
        f.insertRow(QStringLiteral("LINCUPONESTEMP"), {{QStringLiteral("codigo_cupon"), QStringLiteral("CUP")}});
        auto coupon = std::make_shared<Coupon>();
        coupon->Codigo = QStringLiteral("CUP");
        f.data.appliedCoupon = coupon;
        recalculateTotals(f.context);
        // A total above zero is required first, so that the zeros compared below are the work of
        // emptyCart and not the starting state.
        QVERIFY(f.data.cartHeader.Importe_total > 0);

        CartEmptying::emptyCart(f.context);

        for (const char *table : {"LINVENTATEMP", "LINPROMOCIONESTEMP", "LINCUPONESTEMP"})
            QCOMPARE(rows(f, table), 0);
        QVERIFY(f.data.cartLines.isEmpty());
        QVERIFY(!f.data.appliedCoupon);
        PELLAMO_COMPARE_AMOUNT(f.data.cartHeader.Importe_total, 0);
        PELLAMO_COMPARE_AMOUNT(f.data.cartHeader.total, 0);
    }
};

QTEST_GUILESS_MAIN(TestCartEmptying)
#include "tst_cart_emptying.moc"
