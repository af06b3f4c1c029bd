// ctest-label: net
// The product sheet's online stock refresh against a real HTTP server on loopback: only a
// stock figure updates the sheet and the store; every other reply says the update failed and
// leaves the stock as it was.

#include "http_fixture.h"
#include "product_sheet_fixture.h"

#include <QJsonArray>

namespace {

// Follows directly on the host setting, which the tests give without its closing slash.
const QString queryPath = QStringLiteral("/SYNC/DISP1/durvelpc.zip");

} // namespace

// Each test points the settings at a server, opens the sheet of A1, arms the answer to the
// question and taps the stock label. Two alerts mark a finished refresh: the question first, the
// outcome second.
class TestProductSheetStock : public QObject
{
    Q_OBJECT

private slots:
    void refresh_data()
    {
        // The stock column is the figure expected afterwards. The article starts with 8, so 8.0 in
        // a row means that the reply changed nothing.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("message");
        const QString updated = QStringLiteral("Stock updated.");
        const QString failed = QStringLiteral("The update failed. Please try again later.");
        QTest::newRow("a figure with a decimal comma") << 200 << "STOCK#12,5\n" << 12.5 << updated;
        QTest::newRow("none left") << 200 << "STOCK#0\n" << 0.0 << updated;
        QTest::newRow("empty reply") << 200 << "" << 8.0 << failed;
        // One closing line break is accepted, as in the rows above. A second one leaves an empty
        // last line, and the valid figure before it no longer counts.
        QTest::newRow("empty last line") << 200 << "STOCK#3\n\n" << 8.0 << failed;
        QTest::newRow("not a number") << 200 << "STOCK#twelve\n" << 8.0 << failed;
        QTest::newRow("negative") << 200 << "STOCK#-4\n" << 8.0 << failed;
        QTest::newRow("an HTML error page") << 200 << "<html><body>Gateway error</body></html>\n" << 8.0 << failed;
        // The body alone would be a valid figure of 99, so this row proves that the status is
        // looked at too.
        QTest::newRow("a server error") << 500 << "STOCK#99\n" << 8.0 << failed;
    }
    void refresh()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(double, stock);
        QFETCH(QString, message);
        HttpFixture http;
        QVERIFY2(http.start({HttpFixture::route(queryPath, status, reply)}), qPrintable(http.errorString()));
        ProductSheetFixture fixture;
        // The address ends in a slash and the query path begins with one; chopping one character
        // turns "host:8080/" into "host:8080" and avoids a double slash.
        fixture.state().settings.hostNdController = http.url(QStringLiteral("/")).toString().chopped(1);
        fixture.state().settings.tipoStock = QStringLiteral("NUMERICO");
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        ProductSheetScene *sheet = fixture.openSheet(QStringLiteral("A1"));
        QVERIFY(sheet);

        // Armed before the tap, because the question takes its answer from here when it appears.
        fixture.harness.alerts().answerNext(1); // accept the question
        QVERIFY(fixture.tapNamed(QStringLiteral("stock")));
        fixture.harness.advance(1);
        // value(0) gives an empty string if no question came, so the test fails with a message
        // instead of an index error.
        QCOMPARE(fixture.alertMessages().value(0),
                 QStringLiteral("Do you want to check this product's current stock?"));
        // The second alert comes only after the HTTP reply has been handled, which needs the event
        // loop to run.
        QVERIFY(QTest::qWaitFor([&] { return fixture.alertMessages().size() == 2; }, 15000));

