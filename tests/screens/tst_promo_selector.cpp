// ctest-label: screen
// The promotions scene: the candidates of each step, the line's rule under its three kinds,
// the gifts and their refusals, the cart lines it leaves, an edit of a line already in the
// cart, a line whose day has ended, the pages of a long list and the product sheet's return.
#include "promo_fixture.h"

namespace {

const QDate monthStart(2026, 3, 1);
const QDate monthEnd(2026, 3, 31);

using Row = PromoFixture::Row;

} // namespace

// QtTest runs the private slots in order, and a slot named like another plus `_data` supplies that
// one's rows. Candidate numbers passed to `press` are places in the scene's list, so they move
// when a fixed row joins: with F1 present, A1 goes from 0 to 1. Cart lines read as article, kind
// (O for products, R for gifts), promotion/line, quantity and amount: `A1:O:PR1/1:10:5.00` is ten
// of A1 at 0.50. Working rows read as article, kind, fixed flag and quantity, as in `F1:O:1:2.0`.
class TestPromoSelector : public QObject
{
    Q_OBJECT

private:
    // PR1 line 1: `multiple` rule, free choice among A1 and A2 (a group of 10), gifts G1 and G2
    // (1 each, times the multiplier) unless the line is of prices alone.
    enum class Gifts { G1AndG2, None };
    // `multiple` is the line's rule: 0 is the simple one, 1 the multiple one and 2 the one that
    // accepts whole multiples only. `target` is the quantity the products step asks for, and 0
    // makes a line that asks for nothing. The slots that call this rely on A1 coming before A2 and
    // G1 before G2.
    static void freeChoicePromotion(PromoFixture &f, int multiple, double target = 10, Gifts gifts = Gifts::G1AndG2)
    {
        f.addArticle(QStringLiteral("A1"), QStringLiteral("Mineral water 1.5 l"), 0.6);
        f.addArticle(QStringLiteral("A2"), QStringLiteral("Sparkling water 1 l"), 0.7);
        f.addArticle(QStringLiteral("G1"), QStringLiteral("Glass tumbler"), 2);
        f.addArticle(QStringLiteral("G2"), QStringLiteral("Jug cover"), 1.5);
        // A2 has no promotion price: its price list row gives it.
        f.run(QStringLiteral("INSERT INTO tarixprodu (codic_tarifa, codic_article, preu) VALUES ('T1', 'A2', 0.7)"));
        f.addPromotion(QStringLiteral("PR1"), QStringLiteral("Water promotion"), monthStart, monthEnd);
        f.addRow(QStringLiteral("PR1"), 1, {"O", "G", "WATER", target, false, multiple, {}});
        // 0.5 is A1's price inside the promotion, below its ordinary 0.6, so ten of them cost 5.00
        // in the cart rather than 6.00.
        f.addGroupMember(QStringLiteral("WATER"), QStringLiteral("A1"), 0.5);
        f.addGroupMember(QStringLiteral("WATER"), QStringLiteral("A2"));
        // Leaving before the two R rows is what makes the line one of prices alone; its O row
        // stays the same.
        if (gifts == Gifts::None)
            return;
        // Two gift rows of 1 each do not have to be taken in equal parts: later slots finish with
        // two of G1 and none of G2 as well as with one of each.
        f.addRow(QStringLiteral("PR1"), 1, {"R", "P", "G1", 1, false, multiple, {}});
        f.addRow(QStringLiteral("PR1"), 1, {"R", "P", "G2", 1, false, multiple, {}});
    }

