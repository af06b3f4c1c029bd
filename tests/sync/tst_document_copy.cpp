/*
 * Fills tables with the lines of old documents and lets DocumentCopy::copyIntoCart turn them into
 * the current cart. An order of the app is read from linventa and a document of the back office
 * from lindocs, as the last field of the request says. The tests then compare the cart's lines,
 * its totals and the returned outcome. The articles must be added before the copy, because a line
 * whose article is unknown is left out and counted as missing.
 */
#include "../sales/sales_test_support.h"

#include "sales/line_insertion.h"
#include "sync/document_copy.h"

// Filling the cart from an earlier order of the app or a document of the back office.
class TestDocumentCopy : public QObject
{
    Q_OBJECT

    static void oldLine(SalesTestSupport::SalesFixture &f, const QString &table, const QString &type, int number,
                        const QString &article, double quantity, const QVariant &series = QStringLiteral("C1"))
    {
        // Every line belongs to document number 100, so series, type and table are what tell
        // documents apart. The note carries the article code, which shows that a copied note
        // stayed with its own line. No price is stored.
        QVariantMap row{{QStringLiteral("num_pedido"), 100},
                        {QStringLiteral("serie_pedido"), series},
                        {QStringLiteral("Lin_pedido"), number},
                        {QStringLiteral("num_producto"), article},
                        {QStringLiteral("Cantidad"), quantity},
                        {QStringLiteral("observacions"), QStringLiteral("note ") + article}};
        // The type is written for lindocs rows only; the linventa rows are inserted without that
        // column.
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
        // A3 is in the cart beforehand and is also the article of the line of type F below, so an
        // A3 in the result would betray either mistake.
        LineRequest current;
        current.num_producto = QStringLiteral("A3");
        QVERIFY(insertLine(f.context, current));
        // A known number, so that the end of the test can tell that the copy did not go on under
        // the old order.
        f.app.orderNumber = QStringLiteral("20240101000000");

        const QString table = ownOrder ? QStringLiteral("linventa") : QStringLiteral("lindocs");
        const QString type = ownOrder ? QString() : QStringLiteral("P");
        oldLine(f, table, type, 2, QStringLiteral("A1"), 2);
        oldLine(f, table, type, 1, QStringLiteral("A2"), 3);
        // No article GONE was added, so this is the one line counted as missing.
        oldLine(f, table, type, 3, QStringLiteral("GONE"), 1);
        // Same number and same series, with only the type differing from the P that is asked for.
        if (!ownOrder)
            oldLine(f, table, QStringLiteral("F"), 4, QStringLiteral("A3"), 5);

        // The request holds the number, the series, the type and whether it is an order of the
        // app.
        const DocumentCopy::Outcome outcome = DocumentCopy::copyIntoCart(
            f.context, {QStringLiteral("100"), QStringLiteral("C1"), QStringLiteral("P"), ownOrder});

        QCOMPARE(f.data.cartLines.size(), 2);
        QCOMPARE(f.data.cartLines.at(0).num_producto, QStringLiteral("A2"));
        QCOMPARE(f.data.cartLines.at(0).observacions, QStringLiteral("note A2"));
        // Today's prices apply: 3 of A2 at 4 make 12 and 2 of A1 at 10 make 20, hence a base of
        // 32. The 21 percent tax is not part of it.
        PELLAMO_COMPARE_AMOUNT(f.data.cartLines.at(0).Importe, 12);
        QCOMPARE(f.data.cartLines.at(1).num_producto, QStringLiteral("A1"));
        PELLAMO_COMPARE_AMOUNT(f.data.cartLines.at(1).Importe, 20);
        PELLAMO_COMPARE_AMOUNT(f.data.cartHeader.base, 32);
        QVERIFY(f.app.orderNumber != QStringLiteral("20240101000000")); // a new order
        QCOMPARE(outcome.copied, 2);
        // GONE alone is counted. The line of type F belongs to another document and is not a
        // missing article.
        QCOMPARE(outcome.missingArticles, 1);
        f.verifyCartInStep();
    }

    // An order of the app and a document of the back office may share a number: each copy
    // reads its own table only. A series the back office left NULL is the empty series.
    void onlyTheDocumentsOwnTableIsRead_data()
    {
        QTest::addColumn<bool>("ownOrder");
        QTest::addColumn<QVariant>("storedSeries");
        QTest::newRow("an order of the app") << true << QVariant(QStringLiteral(""));
        // A QVariant that has a type but no value is bound as NULL, unlike the empty text of the
        // row before.
        QTest::newRow("an order of the app with a NULL series") << true << QVariant(QMetaType(QMetaType::QString));
        QTest::newRow("a document of the back office") << false << QVariant(QStringLiteral(""));
        QTest::newRow("a document with a NULL series") << false << QVariant(QMetaType(QMetaType::QString));
    }
    void onlyTheDocumentsOwnTableIsRead()
    {
        QFETCH(bool, ownOrder);
        QFETCH(QVariant, storedSeries);
        SalesTestSupport::SalesFixture f;
        f.addTaxGroup(QStringLiteral("G21"), 21, 0);
        f.addArticle(QStringLiteral("OWN"), 10);
        f.addArticle(QStringLiteral("DOC"), 4);
        // Both tables get a line under the same number and series, and the article shows which of
        // the two was read.
        oldLine(f, QStringLiteral("linventa"), {}, 1, QStringLiteral("OWN"), 2, storedSeries);
        oldLine(f, QStringLiteral("lindocs"), QStringLiteral("A"), 1, QStringLiteral("DOC"), 3, storedSeries);

        // The series asked for is empty and has to find NULL too. In SQL a plain comparison with
        // NULL is never true, so it would miss those rows.
        const DocumentCopy::Outcome outcome =
            DocumentCopy::copyIntoCart(f.context, {QStringLiteral("100"), QString(), QStringLiteral("A"), ownOrder});

        QCOMPARE(outcome.copied, 1);
        QCOMPARE(f.data.cartLines.size(), 1);
        QCOMPARE(f.data.cartLines.at(0).num_producto, ownOrder ? QStringLiteral("OWN") : QStringLiteral("DOC"));
        f.verifyCartInStep();
    }

