/*
 * Runs the readers for document history, receipts, commercial documents, the cart and whole tables
 * against a fixture database, and compares what they load with rows written by the tests. The
 * tests insert rows through f(), call a reader with f().app and data(), and then check the
 * returned list or the fields left in that shared state. Cart tests go through insertLine() and
 * read the resulting order back with lineIds(). init() must succeed before a test body runs, and
 * cleanup() ends the fixture, so rows and settings are set up anew by the tests that need them.
 */
#include "data/readers_documents.h"

#include "reader_test_support.h"

#include <QtTest>

#include <optional>

using namespace ReaderTestSupport;

class TestReadersDocuments
    : public QObject
    , protected ReaderTestBase
{
    Q_OBJECT

private:
    // Creates the row with its id alone, then issues one UPDATE per extra column, so a test names
    // just the columns it cares about. It stops at the first statement that fails and returns
    // false, which may leave a row partly filled; the callers wrap it in QVERIFY for that reason.
    bool insertLine(qint64 idlinea, Row extra = {})
    {
        if (!f().insert(QStringLiteral("LinVentaTemp"), {{"idlinea", idlinea}}))
            return false;
        // A column name cannot be a bound parameter, so it goes into the SQL text, while the value
        // is bound. Binding is what lets a text such as Chef's knife through with its apostrophe.
        for (const auto &[name, value] : extra) {
            if (!f().run(
                    QStringLiteral("UPDATE LinVentaTemp SET %1 = ? WHERE idlinea = ?").arg(QString::fromLatin1(name)),
                    {value, idlinea}))
                return false;
        }
        return true;
    }
    // Ids in the order the reader left the lines, not sorted here, so a comparison also checks the
    // order.
    QList<qint64> lineIds() const
    {
        QList<qint64> ids;
        // The fixture is reached through a pointer, so the list is not const even in this const
        // method; as_const keeps the loop from detaching it.
        for (const CartLine &line : std::as_const(m_fixture->data->cartLines))
            ids.append(line.idlinea);
        return ids;
    }

private Q_SLOTS:
    void init() { QVERIFY(startFixture()); }
    void cleanup() { endFixture(); }

    void historyMergesDocumentsAndLocalOrdersLatestFirst()
    {
        // The earliest of the three distinct records goes in first, so plain insertion order would
        // not pass the checks below.
        QVERIFY(f().insert(QStringLiteral("capdocs"),
                           {{"num_pedido", 7},
                            {"fecha", "20240310"},
                            {"hora", "20240310 09:00:00"},
                            {"tipo", "F"},
                            {"total", 10},
                            {"entrega", "20240311"},
                            {"fechavto", "20240410"},
                            {"Importe_portes", 4.5}}));
        // Equal to the row above in every column, which is what makes the two collapse into one
        // record.
        QVERIFY(f().insert(QStringLiteral("capdocs"),
                           {{"num_pedido", 7},
                            {"fecha", "20240310"},
                            {"hora", "20240310 09:00:00"},
                            {"tipo", "F"},
                            {"total", 10},
                            {"entrega", "20240311"},
                            {"fechavto", "20240410"},
                            {"Importe_portes", 4.5}}));
        // Same day as document 7 but at 18:00 instead of 09:00, and without a shipping amount.
        QVERIFY(f().insert(QStringLiteral("capdocs"),
                           {{"num_pedido", 8}, {"fecha", "20240310"}, {"hora", "20240310 18:00:00"}, {"tipo", "A"}}));
        // A local order has other columns than a document: its fecha_envio comes back as entrega,
        // it gets tipo P and disp 1, and its fechavto stays empty.
        QVERIFY(f().insert(QStringLiteral("capventa"),
                           {{"num_pedido", 20240312101500LL},
                            {"fecha", "20240312"},
                            {"hora", "20240312 10:15:00"},
                            {"fecha_envio", "20240315"},
                            {"importe_portes", 6},
                            {"total", 99.5}}));
        readHistory(f().app, data());
        const QList<HistoryDocument> &history = data().historyDocuments;
        QCOMPARE(history.size(), 3); // the identical documents give one record
        // Latest first: 12 March, then 10 March at 18:00, then 10 March at 09:00.
        QCOMPARE(history.at(0).num_pedido, 20240312101500LL);
        QCOMPARE(history.at(0).tipo, QStringLiteral("P"));
        QCOMPARE(history.at(0).disp, 1);
        QCOMPARE(history.at(0).entrega, QStringLiteral("20240315"));
        QCOMPARE(history.at(0).fechavto, QString());
        QCOMPARE(history.at(0).importe_portes, std::optional<double>(6));
        QCOMPARE(history.at(1).num_pedido, 8); // same day, later time
        // A missing amount stays an empty optional and is not turned into 0, so the two cases can
        // be told apart.
        QVERIFY(!history.at(1).importe_portes.has_value());
        QCOMPARE(history.at(2).num_pedido, 7);
        QCOMPARE(history.at(2).disp, 0);
        QCOMPARE(history.at(2).fechavto, QStringLiteral("20240410"));
        QCOMPARE(history.at(2).importe_portes, std::optional<double>(4.5));
    }

    // Only capdocs loses the column. The local order of 2 January still reads its 3 and comes
    // first, while the document of 1 January has no amount; the reader must not fail as a whole
    // over the absent column.
    void historyOfAnOlderPackageWithoutShippingColumn()
    {
        QVERIFY(f().run(QStringLiteral("ALTER TABLE capdocs DROP COLUMN Importe_portes")));
        QVERIFY(f().insert(QStringLiteral("capdocs"), {{"num_pedido", 1}, {"fecha", "20240101"}}));
        QVERIFY(
            f().insert(QStringLiteral("capventa"), {{"num_pedido", 2}, {"fecha", "20240102"}, {"importe_portes", 3}}));
        readHistory(f().app, data());
        QCOMPARE(data().historyDocuments.size(), 2);
        QCOMPARE(data().historyDocuments.at(0).importe_portes, std::optional<double>(3));
        QVERIFY(!data().historyDocuments.at(1).importe_portes.has_value());
    }

    // The receipt due on 1 January is inserted before the one due on 1 March and must come out
    // after it.
    void receiptsLatestDueDateFirst()
    {
        QVERIFY(f().insert(QStringLiteral("CapCobros"),
                           {{"num_factura", 1}, {"fechavto", "20240101"}, {"Importe_pendiente", 5}}));
        QVERIFY(f().insert(QStringLiteral("CapCobros"),
                           {{"num_factura", 2}, {"fechavto", "20240301"}, {"serie_cobro", "R"}, {"num_cobro", 12}}));
        readReceipts(f().app, data());
        QCOMPARE(data().receipts.size(), 2);
        QCOMPARE(data().receipts.at(0).num_factura, 2);
        QCOMPARE(data().receipts.at(0).num_cobro, 12);
        QCOMPARE(data().receipts.at(1).Importe_pendiente, 5.0);
    }

    // CODIGO 2 is inserted before CODIGO 1 and stays first, so the reader must not sort by code or
    // name. A null RUTA reads as an empty string.
    void commercialDocumentsInTableOrder()
    {
        QVERIFY(f().insert(QStringLiteral("DOCUMENTOSCOMERCIALES"),
                           {{"CODIGO", 2}, {"NOMBRE", "B"}, {"FICHERO", "b.pdf"}, {"RUTA", null()}}));
        QVERIFY(f().insert(QStringLiteral("DOCUMENTOSCOMERCIALES"),
                           {{"CODIGO", 1}, {"NOMBRE", "A"}, {"FICHERO", "a.pdf"}, {"RUTA", "docs"}}));
        const QList<CommercialDocument> documents = readCommercialDocuments(f().app, data());
        QCOMPARE(documents.size(), 2);
        QCOMPARE(documents.at(0).RUTA, QString());
        QCOMPARE(documents.at(1).RUTA, QStringLiteral("docs"));
    }

    void theCartIsRebuiltInItsOrder()
    {
        // Promotion lines first, grouped; then plain lines, then coupon lines; then by line id.
        QVERIFY(insertLine(1, {{"es_promocion", 0}, {"es_cupon", 1}, {"codigo_cupon", "CUP"}, {"linea_cupon", "O"}}));
        QVERIFY(insertLine(2, {{"es_promocion", 0}, {"es_cupon", 0}}));
        QVERIFY(insertLine(
            3,
            {{"es_promocion", 1}, {"codigo_promocion", "P2"}, {"codigo_linpromocion", "1"}, {"linea_promocion", "O"}}));
        QVERIFY(insertLine(
            4,
            {{"es_promocion", 1}, {"codigo_promocion", "P1"}, {"codigo_linpromocion", "1"}, {"linea_promocion", "R"}}));
        QVERIFY(insertLine(
            5,
            {{"es_promocion", 1}, {"codigo_promocion", "P1"}, {"codigo_linpromocion", "1"}, {"linea_promocion", "O"}}));
        // A null es_cupon makes this a plain line as well, but one that sorts ahead of those
        // holding 0.
        QVERIFY(insertLine(6, {{"es_promocion", 0}, {"es_cupon", null()}}));
        QVERIFY(insertLine(9,
                           {{"es_promocion", 0},
                            {"es_cupon", 0},
                            {"num_pedido", 20240315123456LL},
                            {"Descripcion", "Chef's knife"},
                            {"TPC_DtoCom", 4},
                            {"TPC_DtoPP", 2},
                            {"Cantidad", 3.5}}));
        int totals = 0;
        // Counts the calls of the hook: seven lines must give one recalculation for the whole
        // read, not one per line.
        data().hooks.recalculateTotals = [&totals] { ++totals; };
        readCartLines(f().app, data());

        QCOMPARE(lineIds(), (QList<qint64>{5, 4, 3, 6, 2, 9, 1}));
        const CartLine &line = data().cartLines.at(5);
        QCOMPARE(line.Descripcion, QStringLiteral("Chef's knife"));
        QCOMPARE(line.Cantidad, 3.5);
        QCOMPARE(line.num_pedido, 20240315123456LL);
        QCOMPARE(data().cartLines.last().es_cupon, true);
        QCOMPARE(data().cartLines.last().codigo_cupon, QStringLiteral("CUP"));
        // One past the highest id, 9. Counting from the last line in cart order, which has id 1,
        // would give 2 and hand out an id already in use.
        QCOMPARE(f().app.lastLineId, 10);
        QCOMPARE(totals, 1);
        // The last line read gives the discount percents.
        QCOMPARE(data().cartHeader.TPC_descCIAL, 0.0);
        QCOMPARE(data().earlyPaymentDiscountPercent, 0.0);
    }

    void theLastLineGivesThePercentsAndTheOrderNumber()
    {
        QVERIFY(insertLine(1, {{"num_pedido", 20240101000000LL}, {"TPC_DtoCom", 1}, {"TPC_DtoPP", 1}}));
        QVERIFY(insertLine(2, {{"num_pedido", 20240315123456LL}, {"TPC_DtoCom", 4}, {"TPC_DtoPP", 2}}));
        readCartLines(f().app, data());
        QCOMPARE(data().cartHeader.TPC_descCIAL, 4.0);
        QCOMPARE(data().earlyPaymentDiscountPercent, 2.0);
        QCOMPARE(f().app.orderNumber, QStringLiteral("20240315123456"));
        QCOMPARE(f().app.lastLineId, 3);
    }

    // State is filled beforehand to show what an empty read resets and what it leaves. The old
    // line and the order number go, the next id restarts at 1 and the totals are still
    // recalculated once, but the percents 7 and 3 stay because there is no line to take them from.
    void anEmptyCart()
    {
        data().cartHeader.TPC_descCIAL = 7;
        data().earlyPaymentDiscountPercent = 3;
        data().cartLines.append(CartLine());
        f().app.orderNumber = QStringLiteral("123");
        int totals = 0;
        data().hooks.recalculateTotals = [&totals] { ++totals; };
        readCartLines(f().app, data());
        QVERIFY(data().cartLines.isEmpty());
        QCOMPARE(f().app.lastLineId, 1);
        QCOMPARE(f().app.orderNumber, QString());
        QCOMPARE(data().cartHeader.TPC_descCIAL, 7.0);
        QCOMPARE(data().earlyPaymentDiscountPercent, 3.0);
        QCOMPARE(totals, 1);
    }

    void quantitySteps_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QVariant>("otherFlag"); // solomultiplo of another article
        QTest::addColumn<QString>("lineUnit");
        QTest::addColumn<double>("step");
        // With the flag at 0 the step is 1, although the mode is OBLIGATORIO and the article has a
        // cant_defecto of 6.
        QTest::newRow("no article in multiples") << "OBLIGATORIO" << QVariant(0) << "" << 1.0;
        // The article's null unit and the line's empty one count as the same unit, so the step is
        // the article's cant_defecto, 6.
        QTest::newRow("auto, base unit") << "AUTO" << QVariant(1) << "" << 6.0;
        // The line is sold in CAJ, which is not the article's own unit, so the 6 does not apply
        // and the step falls back to 1.
        QTest::newRow("auto, other unit") << "AUTO" << QVariant(1) << "CAJ" << 1.0;
        QTest::newRow("other mode") << "NO" << QVariant(1) << "" << 1.0;
    }
    void quantitySteps()
    {
        QFETCH(QString, mode);
        QFETCH(QVariant, otherFlag);
        QFETCH(QString, lineUnit);
        QFETCH(double, step);
        // The mode has to be set before the cart is read, since the step is worked out during that
        // read.
        f().app.settings.tipoSolomultiplo = mode;
        QVERIFY(
            f().insert(QStringLiteral("articles"),
                       {{"codic_article", "A"}, {"solomultiplo", 1}, {"cant_defecto", 6}, {"unidadmedida", null()}}));
        // There is no WHERE, so the flag changes on every article. Here that is article A alone,
        // whose inserted 1 becomes 0 in the first data row.
        QVERIFY(f().run(QStringLiteral("UPDATE articles SET solomultiplo = ?"), {otherFlag}));
        QVERIFY(insertLine(1, {{"num_producto", "A"}, {"unidadmedida", lineUnit}}));
        readCartLines(f().app, data());
        QCOMPARE(data().cartLines.first().cant_defecto, step);
    }

    void wholeTablesByName()
    {
        QVERIFY(f().insert(QStringLiteral("MARCAS"), {{"codic", "B"}, {"descripcio", "Second"}}));
        QVERIFY(f().insert(QStringLiteral("MARCAS"), {{"codic", "A'"}, {"descripcio", "First"}}));
        // The lower-case name finds MARCAS, and the field is then fetched as CODIC although it was
        // inserted as codic: neither lookup depends on case. The rows keep their insertion order,
        // B first.
        QList<RowRecord> rows = tableRows(f().app, data(), QStringLiteral("marcas"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).text(QStringLiteral("CODIC")), QStringLiteral("B"));
        // The clause brings its own leading space and a placeholder; the value A' is passed apart,
        // so its quote cannot end the SQL string.
        rows = tableRows(f().app, data(), QStringLiteral("MARCAS"), QStringLiteral(" WHERE codic = ?"),
                         {QStringLiteral("A'")});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).text(QStringLiteral("descripcio")), QStringLiteral("First"));
        // A text that is not a plain table name gives an empty list, and the count below shows
        // that the second statement did not run.
        QVERIFY(tableRows(f().app, data(), QStringLiteral("marcas; DROP TABLE marcas")).isEmpty());
        QCOMPARE(f().scalar(QStringLiteral("SELECT COUNT(*) FROM MARCAS")).toInt(), 2);
    }
};

// No window system is needed here, so a core application is enough. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestReadersDocuments)
#include "tst_readers_documents.moc"
