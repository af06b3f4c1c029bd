// ctest-label: screen
// The sale popup's quantity form on a real store: what it opens with, the keypad, the unit
// list, the add checks and the ways it closes.
#include "sales/coupon_application.h"
#include "sales/coupon_records.h"
#include "sales/line_insertion.h"

#include <cmath>
#include <limits>

#include "sale_popup_fixture.h"

namespace {

// Row ids count from 1 in cart order, and -1 asks for a new line. A price of 0 leaves the popup to
// take the price from the article.
SaleParams paramsFor(const QString &article, int rowid = -1, double price = 0)
{
    SaleParams params;
    params.codi = article;
    params.rowid = rowid;
    params.preu = price;
    return params;
}

} // namespace

// The tests prepare settings, article and cart before openPopup, then press keys and read the
// popup's state, the texts on screen, the alerts and the parent's results. An entry in results
// that holds a value means an add, an empty entry means the popup closed without one, and no entry
// means it has handed nothing back.
class TestSalePopupQuantity : public QObject
{
    Q_OBJECT

private slots:
    void opening_data()
    {
        QTest::addColumn<double>("lineQuantity"); // < 0: no line in the cart
        QTest::addColumn<int>("rowid");
        QTest::addColumn<double>("multipleOf");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("amountShown");
        QTest::addColumn<double>("price");
        // The step is 6, so a new line starts at 6 and not at 1, and no amount appears until
        // something is changed.
        QTest::newRow("new line shows the step and no amount") << -1.0 << -1 << 6.0 << "6" << false << 2.5;
        // A cart line of 1 is raised to the step of 6, while the line of 12 in the next case is
        // left as it is.
        QTest::newRow("a line of one opens on the step") << 1.0 << 1 << 6.0 << "6" << true << 2.5;
        QTest::newRow("a line keeps its quantity") << 12.0 << 1 << 6.0 << "12" << true << 2.5;
        // A quantity of 0 opens as 1, the step, and the price must still come out as 2.5.
        QTest::newRow("a line of no quantity is priced from the article") << 0.0 << 1 << 1.0 << "1" << true << 2.5;
        // The cart is empty here, so row id 3 points at nothing and the popup must behave as it
        // does for -1.
        QTest::newRow("a rowid past the cart opens a new line") << -1.0 << 3 << 1.0 << "1" << false << 2.5;
    }
    void opening()
    {
        QFETCH(double, lineQuantity);
        QFETCH(int, rowid);
        QFETCH(double, multipleOf);
        QFETCH(QString, quantity);
        QFETCH(bool, amountShown);
        QFETCH(double, price);
        SalePopupFixture fixture;
        fixture.state().settings.unidadesMedida = false;
        // cant_defecto is the step that the expected opening quantities are built on.
        fixture.addArticle(QStringLiteral("A1"), 2.5,
                           {{QStringLiteral("solomultiplo"), 1}, {QStringLiteral("cant_defecto"), multipleOf}});
        // The negative marker is kept out of the cart. Zero is a real case and does get a line.
        if (lineQuantity >= 0) {
            QVERIFY(fixture.addCartLine(QStringLiteral("A1"), lineQuantity, QStringLiteral("UD")));
        }
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("A1"), rowid)));
        QVERIFY(fixture.popup());
        const QStringList shown = fixture.harness.texts();
        QVERIFY2(shown.contains(quantity), qPrintable(shown.join(QLatin1Char('|'))));
        QCOMPARE(fixture.popup()->state()->amountShown, amountShown);
        // The flag and the screen are checked against each other: a euro sign may appear only when
        // the state says that the amount is shown.
        QCOMPARE(shown.filter(QStringLiteral("€")).isEmpty(), !amountShown);
        QCOMPARE(fixture.popup()->state()->price, price);
        QVERIFY(shown.contains(text("coupon_add_to_cart")));
    }

    // These values must be treated like a missing price, so the popup falls back to the article's
    // 2.5.
    void aPriceParameterThatIsNoPriceIsLookedUp_data()
    {
        QTest::addColumn<double>("preu");
        QTest::newRow("negative") << -5.0;
        QTest::newRow("not a number") << std::nan("");
        // Infinity is greater than zero, so a plain "above zero" test would let it through. NaN
        // fails every such comparison. Both cases are needed to pin the check down.
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    }
    void aPriceParameterThatIsNoPriceIsLookedUp()
    {
        QFETCH(double, preu);
        SalePopupFixture fixture;
        fixture.addArticle(QStringLiteral("A1"), 2.5);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("A1"), -1, preu)));
        QCOMPARE(fixture.popup()->state()->price, 2.5);
    }

    // A quantity of 1e15 is far above the 999999 the keypad can reach, so neither a digit nor +
    // may alter it. Appending a 7 to a text with an exponent would change the exponent and give a
    // wildly different number.
    void aQuantityWrittenWithAnExponentTakesNoDigit()
    {
        SalePopupFixture fixture;
        fixture.state().settings.unidadesMedida = false;
        fixture.addArticle(QStringLiteral("A1"), 2.5);
        QVERIFY(fixture.addCartLine(QStringLiteral("A1"), 1e15, QStringLiteral("UD")));
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("A1"), 1)));
        fixture.typeDigit(7);
        fixture.tapPlus();
        QCOMPARE(fixture.popup()->state()->quantity, 1e15);
        // C is the way out of this state: after it the quantity is 0 and digits work again, so 7
        // gives 7.
        fixture.tapClear();
        fixture.typeDigit(7);
        QCOMPARE(fixture.popup()->state()->quantity, 7.0);
    }

    // Each character of the presses is one key, pressed from left to right on a freshly opened
    // popup that stands at 1.
    void keys_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("presses"); // digits, + - C
        QTest::addColumn<QString>("shown");
        QTest::newRow("the first digit replaces the quantity") << 1.0 << "5"
                                                               << "5";
        QTest::newRow("further digits are appended") << 1.0 << "52"
                                                     << "52";
        // The + takes 1 to 2, but it does not count as typing, so the 5 replaces the 2 and does
        // not make 25.
        QTest::newRow("the first digit replaces after + too") << 1.0 << "+5"
                                                              << "5";
        // 2 goes to 1 and then to 0, and the 3 must not be appended to that 0 or to the 2 typed
        // earlier.
        QTest::newRow("a digit after - reached 0 stands alone") << 1.0 << "2--3"
                                                                << "3";
        // The limit is six digits: the 7 is dropped and 123456 stays, with no wrap and no alert
        // expected.
        QTest::newRow("a seventh digit is ignored") << 1.0 << "1234567"
                                                    << "123456";
        // 999999 is the largest six-digit number, so + must respect the same limit as the digits.
        // The next case shows that the limit itself can still be reached.
        QTest::newRow("+ on 999999 is ignored") << 1.0 << "999999+"
                                                << "999999";
        QTest::newRow("+ on 999998 gives 999999") << 1.0 << "999998+"
                                                  << "999999";
        // The third minus finds 0 and leaves it there, so the quantity never turns negative.
        QTest::newRow("- stops at 0") << 1.0 << "2---"
                                      << "0";
        QTest::newRow("C clears") << 1.0 << "7C"
                                  << "0";
    }
    void keys()
    {
        QFETCH(QString, presses);
        QFETCH(QString, shown);
        SalePopupFixture fixture;
        fixture.state().settings.unidadesMedida = false;
        fixture.addArticle(QStringLiteral("A1"), 2.5);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("A1"))));
        // Anything other than +, - and C is taken as a digit, so the data rows may hold no other
        // characters.
        for (const QChar press : presses) {
            if (press == QLatin1Char('+'))
                fixture.tapPlus();
            else if (press == QLatin1Char('-'))
                fixture.tapMinus();
            else if (press == QLatin1Char('C'))
                fixture.tapClear();
            else
                fixture.typeDigit(press.digitValue());
        }
        // The state is compared through its text form and the screen is checked as well, so a
        // correct number that was not redrawn still fails.
        QCOMPARE(Values::valueText(fixture.popup()->state()->quantity), shown);
        QVERIFY(fixture.harness.texts().contains(shown));
    }

    // Typing 1 and 1 gives 11 and + makes it 12, and 12 x 1.05 = 12.60. The two decimals must be
    // kept, hence a price that does not end in a round amount.
    void plusRepricesAndShowsTheAmount()
    {
        SalePopupFixture fixture;
        fixture.state().settings.unidadesMedida = false;
        fixture.addArticle(QStringLiteral("A1"), 1.05);
        fixture.addUnit(QStringLiteral("UD"), QStringLiteral("Box"));
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("A1"))));
        fixture.typeDigit(1);
        fixture.typeDigit(1);
        fixture.tapPlus();
        QVERIFY2(fixture.harness.texts().contains(QStringLiteral("12.60 €")),
                 qPrintable(fixture.harness.texts().join(QLatin1Char('|'))));
    }

    // The popup only hands the result to its parent and leaves the cart alone, which is why the
    // cart is still empty at the end. The unit and price were not given in the parameters, so UD
    // and 2.5 are what the popup filled in itself.
    void addHandsTheResultAndSlidesDown()
    {
        SalePopupFixture fixture;
        fixture.state().settings.unidadesMedida = false;
        fixture.addArticle(QStringLiteral("A1"), 2.5);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("A1"))));
        fixture.typeDigit(4);
        fixture.tapAdd();
        QVERIFY(!fixture.popup());
        QCOMPARE(fixture.parent()->results.size(), 1);
        const std::optional<SaleResult> result = fixture.parent()->results.first();
        // The entry is an optional, so it has to be checked before its fields are read.
        QVERIFY(result);
        QCOMPARE(result->quantity, 4.0);
        QCOMPARE(result->article, QStringLiteral("A1"));
        QCOMPARE(result->unit, QStringLiteral("UD"));
        QCOMPARE(result->price, 2.5);
        QVERIFY(!result->hasVariantGrid);
        QVERIFY(fixture.data().cartLines.isEmpty());
    }

    void addChecks_data()
    {
        QTest::addColumn<QString>("rule"); // tipoSolomultiplo
        QTest::addColumn<double>("step");  // cant_defecto
        QTest::addColumn<QString>("unit"); // the unit the popup opens in
        QTest::addColumn<double>("stock"); // existencias
        QTest::addColumn<bool>("blockStock");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("alert"); // "" when the add goes through
        const QString multiple = QStringLiteral("The quantity must be a multiple of 6.");
        const QString stock = QStringLiteral("There is not enough stock of this product.");
        // The "-" marks a third outcome: the popup stays open, yet no alert is raised.
        QTest::newRow("zero does nothing") << "" << 1.0 << "UD" << 100.0 << false << "0"
                                           << "-";
        // 14 leaves 2 over when divided by 6, so it is refused. The 12 in the next case leaves
        // nothing and passes.
        QTest::newRow("14 is no multiple of 6") << "OBLIGATORIO" << 6.0 << "UD" << 100.0 << false << "14" << multiple;
        QTest::newRow("12 is a multiple of 6") << "OBLIGATORIO" << 6.0 << "UD" << 100.0 << false << "12"
                                               << "";
        // The step belongs to the article's own unit and does not bind boxes, so 7 boxes pass
        // although 7 is no multiple of 6.
        QTest::newRow("another unit steps by 1") << "OBLIGATORIO" << 6.0 << "CJ" << 1000.0 << false << "7"
                                                 << "";
        // Stock is compared in base units: 2 boxes x 6 = 12, which is more than 10. One box is 6
        // and fits.
        QTest::newRow("2 boxes of 6 exceed 10") << "" << 1.0 << "CJ" << 10.0 << true << "2" << stock;
        QTest::newRow("1 box of 6 fits in 10") << "" << 1.0 << "CJ" << 10.0 << true << "1"
                                               << "";
        // PL has no row that says how many units it holds, so 3 of it cannot be converted. The
        // quantity is then not held against the stock: 0 lets it pass, and only a stock below zero
        // refuses, as the next case shows.
        QTest::newRow("no unit row: stock 0 passes") << "" << 1.0 << "PL" << 0.0 << true << "3"
                                                     << "";
        QTest::newRow("no unit row: stock -1 refuses") << "" << 1.0 << "PL" << -1.0 << true << "3" << stock;
    }
    void addChecks()
    {
        QFETCH(QString, rule);
        QFETCH(double, step);
        QFETCH(QString, unit);
        QFETCH(double, stock);
        QFETCH(bool, blockStock);
        QFETCH(QString, typed);
        QFETCH(QString, alert);
        SalePopupFixture fixture;
        // With this setting off, a unit without a row such as PL can still be added.
        // aUnitNoLongerSoldIsRefused leaves the setting alone and sees the same unit refused.
        fixture.state().settings.unidadesMedida = false;
        fixture.state().settings.tipoSolomultiplo = rule;
        fixture.state().settings.bloquearVentaSinStock = blockStock;
        fixture.addArticle(QStringLiteral("A1"), 2.5,
                           {{QStringLiteral("cant_defecto"), step}, {QStringLiteral("existencias"), stock}});
        // Only CJ gets a row, with 6 units to the box. The PL cases depend on there being none for
        // PL.
        fixture.addSaleableUnit(QStringLiteral("A1"), QStringLiteral("CJ"), QStringLiteral("Caja"), 6);
        SaleParams params = paramsFor(QStringLiteral("A1"));
        params.unidadmedida = unit;
        QVERIFY(fixture.openPopup(params));
        for (const QChar digit : typed)
            fixture.typeDigit(digit.digitValue());
        fixture.tapAdd();
        // An add that goes through ends here. The checks further down are for the two outcomes in
        // which the popup stays open.
        if (alert.isEmpty()) {
            QVERIFY(!fixture.popup());
            QCOMPARE(fixture.parent()->results.size(), 1);
            QVERIFY(fixture.parent()->results.first());
            // The result carries the number as typed, in the chosen unit: one box is handed over
            // as 1 and not as 6.
            QCOMPARE(fixture.parent()->results.first()->quantity, typed.toDouble());
            return;
        }
        QVERIFY(fixture.popup());
        QVERIFY(fixture.parent()->results.isEmpty());
        // The "-" marker is turned back into an empty list, so that case also proves that no alert
        // came up.
        QCOMPARE(fixture.alertMessages(), alert == QLatin1String("-") ? QStringList() : QStringList{alert});
    }

    // The multiple check has to work on fractions: 0.5 is twice 0.25 and must pass. Whole-number
    // arithmetic would cut the step of 0.25 down to 0. Both values are exact in binary, so they
    // can be compared directly.
    void aQuarterStepTakesAHalf()
    {
        SalePopupFixture fixture;
        fixture.state().settings.unidadesMedida = false;
        fixture.state().settings.tipoSolomultiplo = QStringLiteral("OBLIGATORIO");
        fixture.addArticle(QStringLiteral("A1"), 2.5, {{QStringLiteral("cant_defecto"), 0.25}});
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("A1"))));
        fixture.tapPlus(); // 0.25 + 0.25
        QCOMPARE(fixture.popup()->state()->quantity, 0.5);
        fixture.tapAdd();
        QVERIFY(fixture.alertMessages().isEmpty());
        QCOMPARE(fixture.parent()->results.size(), 1);
        QCOMPARE(fixture.parent()->results.first()->quantity, 0.5);
    }

    // The check belongs to the add and not to the opening: the popup opens normally for this
    // customer and refuses only when add is pressed, staying open with no result.
    void aCustomerWithPendingReceiptsIsStopped()
    {
        SalePopupFixture fixture;
        fixture.state().settings.unidadesMedida = false;
        // The customer check is reached through the edition's hooks, so they are set before the
        // popup opens.
        fixture.state().hooks = thisEditionHooks();
        fixture.data().customer.estado = 2;
        fixture.addArticle(QStringLiteral("A1"), 2.5);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("A1"))));
        fixture.tapAdd();
        QVERIFY(fixture.popup());
        QCOMPARE(fixture.alertMessages(), QStringList{text("error_pending_receipts")});
        QVERIFY(fixture.parent()->results.isEmpty());
    }

    // An add that would break the applied coupon's objective asks first and the popup stays
    // open: yes takes the coupon off the order, no keeps it.
    void anAddThatBreaksTheCouponAsksFirst_data()
    {
        // The position of the button pressed in the question: 0 is yes and 1 is no.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("couponKept");
        QTest::newRow("yes removes the coupon") << 0 << false;
        QTest::newRow("no keeps it") << 1 << true;
    }
    // The lines hold 4 + 3 = 7 units against an objective of 6. Changing the second line from 3 to
    // 1 leaves 4 + 1 = 5, which falls short, so the popup has to ask.
    void anAddThatBreaksTheCouponAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, couponKept);
        SalePopupFixture fixture;
        fixture.state().settings.unidadesMedida = false;
        fixture.state().settings.showCupones = true;
        fixture.addArticle(QStringLiteral("A1"), 2.5);
        fixture.addArticle(QStringLiteral("A3"), 2.5);
        QVERIFY(fixture.addCartLine(QStringLiteral("A1"), 4, QStringLiteral("UD")));
        QVERIFY(fixture.addCartLine(QStringLiteral("A3"), 3, QStringLiteral("UD")));
        // Seven units bought of six asked for, 10 % off every line.
        auto coupon = std::make_shared<Coupon>();
        coupon->Codigo = QStringLiteral("CUP1");
        coupon->TipoObjetivo = QStringLiteral("1-1");
        coupon->ValorObjetivo = 6;
        coupon->TipoRegalo = QStringLiteral("2");
        coupon->ValorRegalo = 10;
        fixture.data().coupons.append(coupon);
        static_cast<void>(
            CouponApplication::apply(fixture.harness.app().app().coupons(), coupon, {})); // applied before
        // Makes sure that the coupon really is on the order. Without this, the "yes" case could
        // pass with a coupon that was never applied.
        QCOMPARE(CouponRecords::appliedCode(fixture.sales()), QStringLiteral("CUP1"));

        // The answer is queued before the add is pressed, because the question comes up during
        // that press.
        fixture.harness.alerts().answerNext(answer);
        // Row id 2 is the A3 line, the second one added, so the add replaces its 3 units and does
        // not put more on top.
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("A3"), 2)));
        fixture.tapClear();
        fixture.typeDigit(1);
        fixture.tapAdd();

        QCOMPARE(fixture.alertMessages(), QStringList{text("coupon_request_deletion_confirmation")});
        QVERIFY(fixture.popup());
        // Neither answer carries the add through: even after yes the parent has received nothing.
        QVERIFY(fixture.parent()->results.isEmpty());
        // The stored records and the coupon held in memory must agree, so both are checked for
        // each answer.
        QCOMPARE(CouponRecords::appliedCode(fixture.sales()).isEmpty(), !couponKept);
        QCOMPARE(bool(fixture.data().appliedCoupon), couponKept);
    }

    // Four units are stored and two are offered. The list is read once from the pad, for its order
    // and content, and once from the screen, for its labels.
    void theUnitListOffersTheSaleableUnits()
    {
        SalePopupFixture fixture;
        // Adds the column that the rows below fill in, so it has to run before the first of those
        // inserts.
        QSqlQuery(fixture.db()).exec(QStringLiteral("ALTER TABLE unidadmedida_producto ADD COLUMN bloquearventa bit"));
        fixture.addArticle(QStringLiteral("A1"), 2.0);
        fixture.addUnit(QStringLiteral("CJ"), QStringLiteral("Box"));
        fixture.insertRow(QStringLiteral("unidadmedida_producto"),
                          {{QStringLiteral("codic_article"), QStringLiteral("A1")},
                           {QStringLiteral("unidadmedida"), QStringLiteral("UD")},
                           {QStringLiteral("descripcion"), QStringLiteral("Unit")},
                           {QStringLiteral("cantidad"), 1},
                           {QStringLiteral("bloquearventa"), 0}});
        fixture.insertRow(QStringLiteral("unidadmedida_producto"),
                          {{QStringLiteral("codic_article"), QStringLiteral("A1")},
                           {QStringLiteral("unidadmedida"), QStringLiteral("CJ")},
                           {QStringLiteral("descripcion"), QStringLiteral("Box")},
                           {QStringLiteral("cantidad"), 6},
                           {QStringLiteral("bloquearventa"), 0}});
        // PL has a valid quantity and is left out only because bloquearventa is 1.
        fixture.insertRow(QStringLiteral("unidadmedida_producto"),
                          {{QStringLiteral("codic_article"), QStringLiteral("A1")},
                           {QStringLiteral("unidadmedida"), QStringLiteral("PL")},
                           {QStringLiteral("descripcion"), QStringLiteral("Pallet")},
                           {QStringLiteral("cantidad"), 600},
                           {QStringLiteral("bloquearventa"), 1}});
        // KG is stored without cantidad and bloquearventa, and must not be offered either.
        fixture.insertRow(QStringLiteral("unidadmedida_producto"),
                          {{QStringLiteral("codic_article"), QStringLiteral("A1")},
                           {QStringLiteral("unidadmedida"), QStringLiteral("KG")},
                           {QStringLiteral("descripcion"), QStringLiteral("Kilo")}});
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("A1"))));
        QStringList units;
        for (const SaleableUnit &unit : fixture.pad()->units())
            units << unit.unidadmedida;
        // CJ comes first although UD was inserted first, so the list does not follow the order of
        // insertion. The tap on the first row further down relies on this.
        QCOMPARE(units, (QStringList{QStringLiteral("CJ"), QStringLiteral("UD")}));
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("Box (6)")));
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("Unit (1)")));

        // Typed before the unit is changed, to show that choosing another unit keeps the 3.
        fixture.typeDigit(3);
        const QRectF list = fixture.pad()->unitListRect();
        fixture.harness.tap(QPointF(list.left() + 20, list.top() + 10)); // the first row: Box
        QCOMPARE(fixture.popup()->state()->unit, QStringLiteral("CJ"));
        QCOMPARE(fixture.popup()->state()->quantity, 3.0);
        // 3 boxes x 6 units x 2.0 = 36.00, so the amount follows the unit and not just the typed
        // number.
        QVERIFY2(fixture.harness.texts().contains(QStringLiteral("36.00 €")),
                 qPrintable(fixture.harness.texts().join(QLatin1Char('|'))));
        fixture.tapAdd();
        QCOMPARE(fixture.parent()->results.size(), 1);
        QCOMPARE(fixture.parent()->results.first()->unit, QStringLiteral("CJ"));

        // With this setting the label loses its count. The list is searched for a whole text equal
        // to "Box", so "Box (6)" would not satisfy the check.
        fixture.state().settings.mostrarStrUMPrecioTarifa = QStringLiteral("1");
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("A1"))));
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("Box")));
    }

    // A refusal must not leave the popup stuck: PL has no row and is turned down, then CJ is
    // picked from the list and the same popup accepts the add.
    void aUnitNoLongerSoldIsRefused()
    {
        SalePopupFixture fixture;
        fixture.addArticle(QStringLiteral("A1"), 2.0);
        fixture.addSaleableUnit(QStringLiteral("A1"), QStringLiteral("CJ"), QStringLiteral("Box"), 6);
        SaleParams params = paramsFor(QStringLiteral("A1"));
        params.unidadmedida = QStringLiteral("PL");
        QVERIFY(fixture.openPopup(params));
        fixture.tapAdd();
        QVERIFY(fixture.popup());
        QCOMPARE(fixture.alertMessages(), QStringList{text("error_product_not_available_description")});
        // CJ is the one unit stored for the article, so the first row of the list is the right
        // place to tap.
        const QRectF list = fixture.pad()->unitListRect();
        fixture.harness.tap(QPointF(list.left() + 20, list.top() + 10));
        fixture.tapAdd();
        QCOMPARE(fixture.parent()->results.size(), 1);
        QCOMPARE(fixture.parent()->results.first()->unit, QStringLiteral("CJ"));
    }

    // Opening succeeds even though no such article exists. The popup then raises the alert and
    // closes by itself.
    void anArticleGoneIsRefusedAndCloses()
    {
        SalePopupFixture fixture;
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("GONE"))));
        // Lets the closing run to its end before the test looks for the popup.
        fixture.harness.settle();
        QVERIFY(!fixture.popup());
        QCOMPARE(fixture.alertMessages(), QStringList{text("error_product_not_available_description")});
        // The parent is still told once that the popup has closed, with an empty entry, so it is
        // not left waiting for a result.
        QCOMPARE(fixture.parent()->results.size(), 1);
        QVERIFY(!fixture.parent()->results.first());
    }

    void closingWithoutAddHandsNoResult_data()
    {
        QTest::addColumn<bool>("backKey");
        QTest::newRow("a touch on the dimmed area") << false;
        QTest::newRow("the back key") << true;
    }
    void closingWithoutAddHandsNoResult()
    {
        QFETCH(bool, backKey);
        SalePopupFixture fixture;
        fixture.addArticle(QStringLiteral("A1"), 2.0);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("A1"))));
        // The touch lands 40 above the top edge of the panel, in the middle of its width. A point
        // inside the panel would not close the popup.
        if (backKey)
            QVERIFY(fixture.harness.pressBack());
        else
            fixture.harness.tap(
                QPointF(fixture.popup()->panelRect().center().x(), fixture.popup()->panelRect().top() - 40));
        fixture.harness.settle();
        QVERIFY(!fixture.popup());
        // Exactly one entry, and an empty one: the parent hears of the closing but must not take
        // it for an add.
        QCOMPARE(fixture.parent()->results.size(), 1);
        QVERIFY(!fixture.parent()->results.first());
    }

    // The turn from upright to sideways must keep more than the number. The 1 typed afterwards is
    // appended to give 421; if the keypad had forgotten that typing was under way, the 1 would
    // replace the 42.
    void aResizeKeepsWhatWasTyped()
    {
        SalePopupFixture fixture;
        fixture.addArticle(QStringLiteral("A1"), 2.0);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("A1"))));
        fixture.typeDigit(4);
        fixture.typeDigit(2);
        fixture.harness.stage().resizeWindow(QSize(667, 375));
        // Moves time on a little so that the new size has taken effect before the texts are read.
        fixture.harness.advance(1);
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("42")));
        fixture.typeDigit(1);
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("421")));
    }

    void pictures_data() { ScreenHarness::addWindowSizes(); }
    // Opens on an existing line of 12, so the pictures include the amount, and gives the article
    // three units so that the unit list has several rows.
    void pictures()
    {
        QFETCH(QSize, window);
        SalePopupFixture fixture(window);
        fixture.addArticle(QStringLiteral("A1"), 1.05);
        fixture.addUnit(QStringLiteral("UD"), QStringLiteral("Unidad"));
        fixture.addSaleableUnit(QStringLiteral("A1"), QStringLiteral("UD"), QStringLiteral("Unidad"), 1);
        fixture.addSaleableUnit(QStringLiteral("A1"), QStringLiteral("CJ"), QStringLiteral("Caja"), 6);
        fixture.addSaleableUnit(QStringLiteral("A1"), QStringLiteral("PK"), QStringLiteral("Paquete"), 12);
        QVERIFY(fixture.addCartLine(QStringLiteral("A1"), 12.0, QStringLiteral("UD")));
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("A1"), 1)));
        QVERIFY(fixture.harness.saveScreen(SceneNames::salePopup));
    }
};

QTEST_MAIN(TestSalePopupQuantity)
#include "tst_sale_popup_quantity.moc"
