// ctest-label: screen
// The replenishment view: what its rows show, and its plus and minus, which write the cart line
// at once (plus) or 150 ms later (minus), with quick presses, a stock shortage, a hidden scene
// and a unit change in between.
#include "app/value_conversions.h"
#include "engine/widgets/button.h"
#include "sales/coupon_application.h"
#include "sales/coupon_records.h"
#include "sales/line_insertion.h"
#include "screens/catalogue/replenishment_steps.h"
#include "ui/selection_params.h"

#include "catalogue_fixture.h"

namespace {

// The article with its net price and a tariff row of that price, which prices its cart lines;
// `step` > 0 sells it only in multiples of that.
void addArticle(const CatalogueFixture &f, const QString &code, double price, double step = 0, double stock = 100)
{
    // A QVERIFY that fails in a helper marks the test as failed but returns from the helper alone,
    // so the calling test function runs on. The tests insert their rows first and call
    // readArticles() afterwards.
    QVERIFY(f.insert(QStringLiteral("articles"),
                     {{"codic_article", code},
                      {"desc_article", QStringLiteral("Article ") + code},
                      {"preunet", price},
                      {"unidadmedida", "UD"},
                      {"cant_defecto", step},
                      {"solomultiplo", step > 0 ? 1 : 0},
                      {"existencias", stock}}));
    // This row is for the unit UD, the same one addCartLine() requests, so a line of the article
    // finds a price for its unit.
    QVERIFY(f.insert(QStringLiteral("tarixprodu"),
                     {{"codic_article", code}, {"codic_tarifa", "T1"}, {"unidadmedida", "UD"}, {"preu", price}}));
}

void addCartLine(const CatalogueFixture &f, const QString &code, double quantity)
{
    // The line goes in through insertLine() instead of being appended to cartLines, so it is
    // stored as well: theCouponQuestionOpenAsTheSceneLeaves() counts one stored row for A1 without
    // having pressed plus.
    LineRequest request;
    request.num_producto = code;
    request.Cantidad = quantity;
    request.unidadmedida = QStringLiteral("UD");
    QVERIFY(insertLine(f.sales(), request));
}

void press(const CatalogueFixture &f, const QString &id, int times = 1)
{
    // The clock is not advanced between presses, so several of them count as quick ones. A test
    // that waits for a delayed write advances the harness itself.
    for (int time = 0; time < times; ++time) {
        // The button is looked up again for each press, so a row redrawn by the previous press
        // cannot leave a stale pointer here. value(0) gives null when no button has this id, and
        // the check below then names the id.
        ButtonObject *button = CatalogueFixture::findButtons(f.harness.stage().root(), id).value(0);
        QVERIFY2(button, qPrintable(id));
        f.harness.tap(button->stageBounds().center());
    }
}

QString shownQuantity(const CatalogueFixture &f)
{
    // Takes the first object named "quantity" on the stage, so it suits tests with a single
    // article. Without such an object the result is an empty string, which the signed-out test
    // relies on.
    const auto *text =
        qobject_cast<TextObject *>(CatalogueFixture::findNamed(f.harness.stage().root(), QStringLiteral("quantity")));
    return text ? text->text() : QString();
}

double cartQuantity(const CatalogueFixture &f)
{
    // Reads the first line only. An empty cart and a line of quantity 0 both give 0, so tests that
    // must tell them apart also check the number of lines.
    return f.data().cartLines.isEmpty() ? 0 : f.data().cartLines.first().Cantidad;
}

// Coupons shown, and one line of A1 under an applied coupon for any purchase (10 % off), which
// removing that only line would break.
void lineUnderCoupon(const CatalogueFixture &f)
{
    f.state().settings.showCupones = true;
    addArticle(f, QStringLiteral("A1"), 2);
    f.readArticles();
    // The line has to be in the cart before the coupon is applied below, and its article has to be
    // read before the line is inserted.
    addCartLine(f, QStringLiteral("A1"), 1);
    auto coupon = std::make_shared<Coupon>();
    coupon->Codigo = QStringLiteral("CUP1");
    coupon->TipoObjetivo = QStringLiteral("3");
    coupon->TipoRegalo = QStringLiteral("2");
    coupon->ValorRegalo = 10;
    f.data().coupons.append(coupon);
    static_cast<void>(CouponApplication::apply(f.harness.app().app().coupons(), coupon, {})); // nothing follows
    // Gives whatever the application leaves running time to end before the test opens the
    // catalogue.
    f.harness.advance(1000);
    // Confirms the starting point of both coupon tests: with no coupon applied, a minus would have
    // nothing to ask about.
    QCOMPARE(CouponRecords::appliedCode(f.sales()), QStringLiteral("CUP1"));
}

// A signed-in customer in the replenishment view over one article.
struct ReplenishmentView
{
    // Sets the view and the price setting but opens nothing. The test adds its articles and cart
    // lines and then calls f.open(), so the first drawing already finds them.
    explicit ReplenishmentView(QSize window = QSize(375, 667))
        : f(window)
    {
        f.state().settings.tipoCatalogo = 3;
        f.state().settings.ventaSiConcertado = false;
    }
    CatalogueFixture f;
};

} // namespace