        QCOMPARE(fixture.alertMessages().last(), message);
        // The figure is kept in three places that must agree: the sheet's state, the database row
        // and the article list in memory.
        QCOMPARE(sheet->state().stock, stock);
        QCOMPARE(BoundQuery::lastValue(fixture.data().dbConn,
                                       QStringLiteral("SELECT EXISTENCIAS FROM articles WHERE codic_article = 'A1'"),
                                       {}, QStringLiteral("test"))
                     .toDouble(),
                 stock);
        QCOMPARE(fixture.data().articles.first().existencias, stock);
        auto *label = qobject_cast<FlatButton *>(CatalogueFixture::findNamed(fixture.harness.stage().root(), "stock"));
        QVERIFY(label);
        // The number is written with a point even if the reply had a comma: "12,5" shows as
        // "Stock: 12.5". Zero is a valid figure but has its own wording.
        QCOMPARE(label->label(), stock > 0 ? QStringLiteral("Stock: %1").arg(stock) : QStringLiteral("OUT OF STOCK"));
        // One request per tap, after a failure too: nothing is retried. The reply's file must not
        // be left behind either.
        QCOMPARE(http.requests().size(), 1);
        QVERIFY(!QFile::exists(fixture.harness.engine().directories().filePath(Directories::Base::Documents,
                                                                               QStringLiteral("result.txt"))));
    }

    void queryCarriesTheUserWhenTheEditionAsks_data()
    {
        QTest::addColumn<bool>("perCustomer");
        QTest::addColumn<QByteArray>("query");
        // The fields are parted by semicolons, and the customer's code C1 is added as a third one
        // only when the setting asks for it.
        QTest::newRow("any customer") << false << QByteArray("PELLAMO_STOCK;A1");
        QTest::newRow("per customer") << true << QByteArray("PELLAMO_STOCK;A1;C1");
    }
    void queryCarriesTheUserWhenTheEditionAsks()
    {
        QFETCH(bool, perCustomer);
        QFETCH(QByteArray, query);
        HttpFixture http;
        QVERIFY2(http.start({HttpFixture::route(queryPath, 200, QStringLiteral("STOCK#2\n"))}),
                 qPrintable(http.errorString()));
        ProductSheetFixture fixture;
        fixture.state().settings.hostNdController = http.url(QStringLiteral("/")).toString().chopped(1);
        fixture.state().settings.tipoStock = QStringLiteral("NUMERICO");
        fixture.state().settings.revisarStockOnlinePorCliente = perCustomer;
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        QVERIFY(fixture.openSheet(QStringLiteral("A1")));
        fixture.harness.alerts().answerNext(1);
        QVERIFY(fixture.tapNamed(QStringLiteral("stock")));
        // By the second alert the request has certainly reached the server, so its header can be
        // read.
        QVERIFY(QTest::qWaitFor([&] { return fixture.alertMessages().size() == 2; }, 15000));
        QCOMPARE(http.requests().value(0).header("response_query"), query);
    }

    void unreachableServerSaysSo()
    {
        ProductSheetFixture fixture;
        // Nothing listens on this port, so the connection itself fails and there is no reply to
        // judge. The outcome must be the same as for a bad reply.
        fixture.state().settings.hostNdController =
            QStringLiteral("http://127.0.0.1:%1").arg(HttpFixture::closedPort());
        fixture.state().settings.tipoStock = QStringLiteral("NUMERICO");
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        ProductSheetScene *sheet = fixture.openSheet(QStringLiteral("A1"));
        fixture.harness.alerts().answerNext(1);
        QVERIFY(fixture.tapNamed(QStringLiteral("stock")));
        QVERIFY(QTest::qWaitFor([&] { return fixture.alertMessages().size() == 2; }, 15000));
        QCOMPARE(fixture.alertMessages().last(), QStringLiteral("The update failed. Please try again later."));
        QCOMPARE(sheet->state().stock, 8.0);
    }

    // Without an online query server the label offers no refresh.
    void noServerNoQuestion()
    {
        // The host setting is left as the fixture gives it, and no answer is armed because no
        // question is expected.
        ProductSheetFixture fixture;
        fixture.state().settings.tipoStock = QStringLiteral("NUMERICO");
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        QVERIFY(fixture.openSheet(QStringLiteral("A1")));
        QVERIFY(fixture.tapNamed(QStringLiteral("stock")));
        // The same step that brings up the question in refresh(), so the empty list below means
        // that none was asked.
        fixture.harness.advance(1);
        QVERIFY(fixture.alertMessages().isEmpty());
    }
};

QTEST_MAIN(TestProductSheetStock)
#include "tst_product_sheet_stock.moc"
