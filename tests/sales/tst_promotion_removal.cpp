// Taking promotions out of the cart: one promotion line's purchased and gift lines by hand, and
// every promotion line that is no longer valid, with the totals following.
#include "sales/line_insertion.h"
#include "sales/order_totals.h"
#include "sales/promotion_removal.h"

#include "sales_test_support.h"

#include <QtTest>

using namespace SalesTestSupport;

// Every test starts from the same five cart lines, built by init(): A1 and A2 under PR1, A3
// without a promotion, then A1 and A2 under OLD. The checks look at the cart in memory and at the
// stored tables, since a removal has to change both.
class TestPromotionRemoval : public QObject
{
    Q_OBJECT

private:
    // Held as an optional so that init() can build a new fixture for each test and cleanup() can
    // destroy it. The helpers dereference it unchecked and may only run between those two.
    std::optional<SalesFixture> f;

    // Puts one line of quantity 2 into the cart through the sales engine. A line with a promotion
    // also gets its row in LINPROMOCIONESTEMP; a plain line such as A3 gets none. QVERIFY returns
    // only from this helper, but a failure during init() keeps QTest from running the test itself.
    void add(const QString &article, const QString &kind, const QString &promotion, qint64 promotionLine)
    {
        LineRequest request;
        request.num_producto = article;
        request.Cantidad = 2;
        request.tipoLineaPromo = kind;
        request.codPromo = promotion;
        request.codLinPromo = promotionLine;
        QVERIFY(insertLine(f->context, request));
        if (!promotion.isEmpty())
            f->insertRow(QStringLiteral("LINPROMOCIONESTEMP"),
                         {{QStringLiteral("codic_article"), article},
                          {QStringLiteral("codigo_promocion"), promotion},
                          {QStringLiteral("codigo_linpromocion"), promotionLine}});
    }

    // Writes the header with its dates as yyyymmdd text and a single line numbered 1. The cart
    // lines must carry the same code and number to belong to it.
    void addPromotion(const QString &code, const QString &from, const QString &to)
    {
        f->insertRow(QStringLiteral("CAPPROMOCIONES"),
                     {{QStringLiteral("CODIGO"), code},
                      {QStringLiteral("FECHA_INICIO"), from},
                      {QStringLiteral("FECHA_FINAL"), to}});
        f->insertRow(QStringLiteral("LINPROMOCIONES"),
                     {{QStringLiteral("CODIGO"), code}, {QStringLiteral("CODIGO_LINEA"), 1}});
    }

    // A table name cannot be a bound value, so it is put into the SQL text; the callers pass
    // literals.
    int rows(const QString &table) { return f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

    // Codes come back in cart order, so comparing them checks the order of the remaining lines as
    // well as which ones remain.
    QStringList articlesInCart() const
    {
        QStringList codes;
        for (const CartLine &line : std::as_const(f->data.cartLines))
            codes.append(line.num_producto);
        return codes;
    }

private Q_SLOTS:
    // Tax group, articles and promotions come before the lines that refer to them. The totals are
    // worked out last, over all five lines, because a later test takes Importe_total as its
    // starting amount.
    void init()
    {
        f.emplace();
        f->addTaxGroup(QStringLiteral("G21"), 21, 0);
        for (const char *code : {"A1", "A2", "A3"})
            f->addArticle(QString::fromLatin1(code), 10);
        // PR1 runs through 2024 and OLD through 2023. The tests expect OLD alone to have expired,
        // so the fixture's date has to lie within 2024.
        addPromotion(QStringLiteral("PR1"), QStringLiteral("20240101"), QStringLiteral("20241231"));
        addPromotion(QStringLiteral("OLD"), QStringLiteral("20230101"), QStringLiteral("20231231"));
        add(QStringLiteral("A1"), QStringLiteral("O"), QStringLiteral("PR1"), 1);
        add(QStringLiteral("A2"), QStringLiteral("R"), QStringLiteral("PR1"), 1);
        add(QStringLiteral("A3"), QString(), QString(), 0);
        // The articles of PR1 are used again here, so a removal that went by article and not by
        // promotion would take these lines too.
        add(QStringLiteral("A1"), QStringLiteral("O"), QStringLiteral("OLD"), 1);
        add(QStringLiteral("A2"), QStringLiteral("R"), QStringLiteral("OLD"), 1);
        recalculateTotals(f->context);
    }
    void cleanup() { f.reset(); }

    void removingOnePromotionTakesItsLinesOnly()
    {
        PromotionRemoval::removePromotion(f->context, QStringLiteral("PR1"), 1);
        QCOMPARE(articlesInCart(), QStringList({"A3", "A1", "A2"}));
        QCOMPARE(rows(QStringLiteral("LINVENTATEMP")), 3);
        // init() wrote four of these rows, two for each promotion; the two of OLD must remain.
        QCOMPARE(rows(QStringLiteral("LINPROMOCIONESTEMP")), 2);
        QCOMPARE(f->scalar(QStringLiteral("SELECT COUNT(*) FROM LINVENTATEMP WHERE codigo_promocion = 'PR1'")).toInt(),
                 0);
        // A second removal of the same promotion finds nothing and changes nothing.
        PromotionRemoval::removePromotion(f->context, QStringLiteral("PR1"), 1);
        QCOMPARE(f->data.cartLines.size(), 3);
        QCOMPARE(rows(QStringLiteral("LINVENTATEMP")), 3);
        QCOMPARE(f->storedLines().size(), f->data.cartLines.size());
    }

    void invalidPromotionsGoAndTheTotalsFollow_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("an expired promotion") << QString() << QStringList({"A1", "A2", "A3"});
        // PR1 is still within its dates, but its LINPROMOCIONES row is deleted. It goes together
        // with the expired OLD, which leaves A3 alone.
        QTest::newRow("a promotion line the data update took away") << QStringLiteral("PR1") << QStringList({"A3"});
    }
    void invalidPromotionsGoAndTheTotalsFollow()
    {
        QFETCH(QString, dropped);
        QFETCH(QStringList, left);
        if (!dropped.isEmpty())
            f->exec(QStringLiteral("DELETE FROM LINPROMOCIONES WHERE CODIGO = ?"), {dropped});
        const double before = f->data.cartHeader.Importe_total;
        const int removed = PromotionRemoval::removeInvalidPromotions(f->context);
        // The result counts promotion lines, not cart lines: the first row returns 1 although two
        // cart lines go with OLD.
        QCOMPARE(removed, dropped.isEmpty() ? 1 : 2);
        QCOMPARE(articlesInCart(), left);
        QCOMPARE(f->storedLines().size(), left.size());
        // The test does not recalculate anything itself, so this fails if the removal leaves the
        // totals as they were.
        QVERIFY(f->data.cartHeader.Importe_total < before);
        // Nothing is left to remove the second time.
        QCOMPARE(PromotionRemoval::removeInvalidPromotions(f->context), 0);
        QCOMPARE(articlesInCart(), left);
    }
};

// Runs with a QCoreApplication and without a GUI.
QTEST_GUILESS_MAIN(TestPromotionRemoval)
#include "tst_promotion_removal.moc"
