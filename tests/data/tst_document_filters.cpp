/*
 * Checks which history documents and receipts pass a filter made of dates, a search text and, for
 * the history, a document type. History filters go through readFilteredHistory() and run on rows
 * that addDocuments() inserts, while receipts are filtered in memory by filterReceipts(). Results
 * are compared as lists of numbers, so their order counts as well. Both filters also report
 * through isActive() whether they filter anything at all.
 */
#include "data/document_filters.h"
#include "data/readers_documents.h"

#include "reader_test_support.h"

#include <QtTest>

using namespace ReaderTestSupport;
using DocumentFilters::HistoryFilter;
using DocumentFilters::ReceiptFilter;

// Qt Test keeps the values of data columns in QVariants, so both filter types have to be known to
// the meta-type system.
Q_DECLARE_METATYPE(HistoryFilter)
Q_DECLARE_METATYPE(ReceiptFilter)

// The history's and the receipts' filters: dates by their day, texts by number, series and
// the article codes of a document's own lines.
class TestDocumentFilters
    : public QObject
    , protected ReaderTestBase
{
    Q_OBJECT

    static Receipt receipt(qint64 number, const QString &series, const QString &date)
    {
        Receipt receipt;
        receipt.num_factura = number;
        receipt.serie = series;
        receipt.fecha = date;
        return receipt;
    }

    // Sets up 120 of type F, 55 of type A and a sale numbered 20240325101500. The first two live
    // in capdocs and lindocs, the sale in capventa and linventa. Days are stored both bare and
    // with a time, and the first insert that fails makes the result false.
    bool addDocuments()
    {
        return f().insert(QStringLiteral("capdocs"),
                          {{"num_pedido", 120}, {"fecha", "20240310"}, {"hora", "20240310 09:00:00"}, {"tipo", "F"}})
            && f().insert(
                QStringLiteral("capdocs"),
                {{"num_pedido", 55}, {"fecha", "20240320 08:00:00"}, {"hora", "20240320 08:00:00"}, {"tipo", "A"}})
            && f().insert(QStringLiteral("lindocs"),
                          {{"num_pedido", 55}, {"tipo", "A"}, {"Lin_pedido", 1}, {"num_producto", "12A"}})
            // A line of another type with the same number belongs to another document.
            && f().insert(QStringLiteral("lindocs"),
                          {{"num_pedido", 120}, {"tipo", "P"}, {"Lin_pedido", 1}, {"num_producto", "MA12"}})
            && f().insert(QStringLiteral("capventa"),
                          {{"num_pedido", 20240325101500LL}, {"fecha", "20240325"}, {"hora", "20240325 10:15:00"}})
            && f().insert(QStringLiteral("linventa"),
                          {{"num_pedido", 20240325101500LL}, {"Lin_pedido", 1}, {"num_producto", "MA12"}});
    }

    static QList<qint64> numbers(const QList<HistoryDocument> &documents)
    {
        QList<qint64> numbers;
        for (const HistoryDocument &document : documents)
            numbers.append(document.num_pedido);
        return numbers;
    }

private Q_SLOTS:
    void init() { QVERIFY(startFixture()); }
    void cleanup() { endFixture(); }

    void historyFilter_data()
    {
        QTest::addColumn<HistoryFilter>("filter");
        QTest::addColumn<QList<qint64>>("expected");
        // Newest first: 25, 20 and 10 March. The sale's number does not fit 32 bits, hence qint64.
        const QList<qint64> all{20240325101500LL, 55, 120};
        QTest::newRow("invoices only") << HistoryFilter{QStringLiteral("F"), {}, {}, {}} << QList<qint64>{120};
        // As plain strings "20240320 08:00:00" sorts after "20240320", and document 55 would be
        // lost; comparing days keeps it.
        QTest::newRow("a to date keeps a day stored with a time")
            << HistoryFilter{QStringLiteral("T"), {}, QStringLiteral("20240320"), {}} << QList<qint64>{55, 120};
        QTest::newRow("a from date equal to the day keeps it")
            << HistoryFilter{QStringLiteral("T"), QStringLiteral("20240320"), {}, {}}
            << QList<qint64>{20240325101500LL, 55};
        // Without its letters A the text is empty, and an empty text is found in every number.
        QTest::newRow("a text of letters A matches every number")
            << HistoryFilter{QStringLiteral("T"), {}, {}, QStringLiteral("aA")} << all;
        // Without the A, 12 is found in 120, while 55 has a line of 12A, matched regardless of
        // case.
        QTest::newRow("12a: numbers with 12 and lines of 12A")
            << HistoryFilter{QStringLiteral("T"), {}, {}, QStringLiteral("12a")} << QList<qint64>{55, 120};
        // The sale has a line of MA12. Document 120 shares its number with such a line, but that
        // line is of type P, so 120 stays out.
        QTest::newRow("ma12: lines of MA12 in the document's own table")
            << HistoryFilter{QStringLiteral("T"), {}, {}, QStringLiteral("ma12")} << QList<qint64>{20240325101500LL};
        QTest::newRow("a quote is a text like any other")
            << HistoryFilter{QStringLiteral("T"), {}, {}, QStringLiteral("1' OR '1'='1")} << QList<qint64>{};
    }
    void historyFilter()
    {
        QFETCH(HistoryFilter, filter);
        QFETCH(QList<qint64>, expected);
        QVERIFY(addDocuments());
        QVERIFY(filter.isActive());
        QCOMPARE(numbers(readFilteredHistory(f().app, data(), filter)), expected);
    }

    void placeholderTextsAreNoSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("active");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("the field's placeholder") << QStringLiteral("text") << false;
        QTest::newRow("the Spanish placeholder") << QStringLiteral("Buscar") << false;
        // The placeholder is matched with its exact case: "Buscar" is no search, "buscar" is one.
        QTest::newRow("a typed text") << QStringLiteral("buscar") << true;
    }
    void placeholderTextsAreNoSearch()
    {
        QFETCH(QString, text);
        QFETCH(bool, active);
        // Type T and empty dates leave the text as the only thing that can make the filter active.
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((HistoryFilter{QStringLiteral("T"), {}, {}, text}.isActive()), active);
        QCOMPARE((ReceiptFilter{{}, {}, text}.isActive()), active);
    }

    void receiptFilter_data()
    {
        QTest::addColumn<ReceiptFilter>("filter");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("letters A only match every receipt")
            << ReceiptFilter{{}, {}, QStringLiteral("a")} << QList<qint64>{7, 71, 8};
        // Without its A the text is F7, which is the series of receipt 7; receipt 71 has series B.
        QTest::newRow("fa7 looks for F7 in series and number")
            << ReceiptFilter{{}, {}, QStringLiteral("fa7")} << QList<qint64>{7};
        QTest::newRow("71 in the number") << ReceiptFilter{{}, {}, QStringLiteral("71")} << QList<qint64>{71};
        QTest::newRow("equal from and to dates keep the day")
            << ReceiptFilter{QStringLiteral("20240305"), QStringLiteral("20240305"), {}} << QList<qint64>{71};
        // Receipt 7 is stored as "20240301 10:00", which a plain string comparison would put after
        // the to date.
        QTest::newRow("a date with a time after its day")
            << ReceiptFilter{QStringLiteral("20240301"), QStringLiteral("20240301"), {}} << QList<qint64>{7};
    }
    void receiptFilter()
    {
        QFETCH(ReceiptFilter, filter);
        QFETCH(QList<qint64>, expected);
        const QList<Receipt> receipts{receipt(7, QStringLiteral("F7"), QStringLiteral("20240301 10:00")),
                                      receipt(71, QStringLiteral("B"), QStringLiteral("20240305")),
                                      receipt(8, QStringLiteral("R"), QStringLiteral("20240310"))};
        QList<qint64> passed;
        // The receipts that pass must keep the order of the input, as in 7, 71, 8.
        for (const Receipt &kept : DocumentFilters::filterReceipts(receipts, filter))
            passed.append(kept.num_factura);
        QCOMPARE(passed, expected);
    }
};

QTEST_MAIN(TestDocumentFilters)
#include "tst_document_filters.moc"
