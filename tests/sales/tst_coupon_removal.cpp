/*
 * Applies coupons to a cart, takes them off again and checks both what is left and whether a
 * planned quantity change would break the coupon's objective. A fresh fixture is built for each
 * test run, holding the cart, the coupons and the rules that CouponApplication and CouponRemoval
 * work on. Cart lines go in first, then the coupon, either marked on the lines by hand or put
 * there by CouponApplication::apply; only then is a removal or a check called. Results are read
 * back from the stored lines, the working rows and the cart header. The two checks share their
 * data columns and cart builder but answer in opposite senses.
 */
#include "sales/coupon_application.h"
#include "sales/coupon_records.h"
#include "sales/coupon_removal.h"

#include "coupon_test_support.h"

#include "lang/lang.h"

#include <QtTest>

#include <optional>

using namespace CouponTestSupport;

// Prices: A1 10 (own dto 10, family F1, supplier P1), A2 5 (F2, P2), A3 8 (F1, P2), A4 60;
// taxed 21 %; no early-payment or commercial discount.
class TestCouponRemoval : public QObject
{
    Q_OBJECT

private:
    // Engaged only between init and cleanup; the helpers below dereference it without a check, so
    // they may be called only from a running test.
    std::optional<CouponFixture> f;

    // "article:quantity" lines, then the coupon applied with a 10 % reward on every line, so
    // that the cart names it as the order's coupon.
    void cartWithAppliedCoupon(const QStringList &lines, const QString &kind, double target, const QStringList &details)
    {
        // "A1:5" gives article A1 and quantity 5. An empty list adds nothing, which lets a test
        // apply the coupon to a cart it has already filled.
        for (const QString &line : lines)
            f->line(line.section(QLatin1Char(':'), 0, 0), line.section(QLatin1Char(':'), 1).toDouble());
        // The coupon is of type "2" with reward 10 whatever the row says; kind, target and
        // details, which make up the objective, are what a row varies.
        const CouponPtr coupon = f->coupon(QStringLiteral("CUP"), kind, target, QStringLiteral("2"), 10, details);
        static_cast<void>(CouponApplication::apply(f->rules, coupon, {})); // the screen's to carry out
        // The engine runs on after the application, so the checks that follow see the cart with
        // that work done.
        f->engine.advance(1000);
    }

    // The unit that the checks take beside the article. With several rows of one article the first
    // one decides; an article not in the cart, such as A4 in one of the rows, gives a null string.
    QString unitOf(const QString &article) const
    {
        for (const CartLine &line : f->data.cartLines) {
            if (line.num_producto == article)
                return line.unidadmedida;
        }
        return QString();
    }

    // Builds the cart of a check's row with its coupon applied; returns the row's article.
    QString fetchCheckedCart()
    {
        // QFETCH finds a value by column name and exact type in the current data row, so this
        // works only in a slot whose _data function called addCheckColumns. The quantity and the
        // answer are left for the slot itself to fetch.
        QFETCH(QStringList, lines);
        QFETCH(QString, kind);
        QFETCH(double, target);
        QFETCH(QStringList, details);
        QFETCH(QString, article);
        cartWithAppliedCoupon(lines, kind, target, details);
        return article;
    }

    // The values streamed into a row must follow this column order and these types. QStringList
    // and double need care: a plain int literal would not match a double column, hence 10.0 and
    // 0.0 in the rows.
    void addCheckColumns()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("target");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QString>("article");
        QTest::addColumn<double>("newQuantity");
        QTest::addColumn<bool>("answer");
    }

