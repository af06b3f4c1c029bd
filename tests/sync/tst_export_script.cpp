/*
 * Checks the SQL text that ExportScript writes for an order: the header statement, the statement
 * of one cart line, and the whole script as bytes. Header rows carry a function that changes
 * default AppState and DataState objects before the statement is built; line rows carry field
 * values for one CartLine. valuesByColumn then takes the statement apart, so a row can check one
 * column by name while the numbers of columns and values are checked every time. All statements
 * get the same fixed stamp, so the expected dates do not depend on the clock.
 */
#include "sync/export_script.h"

#include <QtTest>

#include <functional>

namespace {

// The statement's values by column, reading quoted texts with their doubled apostrophes.
QMap<QString, QString> valuesByColumn(const QString &statement)
{
    // The first pair of parentheses is taken as the column list, so neither the text before it nor
    // a column name may contain one.
    const qsizetype open = statement.indexOf(QLatin1Char('('));
    const qsizetype close = statement.indexOf(QLatin1Char(')'));
    const QStringList columns = statement.mid(open + 1, close - open - 1).split(QLatin1Char(','));
    // "VALUES (" has eight characters, so + 8 lands on the first value, and chopped(1) drops the
    // closing parenthesis. The statement is expected to end right there; anything after it would
    // end up in the last value.
    const QString values = statement.mid(statement.indexOf(QLatin1String("VALUES (")) + 8).chopped(1);
    QStringList parts;
    QString current;
    bool quoted = false;
    for (const QChar c : values) {
        // A doubled apostrophe flips the flag twice and so leaves it as it was: in 'L''Arc' the
        // text counts as quoted again after the pair. The apostrophes stay in the value, which is
        // why the expected texts include them.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        // Only a comma outside quotes ends a value: 1,'a,b',2 gives three parts, not four.
        if (c == QLatin1Char(',') && !quoted) {
            parts.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    // No comma follows the last value, so it is added after the loop.
    parts.append(current);
    QMap<QString, QString> byColumn;
    // Stops at the shorter list, so unequal lengths cannot read past an end. The two counts stored
    // below make such a mismatch visible, under names starting with # to keep them apart from the
    // columns.
    for (qsizetype i = 0; i < columns.size() && i < parts.size(); ++i)
        byColumn.insert(columns.at(i), parts.at(i));
    byColumn.insert(QStringLiteral("#values"), QString::number(parts.size()));
    byColumn.insert(QStringLiteral("#columns"), QString::number(columns.size()));
    return byColumn;
}

using Change = std::function<void(AppState &, DataState &)>;

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace that holds
// Change. It lets the type serve as a test data column.
Q_DECLARE_METATYPE(Change)

// The value forms of the export statements: what the back office reads in each column.
class TestExportScript : public QObject
{
    Q_OBJECT

    static const ExportScript::OrderStamp &stamp()
    {
        // The delivery day differs from the order day, so a column that takes the wrong date is
        // noticed: fecha_envio and the lines' Fecha_pedido expect 20240202, while hora expects the
        // time text of 20240131.
        static const ExportScript::OrderStamp value{QStringLiteral("20240131"), QStringLiteral("20240131 09:45:00"),
                                                    QStringLiteral("20240202")};
        return value;
    }

private slots:
    void headerValues_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");

        // Each lambda has a type of its own, and test data must match the column's declared type
        // exactly, so every one is wrapped in Change.
        QTest::newRow("paid order") << Change([](AppState &, DataState &d) { d.cartHeader.facturat = true; })
                                    << "facturat"
                                    << "1";
        QTest::newRow("unpaid order") << Change([](AppState &, DataState &) {}) << "facturat"
                                      << "0";
        QTest::newRow("chosen delivery address")
            << Change([](AppState &, DataState &d) { d.cartHeader.codigo_entrega = 12; }) << "codigo_entrega"
            << "12";
        QTest::newRow("no delivery address") << Change([](AppState &, DataState &) {}) << "codigo_entrega"
                                             << "0";
        // CR LF counts as one break and gives one space, not two; the lone LF and the lone CR give
        // one each.
        QTest::newRow("line breaks of every kind in observations")
            << Change([](AppState &, DataState &d) { d.cartHeader.observacions = QStringLiteral("a\r\nb\nc\rd"); })
            << "observacions"
            << "'a b c d'";
        QTest::newRow("line break in the address")
            << Change([](AppState &, DataState &d) { d.cartHeader.dom_entrega = QStringLiteral("Main St\n2nd floor"); })
            << "dom_entrega"
            << "'Main St 2nd floor'";
        // SQL writes an apostrophe inside a quoted text as two. A single one would end the text
        // after the L.
        QTest::newRow("apostrophe in the customer's name")
            << Change([](AppState &, DataState &d) { d.customer.nom_comercial = QStringLiteral("L'Arc"); })
            << "nom_comercial"
            << "'L''Arc'";
        // Amounts kept as text always show two decimals and carry no quotes: 3 becomes 3.00.
        // TPC_descPP further down is written as a plain number instead, so 2.5 stays 2.5.
        QTest::newRow("whole total as its kept text")
            << Change([](AppState &, DataState &d) { d.cartHeader.total = 3; }) << "total"
            << "3.00";
        QTest::newRow("tax total as its kept text")
            << Change([](AppState &, DataState &d) { d.cartHeader.total_iva = 1.8; }) << "total_iva"
            << "1.80";
        QTest::newRow("empty discount total as its kept text")
            << Change([](AppState &, DataState &) {}) << "total_descCIAL"
            << "0.00";
        QTest::newRow("order total as its kept text")
            << Change([](AppState &, DataState &d) { d.cartHeader.Importe_total = 10; }) << "Importe_total"
            << "10.00";
        // As doubles, 0.1 + 0.2 gives 0.30000000000000004, which rounds to 0.3 at 14 significant
        // digits. With shipping charges applied, the same column that showed 10.00 in the row
        // above gets no fixed decimals.
        QTest::newRow("order total with shipping, a computed number of 14 significant digits")
            << Change([](AppState &, DataState &d) {
                   d.shippingCharges.aplica = true;
                   d.cartHeader.Importe_total = 0.1 + 0.2;
               })
            << "Importe_total"
            << "0.3";
        QTest::newRow("early-payment percent as a number")
            << Change([](AppState &, DataState &d) { d.cartHeader.TPC_descPP = 2.5; }) << "TPC_descPP"
            << "2.5";
        QTest::newRow("delivery date") << Change([](AppState &, DataState &) {}) << "fecha_envio"
                                       << "'20240202'";
        QTest::newRow("order time") << Change([](AppState &, DataState &) {}) << "hora"
                                    << "'20240131 09:45:00'";
        QTest::newRow("signed-in user") << Change([](AppState &a, DataState &) { a.user = QStringLiteral("C001"); })
                                        << "codic_client"
                                        << "'C001'";
        QTest::newRow("device number") << Change([](AppState &a, DataState &) { a.settings.numDispositivo = 7; })
                                       << "num_dispositivo"
                                       << "7";
        QTest::newRow("series") << Change([](AppState &, DataState &) {}) << "Serie"
                                << "'PLAM'";
    }
    void headerValues()
    {
        QFETCH(Change, change);
        QFETCH(QString, column);
        QFETCH(QString, value);
        AppState app;
        DataState data;
        change(app, data);
        const QString statement = ExportScript::headerStatement(app, data, stamp());
        // The two spaces before VALUES are part of the expected text. valuesByColumn searches only
        // for "VALUES (" and would not notice if they changed.
        QVERIFY(statement.contains(QLatin1String(")  VALUES (")));
        const auto values = valuesByColumn(statement);
        // The counts come before the single column because one value too many or too few would
        // pair later values with the wrong columns, and the last check could then mislead.
        QCOMPARE(values.value(QStringLiteral("#columns")), QStringLiteral("51"));
        QCOMPARE(values.value(QStringLiteral("#values")), QStringLiteral("51"));
        QCOMPARE(values.value(column), value);
    }

    void lineValues_data()
    {
        QTest::addColumn<QString>("linea_promocion");
        QTest::addColumn<bool>("es_cupon");
        QTest::addColumn<double>("couponPercent");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");

        // R gives 1 and O gives 0, so the column does not simply say whether linea_promocion is
        // filled.
        QTest::newRow("gift line of a promotion") << "R" << false << 0.0 << "es_promocion"
                                                  << "1";
        QTest::newRow("product line of a promotion") << "O" << false << 0.0 << "es_promocion"
                                                     << "0";
        // The coupon columns are quoted texts, '1' and '12.5', whereas es_promocion above is a
        // bare number. The quotes are part of what is compared.
        QTest::newRow("coupon line") << "" << true << 0.0 << "es_cupon"
                                     << "'1'";
        QTest::newRow("plain line") << "" << false << 0.0 << "es_cupon"
                                    << "'0'";
        QTest::newRow("coupon percent quoted") << "" << true << 12.5 << "TPC_DtoCupon"
                                               << "'12.5'";
        QTest::newRow("lines carry the delivery date") << "" << false << 0.0 << "Fecha_pedido"
                                                       << "'20240202'";
        QTest::newRow("line number") << "" << false << 0.0 << "Lin_pedido"
                                     << "5";
        QTest::newRow("unit price as its kept text") << "" << false << 0.0 << "Precio_unitario"
                                                     << "1.80";
        QTest::newRow("base unit price as its kept text") << "" << false << 0.0 << "precioud"
                                                          << "10.00";
        // The three amounts set in the test come out in two forms: Precio_unitario 1.8 as 1.80 and
        // precioud 10 as 10.00, but Importe 18 as 18.
        QTest::newRow("amount as a computed number") << "" << false << 0.0 << "Importe"
                                                     << "18";
    }
    void lineValues()
    {
        QFETCH(QString, linea_promocion);
        QFETCH(bool, es_cupon);
        QFETCH(double, couponPercent);
        QFETCH(QString, column);
        QFETCH(QString, value);
        AppState app;
        DataState data;
        CartLine line;
        line.num_producto = QStringLiteral("A1");
        line.linea_promocion = linea_promocion;
        line.es_cupon = es_cupon;
        line.TPC_DtoCupon = couponPercent;
        line.Precio_unitario = 1.8;
        line.precioud = 10;
        line.Importe = 18;
        // The 5 is the line number that the row "line number" expects in Lin_pedido. The cart line
        // is handed over by address, so it has to stay alive during the call.
        const QString statement = ExportScript::lineStatement(app, data, stamp(), {&line, 5, 2, 0});
        const auto values = valuesByColumn(statement);
        QCOMPARE(values.value(QStringLiteral("#columns")), QStringLiteral("65"));
        QCOMPARE(values.value(QStringLiteral("#values")), QStringLiteral("65"));
        QCOMPARE(values.value(column), value);
    }

    void everyStatementEndsItsLine()
    {
        AppState app;
        DataState data;
        data.cartHeader.observacions = QStringLiteral("one\ntwo");
        CartLine line;
        line.observacions = QStringLiteral("x\r\ny");
        // One header and two lines make three statements. The header and the cart line both have
        // breaks in observacions, which must not reach the output.
        const QByteArray text = ExportScript::scriptText(app, data, stamp(), {{&line, 1, 1, 0}, {&line, 2, 1, 1}});
        // Three LF in all and three CR LF mean that each LF belongs to a statement's end and none
        // stands alone.
        QCOMPARE(text.count('\n'), 3);
        QCOMPARE(text.count("\r\n"), 3);
        QVERIFY(text.endsWith("\r\n"));
        // These three bytes are the UTF-8 byte order mark; the script has to begin with the first
        // statement itself.
        QVERIFY(!text.startsWith("\xef\xbb\xbf"));
    }
};

QTEST_MAIN(TestExportScript)
#include "tst_export_script.moc"
