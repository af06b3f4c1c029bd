// ctest-label: screen
// The cart's toolbar and coupon entry: where each button leads, the search panel's toggle, a
// valid code applied once whichever way the editing ends, and a long cart that keeps working.
#include "modules/scene_params/catalogue_params.h"
#include "sales/coupon_records.h"
#include "sales/sales_numbers.h"
#include "screens/cart/cart_display_rules.h"
#include "ui/ui_style.h"

#include <QSqlField>
#include <QSqlRecord>

#include "cart_fixture.h"
#include "cart_records.h"
#include "text_problems.h"

using CartRecords::line;

namespace {

// Coupons show in the list and in the cart, as the back office's configuration says.
void showCoupons(CartFixture &cart)
{
    QSqlRecord configuration;
    QSqlField mode(QStringLiteral("VisualizacionCupon"), QMetaType(QMetaType::QString));
    mode.setValue(QStringLiteral("list_and_cart"));
    configuration.append(mode);
    cart.data().configuration = RowRecord(configuration);
}

// A coupon anyone may use, as the coupons package brings it: 5 % off every line.
void addPercentCoupon(CartFixture &cart, const QString &code)
{
    cart.run(QStringLiteral("INSERT INTO CUPONES (Codigo, Nombre, FechaInicio, FechaFin, NumeroUsos, Visibilidad, "
                            "TipoObjetivo, ValorObjetivo, TipoRegalo, ValorRegalo, NumeroUsosGlobal) "
                            "VALUES (?, 'Fidelidad', '20260101', '20261231', 0, 1, '3', 0, '2', 5, 0)"),
             {code});
}

} // namespace

