/*
 * Checks the SQL text that replaces a device's token, a DELETE followed by an INSERT, and which
 * texts count as a token at all. The script is compared byte for byte, so column order, quoting,
 * date format and line ends are all fixed by the expected text. No database is involved.
 */
#include "sync/device_token.h"

#include <QtTest>

class TestDeviceToken : public QObject
{
    Q_OBJECT

private slots:
    // The two statements, each value a literal of its own whatever it holds.
    void script_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QByteArray>("expected");
        // The install date 202501020304 has no seconds and comes out as 20250102 03:04:00; the
        // upgrade date keeps its own seconds.
        QTest::newRow("plain")
            << "tok1"
            << "C1"
            << QByteArray("DELETE FROM CLIENTS_TOKEN WHERE TOKEN='tok1'\r\n"
                          "INSERT INTO CLIENTS_TOKEN "
                          "(CODIC_CLIENT,TOKEN,CODIC_PRODUCTE,FECHA_INSTALL,FECHA_UPGRADE,VERSION_APP) "
                          "VALUES ('C1','tok1','330','20250102 03:04:00','20260316 10:15:07','1.2.21')\r\n");
        // Each quote is doubled, and the line end in the token becomes a single blank. Left as it
        // was, it would break the statement in two, since a line end closes each statement.
        QTest::newRow("a quote and a line end stay inside their literal")
            << "x');DROP TABLE CLIENTS;--\r\n"
            << "O'Brien"
            << QByteArray("DELETE FROM CLIENTS_TOKEN WHERE TOKEN='x'');DROP TABLE CLIENTS;-- '\r\n"
                          "INSERT INTO CLIENTS_TOKEN "
                          "(CODIC_CLIENT,TOKEN,CODIC_PRODUCTE,FECHA_INSTALL,FECHA_UPGRADE,VERSION_APP) "
                          "VALUES ('O''Brien','x'');DROP TABLE CLIENTS;-- ','330','20250102 03:04:00','20260316 "
                          "10:15:07','1.2.21')\r\n");
    }
    void script()
    {
        QFETCH(QString, token);
        QFETCH(QString, customer);
        QFETCH(QByteArray, expected);
        // Only the customer and the token come from the row. Both dates are fixed values, so the
        // expected text does not depend on the clock.
        const DeviceToken::Facts facts{customer,
                                       token,
                                       QStringLiteral("330"),
                                       QStringLiteral("202501020304"),
                                       QStringLiteral("1.2.21"),
                                       QDateTime(QDate(2026, 3, 16), QTime(10, 15, 7))};
        QCOMPARE(DeviceToken::script(facts), expected);
    }

    void noTokenNoScript_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("isToken");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("the text nil") << "nil" << false;
        QTest::newRow("a token") << "abc" << true;
    }
    void noTokenNoScript()
    {
        QFETCH(QString, token);
        QFETCH(bool, isToken);
        // Not being empty is not enough: the text nil is refused as well.
        QCOMPARE(DeviceToken::isToken(token), isToken);
    }
};

QTEST_GUILESS_MAIN(TestDeviceToken)
#include "tst_device_token.moc"
