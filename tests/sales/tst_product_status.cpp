/*
 * Checks what a customer is told about an article and whether it can be bought: the text, colour
 * and availability of its stock, the effect of agreed prices and of being signed in, when the
 * status filter is offered, and on which days a promotion line holds. The status tests set the
 * fixture's settings and pass the stock directly, while the filter and promotion tests also store
 * rows in the database. Nobody being signed in is shown by an empty user in the app state.
 */
#include "lang/lang.h"
#include "sales/product_status.h"

#include "lang_text.h"
#include "sales_test_support.h"

#include <QtTest>

using namespace SalesTestSupport;

namespace {

constexpr Colour green = Colour::fromRgb255(0, 205, 0);
constexpr Colour red = Colour::fromRgb255(205, 0, 0);
// The divisors are written as 255.0 because 29 / 255 between integers would be 0.
constexpr Colour blue{29 / 255.0, 157 / 255.0, 1};
constexpr Colour white{1, 1, 1};

} // namespace

// All tests share the fixture f, built anew before each data row and dropped after it, so a test
// may change settings, user or clock without putting them back.
class TestProductStatus : public QObject
{
    Q_OBJECT

private:
    std::optional<SalesFixture> f;

private Q_SLOTS:
    void init()
    {
        f.emplace();
        Lang::setLanguage(f->root.preferences(), QStringLiteral("en"));
        // Agreed prices start out as not required, so that stock alone decides in stockStatus and
        // no status can show yet when the filter test begins. The saleability test sets the value
        // for each of its rows.
        f->app.settings.ventaSiConcertado = false;
    }
    void cleanup() { f.reset(); }

    void stockStatus_data()
    {
        QTest::addColumn<QString>("tipoStock");
        QTest::addColumn<double>("stock");
        QTest::addColumn<bool>("onDemand");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<Colour>("expectedColour");
        QTest::addColumn<bool>("available");
        QTest::newRow("numeric stock") << "NUMERICO" << 12.0 << false << ""
                                       << Lang::format(QStringLiteral("stock_available_numeric"), {"12"}) << green
                                       << true;
        // The quantity goes into the text as 2.5, without zeros filling up the decimals.
        QTest::newRow("numeric stock without trailing zeros")
            << "NUMERICO" << 2.5 << false << "" << Lang::format(QStringLiteral("stock_available_numeric"), {"2.5"})
            << green << true;
        QTest::newRow("stock words") << "PALABRAS" << 12.0 << false << "" << text("stock_available_uppercase") << green
                                     << true;
        // An empty tipoStock removes the text only; colour and availability are still worked out
        // from the stock.
        QTest::newRow("stock not shown") << "" << 12.0 << false << ""
                                         << "" << green << true;
        // Being available on demand outweighs a stock of 0: the article counts as available and
        // has its own colour.
        QTest::newRow("on demand") << "PALABRAS" << 0.0 << true << "" << text("stock_on_demand_uppercase") << white
                                   << true;
        QTest::newRow("out of stock") << "PALABRAS" << 0.0 << false << "" << text("stock_unavailable_uppercase") << red
                                      << false;
        QTest::newRow("negative stock is none") << "NOMOSTRAR" << -3.0 << false << ""
                                                << "" << red << false;
        // The stock of 0 isn't held against an article that has a variant while conVariantes is
        // on; the same figures without a variant give "out of stock" above.
        QTest::newRow("an article with variants")
            << "PALABRAS" << 0.0 << false << "V1" << text("stock_available_uppercase") << green << true;
    }
    void stockStatus()
    {
        QFETCH(QString, tipoStock);
        QFETCH(double, stock);
        QFETCH(bool, onDemand);
        QFETCH(QString, variant);
        QFETCH(QString, expectedText);
        QFETCH(Colour, expectedColour);
        QFETCH(bool, available);
        f->app.settings.tipoStock = tipoStock;
        f->app.settings.conVariantes = true;
        // The leading :: is needed because the slot of the same name hides the free function
        // inside this class.
        const ProductStatus status = ::stockStatus(f->app, stock, onDemand, variant, QString());
        QCOMPARE(status.text, expectedText);
        QCOMPARE(status.colour, expectedColour);
        QCOMPARE(status.available, available);
    }