// Each test builds its own ReplenishmentView, so no cart or article passes from one to the next.
// The order is the same throughout: settings and articles, readArticles(), cart lines, open(),
// then presses, with the delay passed through harness.advance().
class TestCatalogueReplenishment : public QObject
{
    Q_OBJECT

private slots:
    void theRowShowsTheArticleAndItsCartLine_data() { ScreenHarness::addWindowSizes(); }
    void theRowShowsTheArticleAndItsCartLine()
    {
        QFETCH(QSize, window);
        ReplenishmentView r(window);
        addArticle(r.f, QStringLiteral("A1"), 2.5);
        addArticle(r.f, QStringLiteral("B1"), 1.25);
        // addArticle() names the article "Article A1", so the long name is written over it. This
        // has to come before readArticles(), or the row would be drawn with the short name.
        QVERIFY(r.f.run(QStringLiteral("UPDATE articles SET desc_article='Aceite de oliva virgen extra 5 l' "
                                       "WHERE codic_article='A1'")));
        r.f.readArticles();
        addCartLine(r.f, QStringLiteral("A1"), 3);
        r.f.open();
        const QStringList texts = r.f.harness.texts();
        QVERIFY2(texts.contains(QStringLiteral("Aceite de oliva virgen extra 5 l")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("3")));
        // A1 has 3 units at 2.50, so its row shows 7.50. B1 has no cart line and shows 0.00, which
        // proves that a row without a line still draws its amount.
        QVERIFY(texts.contains(QStringLiteral("7.50 €")));
        QVERIFY(texts.contains(QStringLiteral("0.00 €")));
        QCOMPARE(CatalogueFixture::findButtons(r.f.harness.stage().root(), QStringLiteral("up")).size(), qsizetype(2));
        QVERIFY(r.f.harness.saveScreen(QStringLiteral("catalogo-reposicion")));
    }

    void aSignedOutUserGetsNoControls()
    {
        ReplenishmentView r;
        addArticle(r.f, QStringLiteral("A1"), 2.5);
        r.f.readArticles();
        // The user is cleared before open(), so the rows are drawn signed out from the start.
        r.f.state().user.clear();
        r.f.open();
        QVERIFY(CatalogueFixture::findButtons(r.f.harness.stage().root(), QStringLiteral("up")).isEmpty());
        QVERIFY(shownQuantity(r.f).isEmpty());
    }

