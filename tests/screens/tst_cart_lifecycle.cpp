// ctest-label: screen
// The cart's life on screen: turning the device redraws it in the other layout with its lines,
// its place in the list and its totals; the search panel's category opens the catalogue after
// the busy wait; a coupon is applied again when the cart is entered from the menu, and not when
// it comes from the coupon's own screens; what still waits as the cart is left ends with it.
#include "modules/scene_params/catalogue_params.h"
#include "modules/scene_params/search_result.h"
#include "sales/coupon_application.h"
#include "sales/coupon_records.h"
#include "screens/cart/cart_totals_panel.h"

#include <QSqlField>
#include <QSqlRecord>

#include "cart_fixture.h"
#include "cart_records.h"

using CartRecords::line;

namespace {

// A cart too long for one screen: 30 lines of different articles.
void fillLongCart(CartFixture &cart)
{
    for (int i = 0; i < 30; ++i) {
        const QString code = QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
        cart.run(QStringLiteral("INSERT INTO articles (codic_article, desc_article, tarifa1, existencias) "
                                "VALUES (?, ?, ?, 100)"),
                 {code, QStringLiteral("Article %1").arg(i), 1.5 + i});
    }
    readArticles(cart.state(), cart.data());
    for (int i = 0; i < 30; ++i)
        QVERIFY(cart.addLine(line(QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')), 1 + i % 3)));
}

// Coupons show in the list and in the cart, with one coupon of 5 % off every line.
void offerCoupon(CartFixture &cart, const QString &code)
{
    QSqlRecord configuration;
    QSqlField mode(QStringLiteral("VisualizacionCupon"), QMetaType(QMetaType::QString));
    mode.setValue(QStringLiteral("list_and_cart"));
    configuration.append(mode);
    cart.data().configuration = RowRecord(configuration);
    cart.run(QStringLiteral("INSERT INTO CUPONES (Codigo, Nombre, FechaInicio, FechaFin, NumeroUsos, Visibilidad, "
                            "TipoObjetivo, ValorObjetivo, TipoRegalo, ValorRegalo, NumeroUsosGlobal) "
                            "VALUES (?, 'Fidelidad', '20260101', '20261231', 0, 1, '3', 0, '2', 5, 0)"),
             {code});
}

} // namespace

class TestCartLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void turningKeepsLinesPlaceAndTotals_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("phone, portrait to landscape") << QSize(375, 667) << QSize(667, 375);
        QTest::newRow("tablet, landscape to portrait") << QSize(1024, 768) << QSize(768, 1024);
    }
    void turningKeepsLinesPlaceAndTotals()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        CartFixture cart(from);
        fillLongCart(cart);
        QVERIFY(cart.openCart());
        const QStringList totals = totalTexts(cart);
        QVERIFY(!totals.isEmpty());
        QPointer<TableView> before = cart.cart()->lineTable();
        before->scrollToIndex(12);
        const QPointF place = before->contentOffset();
        QVERIFY(place.y() < 0);

        cart.harness->stage().resizeWindow(to);
        cart.harness->settle();

        TableView *after = cart.cart()->lineTable();
        QVERIFY(after && after != before.data()); // drawn anew in the other layout
        QCOMPARE(after->rowCount(), 30);
        QCOMPARE(after->contentOffset(), place);
        QCOMPARE(totalTexts(cart), totals);
        QCOMPARE(cart.data().cartLines.size(), qsizetype(30));
    }

    void aCategoryFromTheSearchPanelOpensTheCatalogue()
    {
        CartFixture cart;
        fillLongCart(cart);
        cart.harness->standInFor({SceneNames::catalogue});
        QVERIFY(cart.openCart());
        cart.state().categoryFilter = QStringLiteral("0002-201");

        SearchResult result;
        result.tipofiltro = QStringLiteral("categoria");
        result.valor = QStringLiteral("what the panel typed");
        cart.cart()->resumeSearch(result);

        cart.harness->advance(CartScene::searchDelayMs - 10);
        const QString loading = Lang::text(QStringLiteral("timmer_loading_progress"));
        QVERIFY(cart.harness->texts().contains(loading)); // the busy box meanwhile
        QCOMPARE(cart.harness->scenes().currentSceneName(), SceneNames::cart);
        cart.harness->advance(20);
        cart.harness->settle();
        QCOMPARE(cart.harness->scenes().currentSceneName(), SceneNames::catalogue);
        const StubScene *catalogue = cart.harness->stub(SceneNames::catalogue);
        QVERIFY(catalogue && catalogue->openings.size() == 1);
        const CatalogueParams params = CatalogueParams::fromParams(catalogue->openings.first());
        QCOMPARE(params.tipofiltro, QStringLiteral("categoria"));
        QCOMPARE(params.valor, QStringLiteral("0002-201"));
        QVERIFY(!cart.harness->texts().contains(loading));
    }