    // Chooses 10 of A1 and 5 of A2 under the multiple rule and goes on to the gifts.
    static void chooseFifteenAndGoOn(PromoFixture &f)
    {
        // 10 + 5 = 15 passes the target of 10, so the bar measures against the next multiple, 20,
        // yet its ">" shows that the step can already be finished. The multiplier-dependent gift
        // counts expected by the callers start from this 15.
        f.press(0, true, 10);
        f.press(1, true, 5);
        // A failed QCOMPARE returns from this helper alone. The calling slot is marked as failed
        // but goes on running, so the first message in the log is the one to read.
        QCOMPARE(f.barLabel(), QStringLiteral("15 de 20 productos seleccionados  >"));
        f.tapBar();
        QCOMPARE(f.scene()->step(), PromotionCandidates::Step::Gifts);
    }

private Q_SLOTS:
    void pictures_data() { ScreenHarness::addWindowSizes(); }
    void pictures()
    {
        QFETCH(QSize, window);
        PromoFixture f(window);
        f.state().settings.tipoStock = QStringLiteral("SI");
        f.state().settings.ocultarDescuentos = false;
        freeChoicePromotion(f, 1);
        f.addArticle(QStringLiteral("F1"), QStringLiteral("Water jug with a very long name that wraps"), 3.2);
        // 3.20 is 10 % off about 3.556, which would round to 3.56. Storing 3.55 therefore tells
        // the two apart: the text expected below can come only from the stored field, not from
        // working back from the discount.
        f.run(QStringLiteral("UPDATE articles SET dto = 10, CampoLibre10 = 3.55 WHERE codic_article = 'F1'"));
        f.run(QStringLiteral("INSERT INTO tarixprodu (codic_tarifa, codic_article, preu) VALUES ('T1', 'F1', 3.2)"));
        // The UPDATE above went straight to the database, so the articles are read again before
        // the scene opens and draws F1.
        readArticles(f.state(), f.data());
        f.addRow(QStringLiteral("PR1"), 1, {"O", "P", "F1", 1, true, 1, {}});
        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        // F1 is fixed and stands first, so candidate 1 is A1. Four of it plus the one F1 give the
        // 5 of 10 expected on the bar.
        f.press(1, true, 4);
        const QStringList texts = f.harness->texts();
        QVERIFY(texts.contains(QStringLiteral("Multiple promotion")));
        QVERIFY(texts.contains(QStringLiteral("· Products")));
        QVERIFY(texts.contains(QStringLiteral("0.50 € / U"))); // the group member's promotion price
        QVERIFY(texts.contains(QStringLiteral("2.00 €")));     // 4 at 0.50
        QVERIFY(texts.contains(QStringLiteral("3.55 €")));     // before the discount, as stored
        QVERIFY(texts.contains(QStringLiteral("( 10 % )")));
        QCOMPARE(f.barLabel(), QStringLiteral("5 de 10 productos seleccionados"));
        QVERIFY(f.harness->saveScreen(SceneNames::promotionSelector));
        // 4 + 6 makes ten of A1, which reaches the target without counting the fixed F1, so the
        // bar leads on to the gifts.
        f.press(1, true, 6);
        f.tapBar();
        QVERIFY(f.harness->texts().contains(QStringLiteral("· Gifts")));
        QVERIFY(f.harness->saveScreen(SceneNames::promotionSelector + QStringLiteral("-gifts")));
    }

    // The fixed row holds its quantity times the multiplier, which the simple rule drops to 0
    // until the free choices alone reach the target.
    void simpleRuleFixedArticleFollowsTheMultiplier()
    {
        PromoFixture f;
        freeChoicePromotion(f, 0);
        f.addArticle(QStringLiteral("F1"), QStringLiteral("Water jug"), 3.2);
        // The gift part of a fixed row is asked for as well: 1 + 1.
        f.run(QStringLiteral("ALTER TABLE LINPROMOCIONES ADD COLUMN CANTIDAD_REGALO float"));
        f.addRow(QStringLiteral("PR1"), 1, {"O", "P", "F1", 1, true, 0, {}});
        f.run(QStringLiteral("UPDATE LINPROMOCIONES SET CANTIDAD_REGALO = 1 WHERE CODIC_ARTICLE = 'F1'"));
        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        PromoSelectorScene &scene = *f.scene();
        QCOMPARE(scene.candidates().first().article.codic_article, QStringLiteral("F1")); // fixed first
        // The first drawing already holds F1 with its 1 + 1 = 2, although the multiplier is still
        // 0; the drop to 0 shows only once something has been pressed.
        QCOMPARE(f.workingRows(), QStringList{"F1:O:1:2.0"});
        QCOMPARE(f.barLabel(), QStringLiteral("2 de 10 productos seleccionados"));
        QCOMPARE(scene.progress().multiplier, 0.0);
        // While these presses run the multiplier is 0, so F1 adds nothing and the bar ends at 10,
        // not 12. The tenth press lifts the multiplier to 1, but F1's row has been drawn by then
        // and takes its 2 x 1 back at the next drawing, giving 10 + 2 = 12. The 2 never helps to
        // reach the target.
        f.press(1, true, 10);
        QCOMPARE(f.barLabel(), QStringLiteral("10 de 10 productos seleccionados  >"));
        QCOMPARE(scene.progress().multiplier, 1.0);
        f.scene()->redraw(); // the fixed row's next drawing
        QCOMPARE(f.barLabel(), QStringLiteral("12 de 10 productos seleccionados  >"));
    }

