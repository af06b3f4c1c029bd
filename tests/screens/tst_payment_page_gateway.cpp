/*
 * Checks how the payment gateway turns an amount into digits, recognises a test merchant, builds
 * the address of the payment page and reads the outcome from an address that page loads. The
 * gateway is called through static methods that return optionals, so a refusal shows as an empty
 * optional. Nothing is opened or sent. Slots with a `_data` partner run once for each row that
 * partner adds.
 */
#include "data/records_customer.h"
#include "modules/scene_params/payment_page_params.h"
#include "screens/cart/payment_page_gateway.h"

#include <QUrlQuery>
#include <QtTest>

// The gateway's address for one payment and the results read from the addresses its pages load.
class TestPaymentPageGateway : public QObject
{
    Q_OBJECT

    static PaymentSettings settings()
    {
        // The key holds `&` and `=` on purpose: put into a query unencoded, `k&y=1` would be read
        // as the value `k` followed by a new key `y`.
        PaymentSettings tpv;
        tpv.activo = true;
        tpv.url = QStringLiteral("https://pay.example/install");
        tpv.comercio = QStringLiteral("M1");
        tpv.terminal = QStringLiteral("1");
        tpv.clave = QStringLiteral("k&y=1");
        return tpv;
    }

private slots:
    void amountDigits_data()
    {
        // Separators are dropped, not interpreted, so "9.50" and "950" both give 950, and
        // "1.234,56" gives 123456. The sign, letters and blanks are refused rather than dropped;
        // otherwise "-9.50" would become a charge of 950.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("digits"); // "" when refused
        QTest::newRow("digits kept") << "950"
                                     << "950";
        QTest::newRow("decimal point removed") << "9.50"
                                               << "950";
        QTest::newRow("comma and thousands removed") << "1.234,56"
                                                     << "123456";
        QTest::newRow("quarter") << "7.25"
                                 << "725";
        QTest::newRow("empty refused") << ""
                                       << "";
        QTest::newRow("zero refused") << "0.00"
                                      << "";
        QTest::newRow("negative refused, not turned into a charge") << "-9.50"
                                                                    << "";
        QTest::newRow("letters refused") << "9.50EUR"
                                         << "";
        QTest::newRow("blank inside refused") << "9 50"
                                              << "";
    }
    void amountDigits()
    {
        QFETCH(QString, amount);
        QFETCH(QString, digits);
        // An empty optional becomes a null QString, which compares equal to the "" of the rows.
        QCOMPARE(PaymentPageGateway::amountDigits(amount).value_or(QString()), digits);
    }

    void testMerchant_data()
    {
        // Either value is enough alone: the first row leaves the key empty, the second the code.
        // Two empty values must not count as a match.
        QTest::addColumn<QString>("fuc");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("test");
        QTest::newRow("test merchant code") << "472615304"
                                            << "" << true;
        QTest::newRow("test key") << ""
                                  << "Pz4kWn8cRt2vLq9bXy6mHd3sJf7gNa5e" << true;
        QTest::newRow("other merchant") << "999008881"
                                        << "another key" << false;
        QTest::newRow("nothing set") << ""
                                     << "" << false;
    }
    void testMerchant()
    {
        QFETCH(QString, fuc);
        QFETCH(QString, key);
        QFETCH(bool, test);
        QCOMPARE(PaymentPageGateway::isTestMerchant(fuc, key), test);
    }