private Q_SLOTS:
    // Qt Test runs this before each slot and before each data row, so no cart, coupon or setting
    // passes from one row to the next.
    void init()
    {
        f.emplace();
        f->usualArticles();
        f->article(QStringLiteral("A4"), 60, QStringLiteral("F4"), QStringLiteral("P4"));
    }
    void cleanup() { f.reset(); }

    // Gift lines and working rows go; objective lines stay as ordinary lines; another
    // coupon's line and working rows stay; the cart is drawn anew.
    void removingAGiftCoupon()
    {
        // CUP owns an objective line (O) and two gift lines (R). A2 and A3 also appear on lines
        // that are not CUP's, so a removal that went by article instead of coupon code and role
        // would take too much.
        f->line(QStringLiteral("A1"), 2, QStringLiteral("O"), QStringLiteral("CUP"));
        f->line(QStringLiteral("A2"), 3, QStringLiteral("R"), QStringLiteral("CUP"));
        f->line(QStringLiteral("A2"), 1, QStringLiteral("RDP"), QStringLiteral("OTHER"));
        f->line(QStringLiteral("A3"), 1, QStringLiteral("R"), QStringLiteral("CUP"));
        f->line(QStringLiteral("A3"), 2);
        f->workingRow(QStringLiteral("CUP"), QStringLiteral("A1"), 2, QStringLiteral("O"));
        f->workingRow(QStringLiteral("CUP"), QStringLiteral("A2"), 3, QStringLiteral("R"));
        f->workingRow(QStringLiteral("OTHER"), QStringLiteral("A2"), 1, QStringLiteral("O"));
        f->data.appliedCoupon = f->coupon(QStringLiteral("CUP"), QStringLiteral("1-2"), 1, QStringLiteral("1"), 2,
                                          {QStringLiteral("OP:A1")});
        // Shows the cart once, so that the count of 1 is a known starting point for the check
        // after the removal.
        f->engine.scenes().gotoScene(SceneNames::cart);
        f->engine.advance(1000);
        QCOMPARE(f->shows.value(SceneNames::cart), 1);

        // The cart on screen is to be drawn anew: the screen's to do, not the rules'.
        QCOMPARE(CouponRemoval::removeCoupon(f->rules, QStringLiteral("CUP")), CouponFollowUp::cartRedrawn());
        f->engine.advance(1000);

        // Each stored line becomes "article:coupon:role". "A1::" is the former objective line with
        // both marks blank; the A3 left over is the plain line of 2, as the gift of 1 has gone.
        QStringList marks;
        for (const CartLine &row : f->storedLines())
            marks << row.num_producto + QLatin1Char(':') + row.codigo_cupon + QLatin1Char(':') + row.linea_cupon;
        QCOMPARE(marks, (QStringList{"A1::", "A2:OTHER:RDP", "A3::"}));
        // Written as coupon, article, role, quantity: only the row that was put in for OTHER
        // remains.
        QCOMPARE(f->workingRows(), QStringList{"OTHER:A2:O:1"});
        QVERIFY(!f->data.appliedCoupon);
        f->verifyCartInStep();
        // A1 is 2 x 10 less its own 10 %, so 18; A2 is 1 x 5; A3 is 2 x 8. The base is 39, with
        // nothing left of the gifts.
        PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.base, 18 + 5 + 16);
        // Still 1 after the engine has run on: the removal reports the redraw through its return
        // value and does not show the scene itself.
        QCOMPARE(f->shows.value(SceneNames::cart), 1);
        // The code is found from what is still recorded for OTHER, although data.appliedCoupon is
        // empty. The two can therefore differ, and code that needs one must not read the other.
        QCOMPARE(CouponRecords::appliedCode(f->context), QStringLiteral("OTHER"));
    }

    void removingADiscountCouponRestoresTheLines_data()
    {
        // "folded" goes into the dtoCuponesEnPedido setting; "rewards" lists what the discount
        // covers and stays empty for types 2 and 5.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("rewards");
        QTest::addColumn<bool>("folded");
        QTest::newRow("2 separate") << "CUP"
                                    << "2" << QStringList() << false;
        QTest::newRow("3 separate") << "CUP"
                                    << "3" << QStringList{"RDP:A1"} << false;
        QTest::newRow("5 separate") << "CUP"
                                    << "5" << QStringList() << false;
        // The code holds both kinds of quote, a semicolon and a double dash, so it has to be
        // matched as plain text when it is stored, looked up and removed.
        QTest::newRow("a quote in the code") << "O'Brien\"; --"
                                             << "2" << QStringList() << false;
        // The rewards cover A1, which has a discount of 10 of its own, and A3, which is not given
        // one here. The removal has to restore both starting points.
        QTest::newRow("3 folded") << "CUP"
                                  << "3" << QStringList{"RDP:A1", "RDP:A3"} << true;
        QTest::newRow("4 folded") << "CUP"
                                  << "4" << QStringList{"RDF:F1"} << true;
        QTest::newRow("7 folded") << "CUP"
                                  << "7" << QStringList{"RDPR:P2"} << true;
    }

    // Afterwards no line carries a coupon mark or a coupon discount, a discount the coupon was
    // folded into is the line's own again, and the amounts are those of the cart before.
    void removingADiscountCouponRestoresTheLines()
    {
        QFETCH(QString, code);
        QFETCH(QString, type);
        QFETCH(QStringList, rewards);
        QFETCH(bool, folded);
        // Both settings are in place before the lines and the coupon, so application and removal
        // work under the same mode.
        f->app.settings.dtoCuponesEnPedido = folded;
        f->app.settings.modoAplicarDtoCupones = QStringLiteral("SUMARCASCADA");
        f->line(QStringLiteral("A1"), 2);
        f->line(QStringLiteral("A2"), 4);
        f->line(QStringLiteral("A3"), 1);
        // A copy taken before the coupon touches the cart. It is compared by position below, so
        // the removal must keep the lines in their order.
        const QList<CartLine> before = f->storedLines();
        const double totalBefore = f->data.cartHeader.Importe_total;
        const CouponPtr coupon = f->coupon(code, QStringLiteral("3"), 0, type, 12, rewards);
        static_cast<void>(CouponApplication::apply(f->rules, coupon, {})); // the screen's to carry out
        // Proves that the coupon really took hold; without this an application that did nothing
        // would let the rest of the test pass.
        QCOMPARE(CouponRecords::appliedCode(f->context), code);

        static_cast<void>(CouponRemoval::removeCoupon(f->rules, code));

        const QList<CartLine> after = f->storedLines();
        // A failed QCOMPARE leaves the function, so the loop never indexes past the end of
        // "before".
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            QCOMPARE(after.at(i).codigo_cupon, QString());
            QCOMPARE(after.at(i).linea_cupon, QString());
            QVERIFY(!after.at(i).es_cupon);
            // Comparison of doubles in QCOMPARE is relative, so against 0.0 only a true zero
            // passes: a small rounding remainder of the coupon would fail here.
            QCOMPARE(after.at(i).TPC_DtoCupon, 0.0);
            QCOMPARE(after.at(i).Importe_DtoCupon, 0.0);
            PELLAMO_COMPARE_AMOUNT(after.at(i).Tpc_DtoCliProd, before.at(i).Tpc_DtoCliProd);
            PELLAMO_COMPARE_AMOUNT(after.at(i).Importe, before.at(i).Importe);
        }
        QVERIFY(!f->data.appliedCoupon);
        QCOMPARE(CouponRecords::appliedCode(f->context), QString());
        PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.Importe_total, totalBefore);
        f->verifyCartInStep();
    }

    void aLineAddedUnderTheCouponLosesItsDiscount_data()
    {
        // "role" is the mark expected on the new line; it depends on the reward type. Each row's
        // reward covers A3, by itself, through family F1 or through supplier P2.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("rewards");
        QTest::addColumn<QString>("role");
        QTest::newRow("2 every line") << "2" << QStringList() << "RDT_TPC";
        QTest::newRow("3 listed article") << "3" << QStringList{"RDP:A3"} << "RDP";
        QTest::newRow("4 listed family") << "4" << QStringList{"RDF:F1"} << "RDF";
        QTest::newRow("7 listed supplier") << "7" << QStringList{"RDPR:P2"} << "RDPR";
    }
    // A covered line inserted while the coupon is applied belongs to it, so its removal takes
    // the discount off that line too: no coupon amount is left in the lines or their rows.
    void aLineAddedUnderTheCouponLosesItsDiscount()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, rewards);
        QFETCH(QString, role);
        f->line(QStringLiteral("A1"), 2);
        f->line(QStringLiteral("A3"), 1);
        const CouponPtr coupon = f->coupon(QStringLiteral("CUP"), QStringLiteral("3"), 0, type, 12, rewards);
        static_cast<void>(CouponApplication::apply(f->rules, coupon, {})); // the screen's to carry out
        // Inserted after the application, so its coupon mark and discount can only come from the
        // insertion itself.
        f->line(QStringLiteral("A3"), 2);
        // A reference into the live cart list. It is read only before the removal, which may
        // rewrite that list and leave it dangling.
        const CartLine &added = f->data.cartLines.last();
        QCOMPARE(added.codigo_cupon, QStringLiteral("CUP"));
        QCOMPARE(added.linea_cupon, role);
        QVERIFY(added.es_cupon);
        // An amount above zero makes sure there is something to take off; otherwise the zeros
        // checked later would prove nothing.
        QVERIFY(added.Importe_DtoCupon > 0);

        static_cast<void>(CouponRemoval::removeCoupon(f->rules, QStringLiteral("CUP")));

        f->verifyCartInStep();
        for (const CartLine &row : f->storedLines()) {
            QCOMPARE(row.codigo_cupon, QString());
            QVERIFY(!row.es_cupon);
            QCOMPARE(row.TPC_DtoCupon, 0.0);
            QCOMPARE(row.Importe_DtoCupon, 0.0);
        }
    }

    // Every line of the coupon goes, whatever its role.
    void removingEveryLineOfACoupon()
    {
        // Lines as in the gift test, but the objective line A1 is expected to go here, where
        // removeCoupon keeps it as an ordinary line.
        f->line(QStringLiteral("A1"), 2, QStringLiteral("O"), QStringLiteral("CUP"));
        f->line(QStringLiteral("A2"), 3, QStringLiteral("R"), QStringLiteral("CUP"));
        f->line(QStringLiteral("A3"), 2);
        f->workingRow(QStringLiteral("CUP"), QStringLiteral("A1"), 2, QStringLiteral("O"));
        f->data.appliedCoupon = f->coupon(QStringLiteral("CUP"), QStringLiteral("1-1"), 1, QStringLiteral("1"), 2);

        CouponRemoval::removeCouponLines(f->rules, QStringLiteral("CUP"));

        // Checked before at(0), which would assert on an empty list. What is left is A3, 2 x 8,
        // hence the base of 16.
        QCOMPARE(f->storedLines().size(), 1);
        QCOMPARE(f->storedLines().at(0).num_producto, QStringLiteral("A3"));
        QCOMPARE(f->workingRows(), QStringList());
        QVERIFY(!f->data.appliedCoupon);
        f->verifyCartInStep();
        PELLAMO_COMPARE_AMOUNT(f->data.cartHeader.base, 16);
    }

    void aChangeThatBreaksTheObjective_data()
    {
        addCheckColumns();
        // Kind "1-2" counts only the units of these articles: 5 + 7 = 12. Taking A1 from 5 to 2
        // leaves 9, below 10, and breaks it; taking it to 3 leaves exactly 10, which still meets
        // the target.
        const QStringList listed{"OP:A1", "OP:A3"};
        QTest::newRow("1-2 from 12 to 9 of 10")
            << QStringList{"A1:5", "A3:7"} << "1-2" << 10.0 << listed << "A1" << 2.0 << true;
        QTest::newRow("1-2 from 12 to 10 of 10")
            << QStringList{"A1:5", "A3:7"} << "1-2" << 10.0 << listed << "A1" << 3.0 << false;
        // A2 does not count towards the objective, so deleting its 4 units leaves the 12 listed
        // units as they were.
        QTest::newRow("1-2 article not listed")
            << QStringList{"A1:5", "A3:7", "A2:4"} << "1-2" << 10.0 << listed << "A2" << 0.0 << false;
        // Kind "1-1" counts the units of the whole cart without a list: 4 + 3 = 7, and A3 at 1
        // leaves 5.
        QTest::newRow("1-1 to 5 of 6") << QStringList{"A1:4", "A3:3"} << "1-1" << 6.0 << QStringList() << "A3" << 1.0
                                       << true;
        QTest::newRow("1-1 to 6 of 6") << QStringList{"A1:4", "A3:3"} << "1-1" << 6.0 << QStringList() << "A3" << 2.0
                                       << false;
        // The cart's 7 units are far below 60 already, yet the answer is false: a change to an
        // article without a line takes nothing away from the objective.
        QTest::newRow("1-1 article not in the cart")
            << QStringList{"A1:4", "A3:3"} << "1-1" << 60.0 << QStringList() << "A4" << 0.0 << false;
        // 40 + 60 = 100, target 90, A3 at 8 a unit.
        QTest::newRow("2 one unit less: 92")
            << QStringList{"A3:5", "A4:1"} << "2" << 90.0 << QStringList() << "A3" << 4.0 << false;
        // 100 - 2 x 8 = 84. These answers hold only for amounts before the coupon's own 10 %
        // reward: with it the cart would start at 90, and even one unit less would fall below the
        // target.
        QTest::newRow("2 two units less: 84")
            << QStringList{"A3:5", "A4:1"} << "2" << 90.0 << QStringList() << "A3" << 3.0 << true;
        // A last row of quantity 0 leaves the unit amount that of the article's rows together.
        QTest::newRow("2 with an empty row, 92")
            << QStringList{"A3:5", "A4:1", "A3:0"} << "2" << 90.0 << QStringList() << "A3" << 4.0 << false;
        // The unit amount is 40 / (5 + 0) = 8. Taken from the last row alone, it would have no
        // quantity to divide by.
        QTest::newRow("2 with an empty row, 84")
            << QStringList{"A3:5", "A4:1", "A3:0"} << "2" << 90.0 << QStringList() << "A3" << 3.0 << true;
        // Kind "3" with target 0 is broken only when the cart would be left without a line; one
        // remaining unit or another article's line keeps it.
        QTest::newRow("3 deleting the only line")
            << QStringList{"A1:2"} << "3" << 0.0 << QStringList() << "A1" << 0.0 << true;
        QTest::newRow("3 one unit left") << QStringList{"A1:2"} << "3" << 0.0 << QStringList() << "A1" << 1.0 << false;
        QTest::newRow("3 another line left")
            << QStringList{"A1:2", "A3:1"} << "3" << 0.0 << QStringList() << "A1" << 0.0 << false;
    }
    void aChangeThatBreaksTheObjective()
    {
        const QString article = fetchCheckedCart();
        QFETCH(double, newQuantity);
        QFETCH(bool, answer);
        QCOMPARE(CouponRemoval::changeBreaksObjective(f->rules, article, newQuantity, unitOf(article)), answer);
        // The check only answers; it must not put up an alert of its own.
        QVERIFY(f->alerts().shown().isEmpty());
    }

    // Without an applied coupon, or with one whose record has gone, nothing blocks a change.
    void noAppliedCouponBlocksNothing()
    {
        f->line(QStringLiteral("A1"), 2);
        QVERIFY(!CouponRemoval::changeBreaksObjective(f->rules, QStringLiteral("A1"), 0, unitOf(QStringLiteral("A1"))));
        // The senses are opposite: "false" from changeBreaksObjective and "true" from
        // mayChangeAtOnce both let the change go ahead.
        QVERIFY(CouponRemoval::mayChangeAtOnce(f->rules, QStringLiteral("A1"), 0, unitOf(QStringLiteral("A1"))));
        // No new lines, so the coupon goes on the cart that holds only A1. Deleting that line
        // would break kind "3" if the coupon's record were still there.
        cartWithAppliedCoupon({}, QStringLiteral("3"), 0, {});
        // Cleared after the application, so the cart still names CUP while its record can no
        // longer be found.
        f->data.coupons.clear();
        QVERIFY(!CouponRemoval::changeBreaksObjective(f->rules, QStringLiteral("A1"), 0, unitOf(QStringLiteral("A1"))));
        QVERIFY(CouponRemoval::mayChangeAtOnce(f->rules, QStringLiteral("A1"), 0, unitOf(QStringLiteral("A1"))));
        QVERIFY(f->alerts().shown().isEmpty());
    }

    void theOlderCheck_data()
    {
        addCheckColumns();
        // The cart stands exactly at its target, 4 + 3 = 7, and a quantity that stays at 3 passes.
        // In these rows true means that no question is needed.
        QTest::newRow("unchanged quantity")
            << QStringList{"A1:4", "A3:3"} << "1-1" << 7.0 << QStringList() << "A3" << 3.0 << true;
        QTest::newRow("1-1 below the target")
            << QStringList{"A1:4", "A3:3"} << "1-1" << 6.0 << QStringList() << "A3" << 1.0 << false;
        QTest::newRow("1-1 at the target")
            << QStringList{"A1:4", "A3:3"} << "1-1" << 6.0 << QStringList() << "A3" << 2.0 << true;
        // It asks for "3" only below 0: deleting the only line goes ahead.
        QTest::newRow("3 deleting the only line")
            << QStringList{"A1:2"} << "3" << 0.0 << QStringList() << "A1" << 0.0 << true;
        // With taxes A3 is 9.68 a unit: 100 - 9.68 stays above 90, 100 - 19.36 does not.
        QTest::newRow("2 one unit less") << QStringList{"A3:5", "A4:1"} << "2" << 90.0 << QStringList() << "A3" << 4.0
                                         << true;
        // 9.68 is 8 plus 21 %, so one unit less gives 90.32 and two give 80.64 against the target
        // of 90.
        QTest::newRow("2 two units less")
            << QStringList{"A3:5", "A4:1"} << "2" << 90.0 << QStringList() << "A3" << 3.0 << false;
    }
    // False when the screen must ask first; the check itself asks nothing.
    void theOlderCheck()
    {
        const QString article = fetchCheckedCart();
        QFETCH(double, newQuantity);
        QFETCH(bool, answer);
        QCOMPARE(CouponRemoval::mayChangeAtOnce(f->rules, article, newQuantity, unitOf(article)), answer);
        QVERIFY(f->alerts().shown().isEmpty());
    }

    void theRemovalQuestion()
    {
        // The alert is only built here, and showing it is left to the caller. The button order
        // matters to whoever reads the answer by position: yes comes first, no second.
        const Alert alert = CouponRemoval::removalQuestion();
        QCOMPARE(alert.title, Lang::text(QStringLiteral("coupon_active")));
        QCOMPARE(alert.message, Lang::text(QStringLiteral("coupon_request_deletion_confirmation")));
        QCOMPARE(alert.buttons,
                 (QStringList{Lang::text(QStringLiteral("action_yes")), Lang::text(QStringLiteral("action_no"))}));
    }
};

// Supplies main() and runs the slots. Since the Q_OBJECT class is defined in a .cpp, its generated
// .moc has to be included after it.
QTEST_MAIN(TestCouponRemoval)
#include "tst_coupon_removal.moc"