    // The scene from which the selector is opened decides where a finished line lands, so each row
    // pairs an entry with its landing.
    void multipleRuleDoublesTheGiftsAndFillsTheCart_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("landing");
        QTest::newRow("from the cart, back to the cart") << SceneNames::cart << SceneNames::cart;
        QTest::newRow("from the product sheet's list, home") << SceneNames::productSheet << SceneNames::home;
    }
    void multipleRuleDoublesTheGiftsAndFillsTheCart()
    {
        QFETCH(QString, entry);
        PromoFixture f;
        freeChoicePromotion(f, 1);
        QVERIFY(f.open(QStringLiteral("PR1"), 1, entry));
        chooseFifteenAndGoOn(f);
        // The products were measured against 20, twice the target of 10, and the gifts step asks
        // for 2 in all, not for 2 of each gift row.
        QCOMPARE(f.barLabel(), QStringLiteral("0 de 2 productos seleccionados"));
        f.press(0, true);
        f.press(1, true);
        QCOMPARE(f.barLabel(), QStringLiteral("2 de 2 productos seleccionados  >"));
        f.tapBar();
        // The amounts show which price was used: 10 x 0.50 = 5.00 for A1 at its promotion price, 5
        // x 0.70 = 3.50 for A2 from the price list row, and 0.00 for the gifts.
        QCOMPARE(f.cartLines(),
                 (QStringList{"A1:O:PR1/1:10:5.00", "A2:O:PR1/1:5:3.50", "G1:R:PR1/1:1:0.00", "G2:R:PR1/1:1:0.00"}));
        QVERIFY(!f.scene());
        // QTEST compares with the named column of the current data row, so `landing` needs no
        // QFETCH.
        QTEST(f.harness->scenes().currentSceneName(), "landing");
    }

    // A line of promotion prices without gift rows is complete once its products step is met:
    // the bar puts the choice into the cart, with no gifts step that would refuse it.
    void priceOnlyLineGoesIntoTheCartFromItsProducts_data()
    {
        QTest::addColumn<int>("multiple");
        QTest::addColumn<int>("ofA2");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QStringList>("cart");
        // Under the simple rule ten of A1 fill the target exactly. Under the multiple rule 15 is
        // enough to finish while the bar already counts towards 20.
        QTest::newRow("simple") << 0 << 0 << "10 de 10 productos seleccionados  >"
                                << QStringList{"A1:O:PR1/1:10:5.00"};
        QTest::newRow("multiple") << 1 << 5 << "15 de 20 productos seleccionados  >"
                                  << QStringList{"A1:O:PR1/1:10:5.00", "A2:O:PR1/1:5:3.50"};
    }
    void priceOnlyLineGoesIntoTheCartFromItsProducts()
    {
        QFETCH(int, multiple);
        QFETCH(int, ofA2);
        PromoFixture f;
        freeChoicePromotion(f, multiple, 10, Gifts::None);
        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        f.press(0, true, 10);
        // In the simple row this asks for 0 presses, so A2 stays out of the choice and out of the
        // expected cart.
        f.press(1, true, ofA2);
        QTEST(f.barLabel(), "bar");
        f.tapBar();
        // Checked before the cart so that a refusal shows itself by its text, not merely as
        // missing cart lines.
        QCOMPARE(f.alertTexts(), QStringList{});
        QTEST(f.cartLines(), "cart");
        QVERIFY(!f.scene());
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::cart);
    }

    void onlyMultipleAsksForAWholeMultiple()
    {
        PromoFixture f;
        freeChoicePromotion(f, 2);
        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        // 15 is past the target of 10 but is not a whole multiple, so the label has no ">" here,
        // unlike the same 15 under rule 1. The fill is 15 / 20 = 0.75 of the bar's width.
        f.press(0, true, 15);
        QCOMPARE(f.barLabel(), QStringLiteral("15 de 20 productos seleccionados"));
        QCOMPARE(f.scene()->fillWidth(), f.scene()->progressRect().width() * 0.75);
        f.tapBar(); // not met: nothing happens
        QCOMPARE(f.scene()->step(), PromotionCandidates::Step::Products);
        f.press(1, true, 5);
        QCOMPARE(f.barLabel(), QStringLiteral("20 de 20 productos seleccionados  >"));
        // Once the step is met the partial fill goes back to 0 and the ">" in the label takes over
        // as the sign.
        QCOMPARE(f.scene()->fillWidth(), 0.0);
    }

    // Each refusal says why and writes nothing.
    void giftRefusals_data()
    {
        QTest::addColumn<double>("giftStep");
        QTest::addColumn<double>("giftStock");
        QTest::addColumn<int>("firstPresses");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<QStringList>("giftRows");
        // Two gifts are allowed for 15 products: two presses of 1 use them up and the third is
        // refused, with 100 in stock so that stock plays no part.
        QTest::newRow("every gift chosen") << 1.0 << 100.0 << 2
                                           << "Promotion gift | You have already chosen the "
                                              "maximum number of gifts."
                                           << QStringList{"G1:R:0:2.0"};
        // The very first press would go from 0 to 3 with only 2 allowed. It is refused whole, not
        // cut down to 2, so no gift row exists afterwards.
        QTest::newRow("a step that jumps past the gifts")
            << 3.0 << 100.0 << 0 << "Promotion gift | You have already chosen the maximum number of gifts."
            << QStringList();
        // The first press takes the single piece in stock. A second gift would still be within the
        // allowed 2, so it is the stock that refuses it, with a different alert.
        QTest::newRow("a gift out of stock")
            << 1.0 << 1.0 << 1 << "Add | Product not available" << QStringList{"G1:R:0:1.0"};
    }
    void giftRefusals()
    {
        QFETCH(double, giftStep);
        QFETCH(double, giftStock);
        QFETCH(int, firstPresses);
        PromoFixture f;
        f.state().settings.bloquearVentaSinStock = true;
        freeChoicePromotion(f, 1);
        // `cant_defecto` together with `solomultiplo` and the AUTO setting below makes one press
        // add `giftStep` pieces. The change is made in the database, hence the new `readArticles`
        // before opening.
        f.run(QStringLiteral("UPDATE articles SET existencias = ?, cant_defecto = ?, solomultiplo = 1 "
                             "WHERE codic_article = 'G1'"),
              {giftStock, giftStep});
        f.state().settings.tipoSolomultiplo = QStringLiteral("AUTO");
        readArticles(f.state(), f.data());
        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        chooseFifteenAndGoOn(f);
        f.press(0, true, firstPresses);
        // Alerts and working rows are recorded just before the refused press, so that the
        // comparison covers that press alone: one new alert and not a single row changed.
        const qsizetype seen = f.harness->alerts().shown().size();
        const QStringList before = f.workingRows();
        f.press(0, true);
        QFETCH(QString, alert);
        QCOMPARE(f.alertTexts().mid(seen), QStringList{alert});
        QCOMPARE(f.workingRows(), before);
        QStringList gifts;
        // The products chosen earlier are also among the working rows, so the R rows are picked
        // out before comparing with the gifts expected.
        for (const QString &row : f.workingRows())
            if (row.contains(QStringLiteral(":R:")))
                gifts << row;
        QTEST(gifts, "giftRows");
    }

    // Opening a line the cart holds edits it: the step names say so, the finish replaces the
    // line's cart lines, and leaving without finishing brings the choice back to the cart's.
    void editingALineInTheCart()
    {
        PromoFixture f;
        freeChoicePromotion(f, 1);
        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        chooseFifteenAndGoOn(f);
        // Both gifts are taken from G1, which is why the cart has three lines (A1, A2 and G1) and
        // not four.
        f.press(0, true, 2);
        f.tapBar();
        QCOMPARE(f.cartLines().size(), 3);

        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        QVERIFY(f.scene()->isEditing());
        QVERIFY(f.harness->texts().contains(QStringLiteral("· Edit products")));
        // The choice starts from what the cart holds, 15, so five more of A2 make 20. Leaving now
        // must drop these five: the working rows below show A2 back at 5.
        f.press(1, true, 5);
        QCOMPARE(f.barLabel(), QStringLiteral("20 de 20 productos seleccionados  >"));
        f.harness->tap(f.scene()->backRect().center()); // left without finishing
        f.harness->settle();
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::home);
        QCOMPARE(f.workingRows(), (QStringList{"A1:O:0:10.0", "A2:O:0:5.0", "G1:R:0:2.0"}));

        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        // The abandoned edit left no trace, so A2 goes again from 5 to 10 and costs 10 x 0.70 =
        // 7.00.
        f.press(1, true, 5);
        f.tapBar();
        QVERIFY(f.harness->texts().contains(QStringLiteral("· Edit gifts")));
        // Takes one G1 away (2 to 1) before adding a G2 (0 to 1). In the other order the third
        // gift would be one too many and would be refused.
        f.press(0, false);
        f.press(1, true);
        f.tapBar();
        // Four lines, not the earlier three plus four more: finishing an edit replaces what the
        // cart held for this promotion line.
        QCOMPARE(f.cartLines(),
                 (QStringList{"A1:O:PR1/1:10:5.00", "A2:O:PR1/1:10:7.00", "G1:R:PR1/1:1:0.00", "G2:R:PR1/1:1:0.00"}));
    }

    // A promotion is in force to the end of its last day, by the device's local date.
    void promotionEndingToday()
    {
        QDateTime now(monthEnd, QTime(23, 58));
        StartupHooks hooks;
        // The hook captures `now` by reference, so assigning to the variable moves the
        // application's clock. It is declared before the fixture and therefore outlives it.
        hooks.now = [&now] { return now; };
        PromoFixture f(QSize(375, 667), hooks);
        freeChoicePromotion(f, 1);
        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        chooseFifteenAndGoOn(f);
        f.press(0, true, 2);
        // 23:58 plus three minutes is 00:01 on 1 April. The promotion was in force when the scene
        // opened, so the date has to be looked at again on finishing: the cart stays empty and an
        // alert says why.
        now = now.addSecs(3 * 60); // past midnight while choosing
        f.tapBar();
        QCOMPARE(f.cartLines(), QStringList());
        QCOMPARE(f.alertTexts(),
                 QStringList{"Buy ten, get a gift | This promotion has no products available at the moment."});

        now = QDateTime(monthEnd, QTime(23, 58));
        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        // The helper expects exactly 15 on the bar after its fifteen presses, so it also shows
        // that the choice refused above was not carried into this opening.
        chooseFifteenAndGoOn(f);
        f.press(0, true, 2);
        f.tapBar();
        // At 23:58 on the last day the same choice is accepted: A1, A2 and G1.
        QCOMPARE(f.cartLines().size(), 3);
    }

    void pages_data()
    {
        QTest::addColumn<int>("candidates");
        QTest::addColumn<QList<int>>("rowsPerTouch"); // candidate rows, then after each "load more"
        // Up to 120 candidates come in one go, while 121 are cut into pages of 100. The 120 and
        // 121 rows hold both sides of that limit, and 350 checks a last page that is only half
        // full.
        QTest::newRow("120 are shown whole") << 120 << QList<int>{120};
        QTest::newRow("121 come in two pages") << 121 << QList<int>{100, 121};
        QTest::newRow("350 come in four pages") << 350 << QList<int>{100, 200, 300, 350};
    }
    void pages()
    {
        QFETCH(int, candidates);
        QFETCH(QList<int>, rowsPerTouch);
        PromoFixture f;
        for (int at = 0; at < candidates; ++at) {
            // Padding to three digits (7 gives P007) keeps the codes in the same order whether
            // sorted as text or by number.
            const QString code = QStringLiteral("P%1").arg(at, 3, 10, QLatin1Char('0'));
            f.run(QStringLiteral("INSERT INTO articles (codic_article, desc_article, tarifa1, existencias) "
                                 "VALUES (?, ?, 1, 10)"),
                  {code, QStringLiteral("Article ") + code});
            f.addGroupMember(QStringLiteral("MANY"), code);
        }
        readArticles(f.state(), f.data());
        f.addPromotion(QStringLiteral("PR2"), QStringLiteral("Many"), monthStart, monthEnd);
        f.addRow(QStringLiteral("PR2"), 1, {"O", "G", "MANY", 5, false, 0, {}});
        QVERIFY(f.open(QStringLiteral("PR2"), 1));
        // The reference is used across all the taps, so loading a further page has to extend this
        // table and not put another in its place.
        TableView &table = *f.scene()->table();
        for (qsizetype touch = 0; touch < rowsPerTouch.size(); ++touch) {
            const bool more = touch + 1 < rowsPerTouch.size();
            // One row stands before the candidates and, while more remain, a "load more" row after
            // them: 1 + 100 + 1 = 102 on the first page of 121, then 1 + 121 = 122 on the last.
            QCOMPARE(table.rowCount(), 1 + rowsPerTouch.at(touch) + (more ? 1 : 0));
            if (!more)
                break;
            // The "load more" row is the last one and has to be on screen before it can be tapped.
            // The content offset then turns its place within the list into a place on the stage.
            table.scrollToIndex(table.rowCount() - 1);
            f.harness->advance(1);
            const double top = table.pos().y() + table.rowTop(table.rowCount() - 1) + table.contentOffset().y();
            f.harness->tap(QPointF(table.pos().x() + table.size().width() / 2, top + 20));
        }
        // Row 0 stands before the candidates, so a result above 0 means that the last candidate
        // has a row of its own.
        QVERIFY(f.scene()->rowOfCandidate(candidates - 1) > 0);
    }

    void lineWithoutCandidatesLeaves()
    {
        PromoFixture f;
        f.addPromotion(QStringLiteral("PR3"), QStringLiteral("Gone"), monthStart, monthEnd);
        f.addRow(QStringLiteral("PR3"), 1, {"O", "P", "NOT-IN-CATALOGUE", 2, false, 0, {}});
        // Opening succeeds even with nothing to offer; the scene goes away once its alert has been
        // answered.
        QVERIFY(f.open(QStringLiteral("PR3"), 1));
        QCOMPARE(f.alertTexts(),
                 QStringList{"Buy ten, get a gift | This promotion has no products available at the moment."});
        f.harness->alerts().answer(0);
        f.harness->settle();
        QVERIFY(!f.scene());
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::cart);
    }

    // Rows that ask for nothing give no target: no bar, and nothing can be finished.
    void zeroTargetShowsNoBar()
    {
        PromoFixture f;
        // The target of 0 is the only difference from an ordinary line. The articles can still be
        // pressed and the three of A1 are kept, but with nothing to measure against there is
        // neither label nor fill.
        freeChoicePromotion(f, 2, 0);
        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        f.press(0, true, 3);
        QCOMPARE(f.barLabel(), QString());
        QCOMPARE(f.scene()->fillWidth(), 0.0);
        QCOMPARE(f.workingRows(), QStringList{"A1:O:0:3.0"});
    }

    void productSheetReturnKeepsTheChoice()
    {
        PromoFixture f;
        freeChoicePromotion(f, 1);
        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        f.press(1, true, 12);
        // The multiplier is recorded before leaving, so that the return is compared with the
        // scene's own value and not with a number written here.
        const double multiplier = f.scene()->progress().multiplier;
        TableView &table = *f.scene()->table();
        const int row = f.scene()->rowOfCandidate(1);
        const double top = table.pos().y() + table.rowTop(row) + table.contentOffset().y();
        f.harness->tap(QPointF(table.pos().x() + 30, top + 40)); // the picture
        f.harness->settle();
        StubScene *sheet = f.harness->stub(SceneNames::productSheet);
        QVERIFY(sheet);
        const QVariantMap params = sheet->openings.last();
        QCOMPARE(params.value(QStringLiteral("codi")).toString(), QStringLiteral("A2"));
        QCOMPARE(params.value(QStringLiteral("codPromo")).toString(), QStringLiteral("PR1"));
        QCOMPARE(params.value(QStringLiteral("codLinPromo")).toLongLong(), 1);
        QCOMPARE(params.value(QStringLiteral("tipoSeleccion")).toString(), QStringLiteral("0"));
        QCOMPARE(params.value(QStringLiteral("fromSelector")).toInt(), 1);

        // Opened without parameters, the scene has to remember by itself which line it was
        // showing. The 12 of A2 and the multiplier must both survive the trip.
        f.harness->open(SceneNames::promotionSelector); // the sheet's back button: no params
        QCOMPARE(f.barLabel(), QStringLiteral("12 de 20 productos seleccionados  >"));
        QCOMPARE(f.scene()->progress().multiplier, multiplier);
        QCOMPARE(f.workingRows(), QStringList{"A2:O:0:12.0"});
    }

    void pendingReceiptsKeepTheSheetClosed()
    {
        PromoFixture f;
        freeChoicePromotion(f, 1);
        // Set before opening: with this customer state a tap on the picture raises the alert and
        // the selector stays in front.
        f.data().customer.estado = 2;
        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        TableView &table = *f.scene()->table();
        // Row 1 is the first candidate, as row 0 stands before the candidates.
        const double top = table.pos().y() + table.rowTop(1) + table.contentOffset().y();
        f.harness->tap(QPointF(table.pos().x() + 30, top + 40));
        QVERIFY(f.alertTexts().contains(Lang::text(QStringLiteral("common_status")) + QStringLiteral(" | ")
                                        + Lang::text(QStringLiteral("error_pending_receipts"))));
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::promotionSelector);
    }

    void productsBackGoesHomeAndForgetsTheChoice()
    {
        PromoFixture f;
        freeChoicePromotion(f, 1);
        QVERIFY(f.open(QStringLiteral("PR1"), 1)); // from the cart
        f.press(0, true, 3);
        f.harness->tap(f.scene()->backRect().center());
        f.harness->settle();
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::home);
        // The cart holds nothing for this line, so going back empties the choice. With the line in
        // the cart it would return to the cart's quantities instead, as `editingALineInTheCart`
        // shows.
        QCOMPARE(f.workingRows(), QStringList());
    }

    void infoButtonNamesTheRule()
    {
        PromoFixture f;
        freeChoicePromotion(f, 2);
        QVERIFY(f.open(QStringLiteral("PR1"), 1));
        f.harness->tap(f.scene()->infoButtonRect().center());
        QCOMPARE(f.harness->alerts().shown().size(), 1);
        QCOMPARE(f.harness->alerts().shown().first().title, QStringLiteral("Multiples only"));
    }
};

QTEST_MAIN(TestPromoSelector)
#include "tst_promo_selector.moc"
