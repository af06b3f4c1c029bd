/*
 * Checks the steps around a card payment for a receipt: the amount as a string of cents, the
 * payment reference, and the two-statement SQL script that settles the receipt and records the
 * movement. The script tests start from the same sample receipt and compare exact text, so a
 * change in column order, number format or line ends fails them.
 */
#include "sync/receipt_payment.h"

#include "sales/order_payment.h"

#include <QtTest>

// What is charged for a receipt and what tells the back office it is paid.
class TestReceiptPayment : public QObject
{
    Q_OBJECT

    static Receipt receipt()
    {
        Receipt receipt;
        receipt.num_factura = 4512;
        receipt.serie = QStringLiteral("FV");
        receipt.efecto = 2;
        receipt.total = 120.5;
        // Differs from total, so the script test can tell which is booked: IMPORTE must be 7.5,
        // not 120.5.
        receipt.Importe_pendiente = 7.5;
        receipt.forma_pago = QStringLiteral("TARJ");
        receipt.serie_cobro = QStringLiteral("C");
        receipt.num_cobro = 88;
        return receipt;
    }

private slots:
    void amountInCents_data()
    {
        QTest::addColumn<double>("pending");
        QTest::addColumn<QString>("cents"); // empty: nothing is charged
        QTest::newRow("7.5 is 750") << 7.5 << "750";
        QTest::newRow("7 is 700") << 7.0 << "700";
        // 19.99 has no exact binary form and times 100 can land just below 1999, where a plain
        // cast to an integer would lose a cent.
        QTest::newRow("19.99 rounds, it is not cut to 1998") << 19.99 << "1999";
        QTest::newRow("a thousand and more") << 1234.56 << "123456";
        // The text has at least three digits, one for the euros and two for the cents, so 5 cents
        // become 005.
        QTest::newRow("five cents keep their leading zeros") << 0.05 << "005";
        QTest::newRow("half a euro keeps its leading zero") << 0.5 << "050";
        QTest::newRow("nothing due is never charged") << 0.0 << "";
        // 0.004 is 0.4 cents, which rounds to 0 and so counts as nothing to charge.
        QTest::newRow("less than half a cent") << 0.004 << "";
        QTest::newRow("a negative amount is never charged") << -12.0 << "";
    }
    void amountInCents()
    {
        QFETCH(double, pending);
        QFETCH(QString, cents);
        QCOMPARE(OrderPayment::amountInCents(pending),
                 cents.isEmpty() ? std::nullopt : std::optional<QString>(cents));
    }

    void theReferenceNamesReceiptTimeAndUser()
    {
        // The time is written as HHmmss with leading zeros, so 9:05:03 gives 090503.
        QCOMPARE(ReceiptPayment::paymentReference(receipt(), QStringLiteral("U7"), QTime(9, 5, 3)),
                 QStringLiteral("FV_4512_090503_U7"));
    }

    void theScriptSettlesTheReceiptAndRecordsTheMovement()
    {
        // The date passed in appears three times as yyyyMMdd: in the WHERE of the update, and as
        // FECHA and FECHA_COBRO of the movement.
        const QByteArray expected =
            "UPDATE CapCobros SET liquidada=1,Importe_pendiente=0 WHERE num_factura=4512 AND serie='FV' AND efecto=2 "
            "AND fecha_cobro='20240315'\r\n"
            "INSERT INTO MOVCOBROS (SERIE,NUM_FACTURA,EFECTO,SERIE_COBRO,NUM_COBRO,EFECTO_MOVIMIENTO,IMPORTE,FECHA,"
            "CODIC_CLIENT,TIPODOCUMENTO,FORMA_PAGO,FECHA_COBRO) VALUES ('FV',4512,2,'C',88,1,7.5,'20240315','C001',"
            "'F','TARJ','20240315')\r\n";
        QCOMPARE(ReceiptPayment::script(receipt(), QStringLiteral("C001"), QDate(2024, 3, 15)), expected);
    }

    // Values the back office sent or the customer code: none may end its literal or split
    // the statement line.
    void hostileTextsStayInsideTheirLiterals_data()
    {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("inScript");
        QTest::newRow("a quote") << QStringLiteral("F'; DROP TABLE x; --") << QStringLiteral("'F''; DROP TABLE x; --'");
        // A CR LF pair becomes one space, as does a lone CR or LF.
        QTest::newRow("line ends") << QStringLiteral("F\r\nDELETE\rX\nY") << QStringLiteral("'F DELETE X Y'");
        QTest::newRow("a NUL") << QStringLiteral("F") + QChar(0) + QStringLiteral("V") << QStringLiteral("'FV'");
        // Each of the 5000 quotes is doubled and none is cut off; the two outer ones delimit the
        // literal.
        QTest::newRow("very long") << QString(5000, QLatin1Char('\''))
                                   << QLatin1Char('\'') + QString(10000, '\'') + '\'';
    }
    void hostileTextsStayInsideTheirLiterals()
    {
        QFETCH(QString, series);
        QFETCH(QString, inScript);
        Receipt paid = receipt();
        paid.serie = series;
        paid.forma_pago = series;
        const QString script = QString::fromUtf8(ReceiptPayment::script(paid, series, QDate(2024, 3, 15)));
        const QStringList lines = script.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3); // two statements and the empty text after the last line end
        // Matching the text on both sides of the literal shows that it closes where it should.
        QVERIFY(lines.at(0).contains(QStringLiteral(" AND serie=") + inScript + QStringLiteral(" AND efecto=2")));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("INSERT INTO MOVCOBROS (")));
        QVERIFY(lines.at(1).contains(QStringLiteral("VALUES (") + inScript + QStringLiteral(",4512,")));
        QCOMPARE(lines.at(1).count(inScript), 3); // series, customer and payment method
        QVERIFY(!script.contains(QChar(0)));
    }
};

QTEST_MAIN(TestReceiptPayment)
#include "tst_receipt_payment.moc"
