#include "../sales/sales_test_support.h"

#include "engine/platform/directories.h"
#include "sales/line_insertion.h"
#include "sync/document_copy.h"

#include <QDir>
#include <QFile>

// Filling the cart from an earlier order of the app or a document of the back office.
class TestDocumentCopy : public QObject
{
    Q_OBJECT

    static void oldLine(SalesTestSupport::SalesFixture &f, const QString &table, const QString &type, int number,
                        const QString &article, double quantity)
    {
        QVariantMap row{{QStringLiteral("num_pedido"), 100},
                        {QStringLiteral("serie_pedido"), QStringLiteral("C1")},
                        {QStringLiteral("Lin_pedido"), number},
                        {QStringLiteral("num_producto"), article},
                        {QStringLiteral("Cantidad"), quantity},
                        {QStringLiteral("observacions"), QStringLiteral("note ") + article}};
        if (!type.isEmpty())
            row.insert(QStringLiteral("tipo"), type);
        f.insertRow(table, row);
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The old lines come in their line order, priced anew; lines of articles that are gone,
    // of other documents or of another kind stay out; the cart that was there is discarded.
    void theCartBecomesTheDocument_data()
    {
        QTest::addColumn<bool>("ownOrder");
        QTest::newRow("an order the app sent") << true;
        QTest::newRow("a document of the back office") << false;
    }
    void theCartBecomesTheDocument()
    {
        QFETCH(bool, ownOrder);
        SalesTestSupport::SalesFixture f;
        f.addTaxGroup(QStringLiteral("G21"), 21, 0);
        f.addArticle(QStringLiteral("A1"), 10);
        f.addArticle(QStringLiteral("A2"), 4);
        f.addArticle(QStringLiteral("A3"), 1);
        LineRequest current;
        current.num_producto = QStringLiteral("A3");
        QVERIFY(insertLine(f.context, current));
        f.app.orderNumber = QStringLiteral("20240101000000");

        const QString table = ownOrder ? QStringLiteral("linventa") : QStringLiteral("lindocs");
        const QString type = ownOrder ? QString() : QStringLiteral("P");
        oldLine(f, table, type, 2, QStringLiteral("A1"), 2);
        oldLine(f, table, type, 1, QStringLiteral("A2"), 3);
        oldLine(f, table, type, 3, QStringLiteral("GONE"), 1);
        if (!ownOrder)
            oldLine(f, table, QStringLiteral("F"), 4, QStringLiteral("A3"), 5);
        // The thumbnail of A1 is there already.
        const QString thumbs = f.app.directories.path(Directories::Base::Temporary) + QStringLiteral("/Images/");
        QVERIFY(QDir().mkpath(thumbs + QStringLiteral("A1")));
        QFile(thumbs + QStringLiteral("A1/thumb.jpg")).open(QIODevice::WriteOnly);

        QStringList fetched;
        DocumentCopy::copyIntoCart(f.context,
                                   {QStringLiteral("100"), QStringLiteral("C1"), QStringLiteral("P"), ownOrder},
                                   [&](const QString &code) { fetched.append(code); });

        QCOMPARE(f.data.cartLines.size(), 2);
        QCOMPARE(f.data.cartLines.at(0).num_producto, QStringLiteral("A2"));
        QCOMPARE(f.data.cartLines.at(0).observacions, QStringLiteral("note A2"));
        PELLAMO_COMPARE_AMOUNT(f.data.cartLines.at(0).Importe, 12);
        QCOMPARE(f.data.cartLines.at(1).num_producto, QStringLiteral("A1"));
        PELLAMO_COMPARE_AMOUNT(f.data.cartLines.at(1).Importe, 20);
        PELLAMO_COMPARE_AMOUNT(f.data.cartHeader.base, 32);
        QVERIFY(f.app.orderNumber != QStringLiteral("20240101000000")); // a new order
        QCOMPARE(fetched, QStringList{QStringLiteral("A2")});
        f.verifyCartInStep();
    }

    void aDocumentWhoseArticlesAreGoneLeavesAnEmptyCart()
    {
        SalesTestSupport::SalesFixture f;
        f.addTaxGroup(QStringLiteral("G21"), 21, 0);
        f.addArticle(QStringLiteral("A3"), 1);
        LineRequest current;
        current.num_producto = QStringLiteral("A3");
        QVERIFY(insertLine(f.context, current));
        oldLine(f, QStringLiteral("linventa"), {}, 1, QStringLiteral("GONE"), 1);

        DocumentCopy::copyIntoCart(f.context, {QStringLiteral("100"), QStringLiteral("C1"), {}, true});

        QVERIFY(f.data.cartLines.isEmpty());
        QVERIFY(f.app.orderNumber.isEmpty());
        PELLAMO_COMPARE_AMOUNT(f.data.cartHeader.base, 0);
        PELLAMO_COMPARE_AMOUNT(f.data.cartHeader.Importe_total, 0);
        f.verifyCartInStep();
    }
};

QTEST_MAIN(TestDocumentCopy)
#include "tst_document_copy.moc"
