// Writing a variant's quantity into the cart: insert, update with new prices, delete with the
// totals at once; other lines of the same variant and the line's own texts stay as they are.
#include "sales/line_insertion.h"
#include "sales/variant_lines.h"

#include "sales_test_support.h"

#include <QtTest>

using namespace SalesTestSupport;
using VariantLines::VariantLineRequest;

namespace {

// The request that all tests share: variant M of article A1, with no second variant. Its
// description holds both kinds of quotation mark, which must come through the write unchanged.
VariantLineRequest sizeM()
{
    return {QStringLiteral("A1"), QStringLiteral("M"), QString(), QStringLiteral("Talla \"M\" d'or"), QString(),
            QStringLiteral("UD")};
}

} // namespace

// The value returned by writeVariantQuantity() is checked throughout: it is the index of the line
// written, or empty when no line is left to point at.
class TestVariantLines : public QObject
{
    Q_OBJECT

private:
    std::optional<SalesFixture> f;

private Q_SLOTS:
    void init()
    {
        f.emplace();
        // At a price of 2.00 the amounts are easy to follow: a quantity of 12 comes to 24.00.
        f->addArticle(QStringLiteral("A1"), 2.0);
    }

    void insertUpdateDelete()
    {
        // A quantity of 0 for a variant that is not in the cart must not create a line.
        QVERIFY(!VariantLines::writeVariantQuantity(f->context, sizeM(), 0));
        QVERIFY(f->data.cartLines.isEmpty());

        QCOMPARE(VariantLines::writeVariantQuantity(f->context, sizeM(), 6), std::optional<qsizetype>(0));
        QCOMPARE(f->data.cartLines.size(), 1);
        // This reference points into the cart's list and is only read before the next write; after
        // that the line is fetched again with first().
        const CartLine &line = f->data.cartLines.first();
        QCOMPARE(line.VARIANTE1, QStringLiteral("M"));
        QCOMPARE(line.dVARIANTE1, QStringLiteral("Talla \"M\" d'or"));
        QCOMPARE(line.Cantidad, 6.0);
        f->verifyCartInStep();

        // The remark is set by hand on the line in memory, with quotation marks and a line break.
        // An update that rebuilt the line from the request would lose it.
        f->data.cartLines[0].observacions = QStringLiteral("O'Neil \"x\"\r\nB");
        // The quantity replaces the earlier 6: 12 x 2.00 = 24.00. Added to it, the result would be
        // 18 and 36.00.
        QCOMPARE(VariantLines::writeVariantQuantity(f->context, sizeM(), 12), std::optional<qsizetype>(0));
        PELLAMO_COMPARE_AMOUNT(f->data.cartLines.first().Importe, 24.0);
        QCOMPARE(f->data.cartLines.first().observacions, QStringLiteral("O'Neil \"x\"\r\nB"));
        f->verifyCartInStep();

        QVERIFY(!VariantLines::writeVariantQuantity(f->context, sizeM(), 0));
        QVERIFY(f->data.cartLines.isEmpty());
        // No recalculation is called here, so the delete itself has to bring the totals back to 0.
        PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.base, 0.0);
        QVERIFY(f->storedLines().isEmpty());
    }

    void promotionAndGiftLinesOfTheVariantAreLeftAlone_data()
    {
        QTest::addColumn<bool>("promotion");
        QTest::addColumn<QString>("couponLine");
        QTest::newRow("a promotion line") << true << "";
        QTest::newRow("a coupon gift line") << false << "R";
    }
    void promotionAndGiftLinesOfTheVariantAreLeftAlone()
    {
        QFETCH(bool, promotion);
        QFETCH(QString, couponLine);
        LineRequest other;
        other.num_producto = QStringLiteral("A1");
        other.Cantidad = 3;
        other.VARIANTE1 = QStringLiteral("M");
        QVERIFY(insertLine(f->context, other));
        // Both marks are set on the line in memory after a normal insertion. The lookup below
        // works on the same cart data and must now pass over the line.
        f->data.cartLines[0].es_promocion = promotion;
        f->data.cartLines[0].linea_cupon = couponLine;
        QVERIFY(!VariantLines::variantLineIndex(f->data, QStringLiteral("A1"), QStringLiteral("M"), QString()));
        // The marked line stays at index 0 and the request gets a line of its own at index 1. The
        // write of 0 that follows removes only that one.
        QCOMPARE(VariantLines::writeVariantQuantity(f->context, sizeM(), 6), std::optional<qsizetype>(1));
        QVERIFY(!VariantLines::writeVariantQuantity(f->context, sizeM(), 0));
        QCOMPARE(f->data.cartLines.size(), 1);
        QCOMPARE(f->data.cartLines.first().Cantidad, 3.0);
    }

    void aRefusedInsertPointsAtNoLine()
    {
        LineRequest other;
        other.num_producto = QStringLiteral("A1");
        other.Cantidad = 3;
        // With a line already in the cart, an empty result is clearly different from index 0,
        // which would point at this unrelated line.
        QVERIFY(insertLine(f->context, other));
        VariantLineRequest unknown = sizeM();
        unknown.article = QStringLiteral("GONE");
        QVERIFY(!VariantLines::writeVariantQuantity(f->context, unknown, 6));
        QCOMPARE(f->data.cartLines.size(), 1);
    }
};

QTEST_MAIN(TestVariantLines)
#include "tst_variant_lines.moc"