    // From the menu the coupon is applied again and the cart entered a second time, drawn
    // anew; from the coupon's detail it was just applied and the cart is shown once.
    void aCouponIsAppliedAgainWhenComingFromTheMenu_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<bool>("enteredAgain");
        QTest::newRow("from the menu") << SceneNames::home << true;
        QTest::newRow("from the coupon's detail") << SceneNames::couponInfo << false;
    }
    void aCouponIsAppliedAgainWhenComingFromTheMenu()
    {
        QFETCH(QString, previous);
        QFETCH(bool, enteredAgain);
        CartFixture cart;
        offerCoupon(cart, QStringLiteral("FIEL5"));
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 10);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 2)));
        cart.harness->standInFor({SceneNames::home, SceneNames::couponInfo});
        QVERIFY(cart.harness->open(previous));
        // Applied earlier: what followed then is over.
        static_cast<void>(CouponApplication::apply(
            cart.application().coupons(),
            CouponRecords::atIndex(cart.data(), CouponRecords::indexByCode(cart.data(), QStringLiteral("FIEL5"))), {}));
        QCOMPARE(CouponRecords::appliedCode(cart.sales()), QStringLiteral("FIEL5"));
        QVERIFY(cart.harness->open(SceneNames::cart));
        QPointer<TableView> first = cart.cart()->lineTable();
        cart.harness->advance(CartScene::followUpDelayMs + 200);
        cart.harness->settle();

        QCOMPARE(cart.harness->scenes().currentSceneName(), SceneNames::cart);
        QCOMPARE(first.isNull() || first != cart.cart()->lineTable(), enteredAgain);
        QCOMPARE(CouponRecords::appliedCode(cart.sales()), QStringLiteral("FIEL5"));
        QVERIFY(cart.alertMessages().isEmpty()); // the refresh applies it silently
    }

    // A minus that waits, and the question of a line's deletion, both end as the cart is left:
    // neither changes the cart behind the screen that follows.
    void whatWaitsEndsAsTheCartIsLeft_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("a minus press still waiting") << false;
        QTest::newRow("the deletion question answered later") << true;
    }
    void whatWaitsEndsAsTheCartIsLeft()
    {
        QFETCH(bool, answered);
        CartFixture cart;
        cart.harness->standInFor({SceneNames::home});
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 4.5);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 1)));
        cart.data().cartLines.first().cant_defecto = 1;
        QVERIFY(cart.openCart());
        QVERIFY(cart.tapButton(QStringLiteral("minus"), 0));
        if (answered) {
            cart.harness->advance(CartScene::followUpDelayMs + 10);
            QCOMPARE(cart.harness->alerts().pendingCount(), 1);
        }
        const double left = cart.data().cartLines.first().Cantidad;
        QVERIFY(cart.tapButton(QStringLiteral("back")));
        cart.harness->settle();
        QCOMPARE(cart.harness->scenes().currentSceneName(), SceneNames::home);
        if (answered)
            QVERIFY(cart.harness->alerts().answer(0)); // yes, delete it
        cart.harness->advance(CartScene::followUpDelayMs + 10);

        QCOMPARE(cart.data().cartLines.size(), qsizetype(1));
        QCOMPARE(cart.data().cartLines.first().Cantidad, left);
        QCOMPARE(cart.tempRows(QStringLiteral("LINVENTATEMP")), 1);
        QCOMPARE(cart.harness->alerts().pendingCount(), 0);
    }

private:
    // The totals panel's texts as shown, in their order.
    static QStringList totalTexts(const CartFixture &cart)
    {
        QStringList shown;
        const QStringList all = cart.harness->texts();
        for (const CartTotalsPanel::Line &entry :
             CartTotalsPanel::lines(cart.state(), cart.data(), std::nullopt, true)) {
            if (all.contains(entry.value))
                shown << entry.label << entry.value;
        }
        return shown;
    }
};

QTEST_MAIN(TestCartLifecycle)
#include "tst_cart_lifecycle.moc"
