/*
 * Checks both ends of an online query: the request that is built for it and the values read from
 * the line that answers it. The request tests compare query text, reply file name, folder and
 * timeout, because these together decide what is asked and where the answer lands. The reply tests
 * pass literal lines to QueryReplies and look above all at how it tells "no answer" from a zero or
 * a refusal. Lines consist of records separated by @@, and records of name#value fields separated
 * by semicolons.
 */
#include "app/edition_settings.h"
#include "app/file_safe_code.h"
#include "data/remote_query/online_queries.h"
#include "data/remote_query/query_replies.h"

#include <QtTest>

using OnlineQueries::StockCheck;

Q_DECLARE_METATYPE(OnlineQueryRequest)
Q_DECLARE_METATYPE(Directories::Base)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<double>)

class TestRemoteQueryQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row streams a finished request first and then the four properties it must have, so the
    // builders run while the rows are being made.
    void requests_data()
    {
        QTest::addColumn<OnlineQueryRequest>("request");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<Directories::Base>("folder");
        QTest::addColumn<int>("timeoutMs");

        // This setting adds the customer to a cart line's stock query: with it the text is
        // PELLAMO_STOCK;A1;U1, without it the user code passed in is left out.
        EditionSettings perCustomer;
        perCustomer.revisarStockOnlinePorCliente = true;
        const EditionSettings anyCustomer;
        const auto caches = Directories::Base::Caches;

        QTest::newRow("usage of every coupon") << OnlineQueries::couponUsage("U1", "%") << "CUPONES_USOS;U1;%"
                                               << "%.txt" << caches << 60000;
        // The code is escaped for the file name alone. The query text carries C/1 as it is, since
        // the server has to recognise it.
        QTest::newRow("usage of a coupon whose code has a slash")
            << OnlineQueries::couponUsage("U1", "C/1") << "CUPONES_USOS;U1;C/1"
            << "C@2@1.txt" << caches << 60000;
        // 5.0 is written as 5 and 12.5 keeps its decimals. The last value is a null QVariant and
        // becomes an empty argument, so the text ends in two semicolons: one before the empty
        // place and the final separator after it.
        QTest::newRow("registration: numbers in their shortest form, final separator")
            << OnlineQueries::couponRegistration(
                   "U1", {QStringLiteral("C1"), 5.0, 0, "20260101", "20261231", "1", "2", 12.5, QVariant()})
            << "CUPONES_REG;U1;C1;5;0;20260101;20261231;1;2;12.5;;"
            << "REG_C1.txt" << caches << 60000;
        QTest::newRow("cancellation") << OnlineQueries::couponCancellation("77") << "CUPONES_DELREG;77;"
                                      << "DELREG_77.txt" << caches << 60000;
        // A colon is escaped as @3@. The cart check gives up after 10 seconds, whereas the product
        // sheet check below waits 60.
        QTest::newRow("cart stock for any customer")
            << OnlineQueries::stock(anyCustomer, "A:1", "U1", StockCheck::CartLine) << "PELLAMO_STOCK;A:1"
            << "A@3@1.txt" << caches << 10000;
        QTest::newRow("cart stock per customer")
            << OnlineQueries::stock(perCustomer, "A1", "U1", StockCheck::CartLine) << "PELLAMO_STOCK;A1;U1"
            << "A1.txt" << caches << 10000;
        // The product sheet uses the fixed name result.txt in Documents, so here the article code
        // does not show in the file name.
        QTest::newRow("product sheet stock")
            << OnlineQueries::stock(anyCustomer, "A1", "U1", StockCheck::ProductSheet) << "PELLAMO_STOCK;A1"
            << "result.txt" << Directories::Base::Documents << 60000;
        QTest::newRow("server-defined query")
            << OnlineQueries::serverDefined("SALDO", "SALDO;U1;20261231") << "SALDO;U1;20261231"
            << "querySALDO.txt" << caches << 10000;
        // The first argument names the file, with "query" in front and the slash escaped; the
        // second is sent unchanged as the query text.
        QTest::newRow("server-defined query code with a path") << OnlineQueries::serverDefined("../X", "../X") << "../X"
                                                               << "query..@2@X.txt" << caches << 10000;
    }
    void requests()
    {
        QFETCH(OnlineQueryRequest, request);
        QFETCH(QString, text);
        QFETCH(QString, fileName);
        QFETCH(Directories::Base, folder);
        QFETCH(int, timeoutMs);
        QCOMPARE(request.queryText, text);
        QCOMPARE(request.replyFileName, fileName);
        QCOMPARE(request.replyFolder, folder);
        QCOMPARE(request.timeoutMs, timeoutMs);
        // Holds for every row: none of these builders sets device headers of its own, so the
        // defaults remain.
        QCOMPARE(request.deviceHeaders.version, QStringLiteral("0"));
        QCOMPARE(request.deviceHeaders.os, QStringLiteral("IOS"));
        QVERIFY(FileSafeCode::isPlainFileName(request.replyFileName));
    }

    // The code comes back from a reply file's name, as the answer handlers read it.
    void replyFileNameGivesTheCodeBack()
    {
        // The code has a slash, so the way back must undo a real replacement and not merely cut
        // the name.
        const QString code = QStringLiteral("Nº 5/B");
        const QString name = OnlineQueries::couponRegistration({}, {code}).replyFileName;
        // mid(4) drops "REG_" and chopped(4) drops ".txt", which leaves the escaped code for
        // fromFileSafe. A change of prefix or extension has to be followed here.
        QCOMPARE(FileSafeCode::fromFileSafe(name.mid(4).chopped(4)), code);
    }

    void couponUsage()
    {
        // Four records: a complete one, one with its fields in another order and an empty
        // countUsos, one without codigo, and the empty one after the last @@. Two of them give a
        // coupon.
        const QString line = QStringLiteral("codigo#C1;numeroUsos#3;numeroUsosGlobal#0;countUsos#1;countUsosGlobal#7"
                                            "@@countUsos#;numeroUsosGlobal#9;codigo#C2;numeroUsos#5;countUsosGlobal#12"
                                            "@@numeroUsos#3;countUsosGlobal#1@@");
        const QList<QueryReplies::CouponUsage> usage = QueryReplies::couponUsage(line);

        QCOMPARE(usage.size(), 2); // the record without a code and the empty one name no coupon
        QCOMPARE(usage.at(0).codigo, QStringLiteral("C1"));
        QCOMPARE(usage.at(0).numeroUsos, 3.0);
        QCOMPARE(usage.at(0).numeroUsosGlobal, 0.0);
        QCOMPARE(usage.at(0).countUsos, 1.0);
        QCOMPARE(usage.at(0).countUsosGlobal, 7.0);
        QCOMPARE(usage.at(1).codigo, QStringLiteral("C2"));
        // The field is there but empty (countUsos#) and reads as 0; the fields around it are still
        // found.
        QCOMPARE(usage.at(1).countUsos, 0.0);
        QCOMPARE(usage.at(1).numeroUsosGlobal, 9.0);
        QCOMPARE(usage.at(1).countUsosGlobal, 12.0);
        QVERIFY(QueryReplies::couponUsage(QString()).isEmpty());
    }

    void reservation_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("id");
        QTest::newRow("id") << "ID#4711;"
                            << "4711";
        QTest::newRow("id among other fields") << "OK#1;ID#4711;X#2"
                                               << "4711";
        // Just the first record is searched, so an ID in a later record does not count as a
        // reservation.
        QTest::newRow("id only in the second record") << "OK#1@@ID#4711;"
                                                      << "";
        QTest::newRow("no id") << "ERROR#full"
                               << "";
        QTest::newRow("empty line") << ""
                                    << "";
    }
    void reservation()
    {
        QFETCH(QString, line);
        QFETCH(QString, id);
        QCOMPARE(QueryReplies::reservationId(line), id);
    }

    // There are three outcomes: true when the first record is exactly 1, false for any other text,
    // and no value when the line is empty. "1;" is a refusal because the whole record is compared.
    void cancellation_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<std::optional<bool>>("confirmed");
        // The optional is spelled out because a bare true would have the type bool, which does not
        // match the column.
        QTest::newRow("cancelled") << "1" << std::optional<bool>(true);
        QTest::newRow("cancelled, more records") << "1@@x" << std::optional<bool>(true);
        QTest::newRow("refused") << "0" << std::optional<bool>(false);
        QTest::newRow("anything else") << "1;" << std::optional<bool>(false);
        QTest::newRow("no answer") << "" << std::optional<bool>();
    }
    void cancellation()
    {
        QFETCH(QString, line);
        QFETCH(std::optional<bool>, confirmed);
        QCOMPARE(QueryReplies::cancellationConfirmed(line), confirmed);
    }

    // A quantity must be a finite number that is not negative, written with a comma or a point;
    // otherwise there is no value. Callers can thus tell "none left", a real 0, from "could not be
    // read".
    void stock_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<std::optional<double>>("quantity");
        QTest::newRow("decimal comma") << "STOCK#12,5" << std::optional<double>(12.5);
        QTest::newRow("decimal point") << "STOCK#0.25" << std::optional<double>(0.25);
        // Without a hash the whole line is taken as the quantity. The error page row also has no
        // hash, but its text is no number and gives no value.
        QTest::newRow("no mark") << "7" << std::optional<double>(7.0);
        QTest::newRow("none left") << "STOCK#0" << std::optional<double>(0.0);
        QTest::newRow("empty quantity is none") << "STOCK#" << std::optional<double>();
        QTest::newRow("not a number") << "STOCK#doce" << std::optional<double>();
        QTest::newRow("negative") << "STOCK#-3" << std::optional<double>();
        QTest::newRow("not finite") << "STOCK#inf" << std::optional<double>();
        QTest::newRow("error page") << "</body></html>" << std::optional<double>();
        QTest::newRow("no stock field") << "ERROR#x" << std::optional<double>();
        QTest::newRow("empty line") << "" << std::optional<double>();
    }
    void stock()
    {
        QFETCH(QString, line);
        QFETCH(std::optional<double>, quantity);
        QCOMPARE(QueryReplies::stockQuantity(line), quantity);
    }
};

QTEST_GUILESS_MAIN(TestRemoteQueryQueries)
#include "tst_remote_query_queries.moc"