    void saleability_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("blockWithoutStock");
        QTest::addColumn<bool>("agreedRequired");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QString>("tipoStock");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<Colour>("expectedColour");
        QTest::addColumn<bool>("saleable");
        QTest::newRow("blocked without stock") << true << true << false << false << ""
                                               << "" << red << false;
        // Text and colour still report the missing stock; the setting changes only whether the
        // article can be sold.
        QTest::newRow("not blocked: saleable, shown out of stock")
            << true << false << false << false << "PALABRAS" << text("stock_unavailable_uppercase") << red << true;
        // The missing agreed price is looked at before the stock: the text asks for a consultation
        // instead of saying that the article is out of stock.
        QTest::newRow("agreed price required and missing")
            << true << true << true << false << "PALABRAS" << Lang::upper(text("product_status_requery_consultation"))
            << blue << false;
        QTest::newRow("agreed price present: the stock decides")
            << true << true << true << true << "PALABRAS" << text("stock_unavailable_uppercase") << red << false;
        // Without a user neither the agreed price nor the stock block applies, so the article
        // stays saleable and no status text is shown.
        QTest::newRow("nobody signed in") << false << true << true << false << "PALABRAS"
                                          << "" << white << true;
    }
    void saleability()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, blockWithoutStock);
        QFETCH(bool, agreedRequired);
        QFETCH(bool, agreed);
        QFETCH(QString, tipoStock);
        QFETCH(QString, expectedText);
        QFETCH(Colour, expectedColour);
        QFETCH(bool, saleable);
        if (!signedIn)
            f->app.user.clear();
        f->app.settings.bloquearVentaSinStock = blockWithoutStock;
        f->app.settings.ventaSiConcertado = agreedRequired;
        f->app.settings.tipoStock = tipoStock;
        // Stock 0 and not on demand hold for every row, so the results differ only through the
        // user, the settings and the agreed price.
        const ProductStatus status = productStatus(f->app, 0, false, QString(), QString(), agreed);
        QCOMPARE(status.text, expectedText);
        QCOMPARE(status.colour, expectedColour);
        QCOMPARE(status.saleable, saleable);

        // The same case is put as an Article, because isArticleSaleable must reach the same
        // decision as the saleable field of the status.
        Article article;
        article.existencias = 0;
        article.Concertado = agreed;
        QCOMPARE(isArticleSaleable(f->app, article), saleable);
    }

    void theStatusFilterIsOfferedWhenAStatusCanShow()
    {
        QVERIFY(!shouldShowStatusFilter(f->context));
        // A single article that can be ordered on demand is enough for the filter to have
        // something to show.
        f->addArticle(QStringLiteral("D1"), 1, {{QStringLiteral("BajoPedido"), 1}});
        QVERIFY(shouldShowStatusFilter(f->context));
        // D1 is still stored, but without a signed-in user the filter isn't offered.
        f->app.user.clear();
        QVERIFY(!shouldShowStatusFilter(f->context));
        f->app.user = QStringLiteral("C1");
        // Removes D1, so that the numeric stock display is the one remaining reason to offer the
        // filter.
        f->exec(QStringLiteral("DELETE FROM articles"));
        f->app.settings.tipoStock = QStringLiteral("NUMERICO");
        QVERIFY(shouldShowStatusFilter(f->context));
    }

    void aPromotionLineIsValidWithinItsDays_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("lineAsked");
        QTest::addColumn<bool>("valid");
        // Today is 2024-03-05.
        QTest::newRow("from yesterday to today") << "20240304"
                                                 << "20240305" << 1 << true;
        QTest::newRow("from tomorrow") << "20240306"
                                       << "20240310" << 1 << false;
        QTest::newRow("ended yesterday") << "20240301"
                                         << "20240304" << 1 << false;
        // A promotion without an end date isn't open-ended; it is not valid.
        QTest::newRow("no end date") << "20240301"
                                     << "" << 1 << false;
        QTest::newRow("a line the promotion no longer has") << "20240304"
                                                            << "20240305" << 2 << false;
    }
    void aPromotionLineIsValidWithinItsDays()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, lineAsked);
        QFETCH(bool, valid);
        f->insertRow(QStringLiteral("CAPPROMOCIONES"),
                     {{QStringLiteral("CODIGO"), QStringLiteral("PR1")},
                      {QStringLiteral("FECHA_INICIO"), from},
                      {QStringLiteral("FECHA_FINAL"), to}});
        f->insertRow(QStringLiteral("LINPROMOCIONES"),
                     {{QStringLiteral("CODIGO"), QStringLiteral("PR1")}, {QStringLiteral("CODIGO_LINEA"), 1}});
        // The line is asked for as text although it was stored as a number, and the two have to
        // match.
        QCOMPARE(isPromotionLineValid(f->context, QStringLiteral("PR1"), QString::number(lineAsked)), valid);
    }

    void promotionDaysAreTheLocalDays()
    {
        // 00:30 on the 6th an hour east of Greenwich: still the 5th in UTC, the 6th here.
        f->now = QDateTime(QDate(2024, 3, 6), QTime(0, 30), QTimeZone(3600));
        // The promotion begins and ends on the 6th. At 00:30 an hour ahead of UTC, the UTC day is
        // still the 5th, and a comparison with it would say that the promotion hasn't begun.
        f->insertRow(QStringLiteral("CAPPROMOCIONES"),
                     {{QStringLiteral("CODIGO"), QStringLiteral("PR1")},
                      {QStringLiteral("FECHA_INICIO"), QStringLiteral("20240306")},
                      {QStringLiteral("FECHA_FINAL"), QStringLiteral("20240306")}});
        f->insertRow(QStringLiteral("LINPROMOCIONES"),
                     {{QStringLiteral("CODIGO"), QStringLiteral("PR1")}, {QStringLiteral("CODIGO_LINEA"), 1}});
        QVERIFY(isPromotionLineValid(f->context, QStringLiteral("PR1"), QStringLiteral("1")));
    }
};

QTEST_GUILESS_MAIN(TestProductStatus)
#include "tst_product_status.moc"