    // The query's keys in their order, each value percent-encoded so that none can add a key.
    void paymentUrlCarriesThePayment()
    {
        const PaymentPageParams params{QStringLiteral("P&7_101500_C1"), QStringLiteral("9.50"),
                                       QStringLiteral("pedido")};
        // The optional is checked before it is read, as a refused payment has no address.
        const std::optional<QUrl> url = PaymentPageGateway::paymentUrl(settings(), params, false);
        QVERIFY(url);
        // The page name is joined to a base address that has no slash at its end.
        QCOMPARE(url->toString(QUrl::RemoveQuery), QStringLiteral("https://pay.example/install/pagoTPV.php"));
        const QUrlQuery query(*url);
        QStringList keys;
        // The whole list is compared, so a missing, extra or moved key fails. An unencoded `&` in
        // the document would add an item named `7_101500_C1`.
        for (const auto &item : query.queryItems())
            keys << item.first;
        QCOMPARE(keys, (QStringList{"IDP", "amount", "f", "c", "u", "t"}));
        // Full decoding turns `%26` and `%3D` back into `&` and `=`, so the value can be compared
        // with the raw text.
        QCOMPARE(query.queryItemValue("IDP", QUrl::FullyDecoded), params.document);
        QCOMPARE(query.queryItemValue("amount"), QStringLiteral("950"));
        QCOMPARE(query.queryItemValue("c", QUrl::FullyDecoded), QStringLiteral("k&y=1"));
        QCOMPARE(query.queryItemValue("u", QUrl::FullyDecoded), settings().url);
        QCOMPARE(query.queryItemValue("t"), QStringLiteral("1"));
    }

    void testMerchantMarksTheEnd()
    {
        const PaymentPageParams params{QStringLiteral("R"), QStringLiteral("100"), QStringLiteral("cobro")};
        // The optional is read without a check because the amount 100 and the shared settings give
        // an address. The last argument, true, is what adds `db=1`, after every other key.
        const QString address = PaymentPageGateway::paymentUrl(settings(), params, true)->toString(QUrl::FullyEncoded);
        QVERIFY2(address.endsWith(QLatin1String("&t=1&db=1")), qPrintable(address));
    }

    void paymentUrlRefusals_data()
    {
        // Each row has one bad value: the zero amount goes with a good address, the bad addresses
        // with a good amount, so the refusal can have one cause only.
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("amount");
        QTest::newRow("amount zero") << "https://pay.example"
                                     << "0";
        QTest::newRow("file address") << "file:///etc"
                                      << "100";
        QTest::newRow("script address") << "javascript://x"
                                        << "100";
        QTest::newRow("no host") << "https://"
                                 << "100";
    }
    void paymentUrlRefusals()
    {
        QFETCH(QString, base);
        QFETCH(QString, amount);
        PaymentSettings tpv = settings();
        tpv.url = base;
        QVERIFY(!PaymentPageGateway::paymentUrl(tpv, {QStringLiteral("R"), amount, QStringLiteral("pedido")}, false));
    }

    void resultOf_data()
    {
        using Result = PaymentPageGateway::Result;
        // A result needs both the marker in the path and a query item `p` that is exactly 1 or 2;
        // other items, such as `x=3`, do not disturb it.
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("result"); // -1: none
        QTest::newRow("paid") << "https://pay.example/RespuestaTPV.php?p=1" << int(Result::Paid);
        QTest::newRow("failed") << "https://pay.example/install/RespuestaTPV.php?x=3&p=2" << int(Result::Failed);
        QTest::newRow("marker without p") << "https://pay.example/RespuestaTPV.php" << -1;
        QTest::newRow("p=1 without marker") << "https://pay.example/pagoTPV.php?p=1" << -1;
        QTest::newRow("marker only in the query") << "https://pay.example/form?next=RespuestaTPV&p=1" << -1;
        // The value of `back` decodes to `/x?p=1`. The query has to be split into items before it
        // is decoded, or this would read as paid.
        QTest::newRow("p=1 only inside another value")
            << "https://pay.example/RespuestaTPV.php?back=%2Fx%3Fp%3D1" << -1;
        QTest::newRow("p=12 is not p=1") << "https://pay.example/RespuestaTPV.php?p=12" << -1;
        QTest::newRow("marker is case-sensitive") << "https://pay.example/respuestatpv.php?p=1" << -1;
    }
    void resultOf()
    {
        QFETCH(QString, address);
        QFETCH(int, result);
        const auto found = PaymentPageGateway::resultOf(QUrl(address));
        QCOMPARE(found ? int(*found) : -1, result);
    }
};

// No window is needed, so the tests run on a core application. The moc include that follows is
// required because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestPaymentPageGateway)
#include "tst_payment_page_gateway.moc"
