/*
 * Fills a cart with two lines of one article, then calls the one-unit shortcut by position in the
 * article list and checks the outcome. It covers an article that already has lines, one that has
 * none, and a position past the list. The steps build on one another, since each call works on the
 * cart the previous one left.
 */
#include "sales/cart_shortcuts.h"
#include "sales/line_insertion.h"

#include "sales_test_support.h"

#include <QtTest>

class TestCartShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // One more unit goes to the first line of the article; an article not in the cart gets a
    // new line priced like any other.
    void oneMoreUnit()
    {
        SalesTestSupport::SalesFixture f;
        f.addTaxGroup(QStringLiteral("G21"), 21, 0);
        f.addArticle(QStringLiteral("A1"), 10);
        f.addArticle(QStringLiteral("A2"), 4);
        // The shortcut is given a position in this list, so the append order matters: A1 is 0, A2
        // is 1.
        f.data.articles.append(Article{});
        f.data.articles.last().codic_article = QStringLiteral("A1");
        f.data.articles.append(Article{});
        f.data.articles.last().codic_article = QStringLiteral("A2");
        for (const QString &variant : {QStringLiteral("RED"), QStringLiteral("BLUE")}) {
            LineRequest request;
            request.num_producto = QStringLiteral("A1");
            request.Cantidad = 2;
            request.VARIANTE1 = variant;
            QVERIFY(insertLine(f.context, request));
        }

        CartShortcuts::addOneUnit(f.context, 0);
        QCOMPARE(f.data.cartLines.size(), 2);
        PELLAMO_COMPARE_AMOUNT(f.data.cartLines.at(0).Cantidad, 3);
        PELLAMO_COMPARE_AMOUNT(f.data.cartLines.at(0).Importe, 30);
        PELLAMO_COMPARE_AMOUNT(f.data.cartLines.at(1).Cantidad, 2);

        CartShortcuts::addOneUnit(f.context, 1);
        QCOMPARE(f.data.cartLines.size(), 3);
        QCOMPARE(f.data.cartLines.at(2).num_producto, QStringLiteral("A2"));
        PELLAMO_COMPARE_AMOUNT(f.data.cartLines.at(2).Cantidad, 1);
        PELLAMO_COMPARE_AMOUNT(f.data.cartLines.at(2).Importe, 4);
        // The base covers all three lines: 3 x 10 + 2 x 10 + 1 x 4 = 54.
        PELLAMO_COMPARE_AMOUNT(f.data.cartHeader.base, 54);

        CartShortcuts::addOneUnit(f.context, 2); // past the list: nothing
        QCOMPARE(f.data.cartLines.size(), 3);
        f.verifyCartInStep();
    }
};

QTEST_MAIN(TestCartShortcuts)
#include "tst_cart_shortcuts.moc"