class TestCartToolbar : public QObject
{
    Q_OBJECT

private slots:
    void buttonsLeadOn_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("filter");
        QTest::newRow("promotions") << "promociones" << SceneNames::catalogue << "promociones";
        QTest::newRow("favourites") << "favorito" << SceneNames::catalogue << "favoritos";
        QTest::newRow("coupons") << "cupones" << SceneNames::couponList << QString();
    }
    void buttonsLeadOn()
    {
        QFETCH(QString, button);
        QFETCH(QString, scene);
        QFETCH(QString, filter);
        EditionSettings edition;
        edition.showFavoritos = true;
        CartFixture cart(QSize(375, 667), edition);
        cart.harness->standInFor({scene}); // the road to it, not the scene itself
        showCoupons(cart);
        cart.run(
            QStringLiteral("INSERT INTO CAPPROMOCIONES (CODIGO, DESCRIPCION, FECHA_INICIO, FECHA_FINAL, BLOQUEADA) "
                           "VALUES ('PR1', 'Promo', '20260101', '20261231', '0')"));
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 4.5);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 2)));
        QVERIFY(cart.openCart());
        QVERIFY(cart.tapButton(button));
        // The step waits a moment, then opens the scene.
        QCOMPARE(cart.harness->scenes().currentSceneName(), SceneNames::cart);
        cart.harness->advance(CartScene::followUpDelayMs + 10);
        cart.harness->settle();
        QCOMPARE(cart.harness->scenes().currentSceneName(), scene);
        if (!filter.isEmpty())
            QCOMPARE(cart.harness->stub(scene)->openings.last().value(QStringLiteral("tipofiltro")).toString(), filter);
    }

    // Home -> cart -> its coupons button -> back -> back: the cart comes back, then the home
    // (the coupon list and the cart no longer send each other to and fro).
    void backFromTheCouponsOfTheCartLeadsHome()
    {
        CartFixture cart(QSize(375, 667));
        showCoupons(cart);
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 4.5);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 2)));
        QVERIFY(cart.harness->open(SceneNames::home));
        QVERIFY(cart.openCart());
        QVERIFY(cart.tapButton(QStringLiteral("cupones")));
        cart.harness->advance(CartScene::followUpDelayMs + 10);
        cart.harness->settle();
        QCOMPARE(cart.harness->scenes().currentSceneName(), SceneNames::couponList);

        for (const QString &expected : {SceneNames::cart, SceneNames::home}) {
            QVERIFY(cart.harness->pressBack());
            cart.harness->settle();
            QCOMPARE(cart.harness->scenes().currentSceneName(), expected);
        }
        QVERIFY(cart.harness->alerts().shown().isEmpty());
    }

    void searchButtonTogglesThePanel()
    {
        CartFixture cart;
        cart.harness->standInFor({SceneNames::searchPanel}); // the cart's toggle, not the panel
        QVERIFY(cart.openCart());
        QVERIFY(cart.tapButton(QStringLiteral("config")));
        cart.harness->settle();
        QCOMPARE(cart.harness->scenes().overlayName(), SceneNames::searchPanel);
        QVERIFY(cart.cart()->isOverlayOpen());
        // The panel leaves the bar free: a second tap only clears the flag, a third opens again.
        QVERIFY(cart.tapButton(QStringLiteral("config")));
        QVERIFY(!cart.cart()->isOverlayOpen());
        cart.harness->scenes().hideOverlay();
        cart.harness->settle();
        QVERIFY(cart.tapButton(QStringLiteral("config")));
        cart.harness->settle();
        QCOMPARE(cart.harness->scenes().overlayName(), SceneNames::searchPanel);
        QVERIFY(cart.cart()->isOverlayOpen());
    }

    void validCodeIsAppliedOnce_data()
    {
        QTest::addColumn<bool>("byApplyButton");
        QTest::newRow("return key, then the focus release") << false;
        QTest::newRow("apply button with the field focused") << true;
    }
    void validCodeIsAppliedOnce()
    {
        QFETCH(bool, byApplyButton);
        CartFixture cart;
        showCoupons(cart);
        addPercentCoupon(cart, QStringLiteral("FIEL5"));
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 10);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 2)));
        QVERIFY(cart.openCart());
        ScriptedTextField *field = cart.couponField();
        QVERIFY(field);
        field->type(QStringLiteral("FIEL5"));
        if (byApplyButton)
            cart.harness->tap(cart.cart()->couponApplyRect().center());
        else
            field->submit();
        cart.harness->advance(CartScene::followUpDelayMs + 10);
        cart.harness->settle();
        QCOMPARE(cart.alertMessages().size(), 1);
        QVERIFY(!cart.alertMessages().contains(Lang::text(QStringLiteral("error_invalid_promotional_code"))));
        QCOMPARE(CouponRecords::appliedCode(cart.sales()), QStringLiteral("FIEL5"));
        // The cart is drawn again with the coupon: a new field, not focused.
        QVERIFY(cart.couponField());
        QVERIFY(!cart.couponField()->hasFocus());
    }

    // The coupon box's placeholder and its button's label show whole in every language at
    // every size: drawn smaller where the room is short, never cut nor spilled.
    void theCouponBoxShowsItsWordsWhole_data() { ScreenHarness::addWindowSizesAndLanguages(); }
    void theCouponBoxShowsItsWordsWhole()
    {
        QFETCH(QSize, window);
        QFETCH(QString, language);
        CartFixture cart(window);
        Lang::setLanguage(cart.harness->engine().preferences(), language, Lang::Choice::ByUser);
        showCoupons(cart);
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 10);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 2)));
        QVERIFY(cart.openCart());
        ScriptedTextField *field = cart.couponField();
        QVERIFY(field);
        QCOMPARE(field->placeholder(), Lang::text(QStringLiteral("action_enter_coupon_code")));
        TextObject::Style placeholder = UiStyle::text(cart.state(), field->fontSize());
        QVERIFY2(TextObject::measureWidth(field->placeholder(), placeholder) <= field->geometry().width(),
                 qPrintable(field->placeholder()));
        const QStringList problems = TextProblems::shortened(cart.harness->stage());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void longCartChangesItsLastLine()
    {
        CartFixture cart;
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 1);
        cart.addArticle(QStringLiteral("Z9"), QStringLiteral("Zumo de naranja"), 2);
        for (int i = 0; i < 499; ++i)
            QVERIFY(cart.addLine(line(QStringLiteral("A1"), 1)));
        QVERIFY(cart.addLine(line(QStringLiteral("Z9"), 1)));
        QVERIFY(cart.openCart());
        TableView *table = cart.cart()->lineTable();
        QCOMPARE(table->rowCount(), 500);
        table->scrollToIndex(499);
        cart.harness->advance(10);
        QVERIFY(cart.rowTexts(499).contains(QStringLiteral("Zumo de naranja")));
        const double before = cart.data().cartHeader.total;
        QVERIFY(cart.tapButton(QStringLiteral("plus"), 499));
        QCOMPARE(cart.data().cartLines.last().Cantidad, 2.0);
        QCOMPARE(cart.data().cartLines.first().Cantidad, 1.0);
        QVERIFY(cart.data().cartHeader.total > before);
        QVERIFY(cart.rowTexts(499).contains(QStringLiteral("2")));
        QVERIFY(cart.harness->texts().contains(SalesNumbers::amountText(cart.data().cartHeader.Importe_total)
                                               + QStringLiteral(" €")));
    }
};

QTEST_MAIN(TestCartToolbar)
#include "tst_cart_toolbar.moc"