    // Sold only by six: plus from 0 gives 6, then 12; minus never goes below 0.
    void plusAndMinusStepByTheMultiple_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<double>("after");
        QTest::addColumn<int>("lines");
        QTest::newRow("plus from 0: a line of 6") << 0.0 << "up" << 6.0 << 1;
        QTest::newRow("plus from 6 gives 12") << 6.0 << "up" << 12.0 << 1;
        QTest::newRow("minus from 6 removes the line") << 6.0 << "down" << 0.0 << 0;
        // 4 - 6 would be -2; the result is held at 0, and a quantity of 0 means that the line
        // goes, both from the cart and from the stored rows.
        QTest::newRow("minus from 4 removes it as well") << 4.0 << "down" << 0.0 << 0;
        QTest::newRow("minus at 0 does nothing") << 0.0 << "down" << 0.0 << 0;
    }
    void plusAndMinusStepByTheMultiple()
    {
        QFETCH(double, start);
        QFETCH(QString, button);
        QFETCH(double, after);
        QFETCH(int, lines);
        ReplenishmentView r;
        // Goes together with the article's own data: addArticle() with a step of 6 stores
        // solomultiplo 1 and cant_defecto 6.
        r.f.state().settings.tipoSolomultiplo = QStringLiteral("AUTO");
        addArticle(r.f, QStringLiteral("A1"), 2, 6);
        r.f.readArticles();
        // A start of 0 adds no line at all, so plus has to create one and minus has to cope with
        // none.
        if (start > 0)
            addCartLine(r.f, QStringLiteral("A1"), start);
        r.f.open();
        press(r.f, button);
        // One millisecond past the delay, so a waiting minus has been written. A plus needs no
        // wait, but the same pass also shows that nothing changes its result later.
        r.f.harness.advance(ReplenishmentSteps::writeDelayMs + 1);
        QCOMPARE(r.f.data().cartLines.size(), qsizetype(lines));
        QCOMPARE(cartQuantity(r.f), after);
        QCOMPARE(r.f.storedLines(QStringLiteral("A1")), lines);
        QCOMPARE(shownQuantity(r.f), Values::valueText(after));
    }

    void fiftyQuickPlusesMakeOneLineOfFifty()
    {
        ReplenishmentView r;
        addArticle(r.f, QStringLiteral("A1"), 2);
        r.f.readArticles();
        r.f.open();
        // No time is advanced, so all 50 presses have to be written as they come. The second and
        // later ones must find the line made by the first: one cart line and one stored row, not
        // 50.
        press(r.f, QStringLiteral("up"), 50);
        QCOMPARE(r.f.data().cartLines.size(), qsizetype(1));
        QCOMPARE(cartQuantity(r.f), 50.0);
        QCOMPARE(r.f.storedLines(QStringLiteral("A1")), 1);
        QCOMPARE(shownQuantity(r.f), QStringLiteral("50"));
    }

    // Quick minuses show each step and write once, the last value, after the wait.
    void quickMinusesWriteOnce()
    {
        ReplenishmentView r;
        addArticle(r.f, QStringLiteral("A1"), 2);
        r.f.readArticles();
        addCartLine(r.f, QStringLiteral("A1"), 5);
        r.f.open();
        press(r.f, QStringLiteral("down"), 3);
        // The row has gone 5, 4, 3, 2, while the cart still holds 5 because the delay has not run
        // out.
        QCOMPARE(shownQuantity(r.f), QStringLiteral("2"));
        QCOMPARE(cartQuantity(r.f), 5.0);
        press(r.f, QStringLiteral("up")); // a plus goes on from what is shown, at once
        // 2 + 1 = 3. Counting from the cart's 5 would give 6 and lose the three minuses.
        QCOMPARE(cartQuantity(r.f), 3.0);
        // Passes the time at which the waiting minus would have written its 2; the plus must have
        // replaced it, so the quantity stays 3.
        r.f.harness.advance(ReplenishmentSteps::writeDelayMs + 1);
        QCOMPARE(cartQuantity(r.f), 3.0);
        QCOMPARE(shownQuantity(r.f), QStringLiteral("3"));
    }

    // Leaving the catalogue while a minus waits writes it, and so does removing the scene where
    // it stands: the user saw the quantity, and the write's timer ends with the scene.
    void leavingTheSceneWritesWhatWaits_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::newRow("back to the menu") << false;
        QTest::newRow("the scene removed as it shows") << true;
    }
    void leavingTheSceneWritesWhatWaits()
    {
        QFETCH(bool, removed);
        ReplenishmentView r;
        addArticle(r.f, QStringLiteral("A1"), 2);
        r.f.readArticles();
        addCartLine(r.f, QStringLiteral("A1"), 2);
        r.f.open();
        press(r.f, QStringLiteral("down"), 2);
        // Makes sure that a write is really waiting. Otherwise the checks after leaving would
        // prove nothing about it.
        QVERIFY(r.f.catalogue()->replenishmentSteps()->pending(QStringLiteral("A1"), QStringLiteral("UD")));
        QCOMPARE(cartQuantity(r.f), 2.0);
        if (removed) {
            // Here the scene is taken away while it is the current one, without the change of
            // scene that the back button causes.
            r.f.harness.scenes().removeScene(SceneNames::catalogue);
            QVERIFY(!r.f.harness.scenes().scene(SceneNames::catalogue));
        } else {
            QVERIFY(r.f.tapNamed(QStringLiteral("back")));
            r.f.harness.settle();
            QCOMPARE(r.f.harness.scenes().currentSceneName(), SceneNames::home);
        }
        QVERIFY(r.f.data().cartLines.isEmpty());
        QCOMPARE(r.f.storedLines(QStringLiteral("A1")), 0);
        // Runs well past the write delay, so a timer left over from the scene would show itself by
        // changing the cart.
        r.f.harness.advance(1000);
        QVERIFY(r.f.data().cartLines.isEmpty());
    }

    // A minus waits; meanwhile the line goes (a unit change): the wait writes nothing.
    void aMinusNeverWritesALineThatWentMeanwhile()
    {
        ReplenishmentView r;
        addArticle(r.f, QStringLiteral("A1"), 2);
        QVERIFY(r.f.insert(QStringLiteral("unidadmedida_producto"),
                           {{"codic_article", "A1"}, {"unidadmedida", "CJ"}, {"cantidad", 6}}));
        r.f.readArticles();
        addCartLine(r.f, QStringLiteral("A1"), 4);
        r.f.open();
        press(r.f, QStringLiteral("down"));
        // Hands the chooser's answer to the scene directly, without opening the chooser: unit CJ
        // for article A1.
        r.f.catalogue()->popupSelect(
            PopupResult{QStringLiteral("selectUM"), QStringLiteral("CJ"), QStringLiteral("A1")});
        QVERIFY(r.f.data().cartLines.isEmpty());
        // The minus had been waiting to write 3 units of UD. Its line no longer exists, and
        // writing now would bring back a line in the old unit.
        r.f.harness.advance(ReplenishmentSteps::writeDelayMs + 1);
        QVERIFY(r.f.data().cartLines.isEmpty());
        QCOMPARE(r.f.storedLines(QStringLiteral("A1")), 0);
        // The next plus starts the new unit's line.
        press(r.f, QStringLiteral("up"));
        QCOMPARE(r.f.data().cartLines.size(), qsizetype(1));
        QCOMPARE(r.f.data().cartLines.first().unidadmedida, QStringLiteral("CJ"));
    }

    void aPlusBeyondTheStockIsRefused()
    {
        ReplenishmentView r;
        r.f.state().settings.bloquearVentaSinStock = true;
        addArticle(r.f, QStringLiteral("A1"), 2, 0, 12);
        // One UD holds 6 units of stock, so two of them use exactly the 12 in stock and are
        // accepted. A third would need 18 and is refused, leaving the quantity at 2 with an alert.
        QVERIFY(r.f.insert(QStringLiteral("unidadmedida_producto"),
                           {{"codic_article", "A1"}, {"unidadmedida", "UD"}, {"cantidad", 6}}));
        r.f.readArticles();
        r.f.open();
        press(r.f, QStringLiteral("up"), 2);
        QCOMPARE(cartQuantity(r.f), 2.0);
        QVERIFY(r.f.alertMessages().isEmpty());
        press(r.f, QStringLiteral("up"));
        QCOMPARE(cartQuantity(r.f), 2.0);
        QVERIFY(r.f.alertMessages().contains(Lang::text(QStringLiteral("error_product_out_of_stock"))));
    }

    void theUnitButtonOpensTheUnitChooser()
    {
        ReplenishmentView r;
        r.f.harness.standInFor({SceneNames::selection});
        addArticle(r.f, QStringLiteral("A1"), 2);
        for (const char *unit : {"UD", "CJ"}) {
            QVERIFY(r.f.insert(QStringLiteral("unidadmedida_producto"),
                               {{"codic_article", "A1"}, {"unidadmedida", unit}, {"cantidad", 1}}));
        }
        // The unit's own rows above carry no description, so the "Unidad" expected below comes
        // from this table.
        QVERIFY(r.f.insert(QStringLiteral("unidadmedida"), {{"codigo", "UD"}, {"descripcion", "Unidad"}}));
        r.f.readArticles();
        r.f.open();
        press(r.f, QStringLiteral("changeUM"));
        r.f.harness.settle();
        const StubScene *popup = r.f.harness.stub(SceneNames::selection);
        QVERIFY(popup);
        const PopupParams params = PopupParams::fromParams(popup->openings.value(0));
        QCOMPARE(params.tipo, QStringLiteral("selectUM"));
        QCOMPARE(params.article, QStringLiteral("A1"));
        QCOMPARE(params.curUMDesc, QStringLiteral("Unidad"));
        QVERIFY(r.f.catalogue()->isOverlayOpen());
    }

    // A minus that would break the applied coupon asks first: "no" shows the old quantity again
    // and writes nothing; "yes" takes the coupon off, then writes.
    void theCouponQuestionOnMinus_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("couponKept");
        // The answer is the index of the alert's button: 0 is yes and 1 is no. The line holds one
        // unit, so the number of lines left is also the quantity shown at the end.
        QTest::newRow("no keeps the line and the coupon") << 1 << 1 << true;
        QTest::newRow("yes removes the coupon, then the line") << 0 << 0 << false;
    }
    void theCouponQuestionOnMinus()
    {
        QFETCH(int, answer);
        QFETCH(int, lines);
        QFETCH(bool, couponKept);
        ReplenishmentView r;
        lineUnderCoupon(r.f);
        r.f.open();
        // The answer is set up before the press because the question opens on the press itself,
        // not when the delay ends.
        r.f.harness.alerts().answerNext(answer);
        press(r.f, QStringLiteral("down"));
        r.f.harness.advance(ReplenishmentSteps::writeDelayMs + 10);
        // Comparing the whole list also proves that the question was asked once, and that no other
        // alert came with it.
        QCOMPARE(r.f.alertMessages(), QStringList{Lang::text(QStringLiteral("coupon_request_deletion_confirmation"))});
        QCOMPARE(CouponRecords::appliedCode(r.f.sales()).isEmpty(), !couponKept);
        QCOMPARE(r.f.data().cartLines.size(), qsizetype(lines));
        QCOMPARE(shownQuantity(r.f), QString::number(lines));
    }

    // The question is still open as the catalogue leaves: nothing was agreed, so nothing is
    // written, and a "yes" given once the scene has gone takes nothing away.
    void theCouponQuestionOpenAsTheSceneLeaves()
    {
        ReplenishmentView r;
        lineUnderCoupon(r.f);
        r.f.open();
        press(r.f, QStringLiteral("down"));
        QCOMPARE(r.f.harness.alerts().pendingCount(), 1);
        QVERIFY(r.f.tapNamed(QStringLiteral("back")));
        r.f.harness.settle();
        QCOMPARE(r.f.harness.scenes().currentSceneName(), SceneNames::home);
        // The answer is accepted, so the question did outlive the scene. What is tested is that
        // this late yes no longer has any effect on the coupon or the line.
        QVERIFY(r.f.harness.alerts().answer(0));
        r.f.harness.advance(1000);
        QCOMPARE(CouponRecords::appliedCode(r.f.sales()), QStringLiteral("CUP1"));
        QCOMPARE(cartQuantity(r.f), 1.0);
        QCOMPARE(r.f.storedLines(QStringLiteral("A1")), 1);
    }
};

QTEST_MAIN(TestCatalogueReplenishment)
#include "tst_catalogue_replenishment.moc"