    void aDocumentWithoutLinesLeavesTheCart()
    {
        SalesTestSupport::SalesFixture f;
        f.addTaxGroup(QStringLiteral("G21"), 21, 0);
        f.addArticle(QStringLiteral("A3"), 1);
        LineRequest current;
        current.num_producto = QStringLiteral("A3");
        QVERIFY(insertLine(f.context, current));

        // No line was inserted for document 100. The cart may be discarded only once the document
        // is known to have lines, otherwise A3 would be lost for nothing.
        const DocumentCopy::Outcome outcome =
            DocumentCopy::copyIntoCart(f.context, {QStringLiteral("100"), QStringLiteral("C1"), {}, true});

        QVERIFY(!outcome.hadLines);
        QCOMPARE(f.data.cartLines.size(), 1);
        QCOMPARE(f.data.cartLines.at(0).num_producto, QStringLiteral("A3"));
        f.verifyCartInStep();
    }

    void aThousandLinesAreCopied()
    {
        SalesTestSupport::SalesFixture f;
        f.addTaxGroup(QStringLiteral("G21"), 21, 0);
        f.addArticle(QStringLiteral("A1"), 2);
        // One transaction for all the inserts; without it each of the thousand would be committed
        // on its own.
        f.exec(QStringLiteral("BEGIN"));
        for (int line = 1; line <= 1000; ++line)
            oldLine(f, QStringLiteral("linventa"), {}, line, QStringLiteral("A1"), 1);
        f.exec(QStringLiteral("COMMIT"));

        const DocumentCopy::Outcome outcome =
            DocumentCopy::copyIntoCart(f.context, {QStringLiteral("100"), QStringLiteral("C1"), {}, true});

        QCOMPARE(outcome.copied, 1000);
        // Lines of the same article stay separate and are not added up: 1000 lines of 1 at a price
        // of 2 give a base of 2000.
        QCOMPARE(f.data.cartLines.size(), 1000);
        PELLAMO_COMPARE_AMOUNT(f.data.cartHeader.base, 2000);
    }

    // A returned line (negative quantity) is not repeated and is no missing article either;
    // the boxes of an order of the app come along.
    void returnsAreSkippedAndBoxesKept()
    {
        SalesTestSupport::SalesFixture f;
        f.addTaxGroup(QStringLiteral("G21"), 21, 0);
        f.addArticle(QStringLiteral("A1"), 10);
        f.addArticle(QStringLiteral("A2"), 4);
        oldLine(f, QStringLiteral("linventa"), {}, 1, QStringLiteral("A1"), -2);
        oldLine(f, QStringLiteral("linventa"), {}, 2, QStringLiteral("A2"), 3);
        // oldLine does not write the boxes, so they are set afterwards.
        f.exec(QStringLiteral("UPDATE linventa SET Cajas = 2 WHERE num_producto = 'A2'"));

        const DocumentCopy::Outcome outcome =
            DocumentCopy::copyIntoCart(f.context, {QStringLiteral("100"), QStringLiteral("C1"), {}, true});

        QCOMPARE(outcome.copied, 1);
        // A1 exists and its line was left out for its quantity of -2, so it must not be reported
        // as missing.
        QCOMPARE(outcome.missingArticles, 0);
        QCOMPARE(f.data.cartLines.size(), 1);
        QCOMPARE(f.data.cartLines.at(0).num_producto, QStringLiteral("A2"));
        PELLAMO_COMPARE_AMOUNT(f.data.cartLines.at(0).Cajas, 2);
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
        // The document has a line, though not one that can be copied. That is enough to discard
        // the cart, unlike a document without lines.
        oldLine(f, QStringLiteral("linventa"), {}, 1, QStringLiteral("GONE"), 1);

        DocumentCopy::copyIntoCart(f.context, {QStringLiteral("100"), QStringLiteral("C1"), {}, true});

        QVERIFY(f.data.cartLines.isEmpty());
        // With nothing copied there is no new order either, and the totals must return to zero
        // instead of keeping the amount of A3.
        QVERIFY(f.app.orderNumber.isEmpty());
        PELLAMO_COMPARE_AMOUNT(f.data.cartHeader.base, 0);
        PELLAMO_COMPARE_AMOUNT(f.data.cartHeader.Importe_total, 0);
        f.verifyCartInStep();
    }
};

QTEST_MAIN(TestDocumentCopy)
#include "tst_document_copy.moc"
