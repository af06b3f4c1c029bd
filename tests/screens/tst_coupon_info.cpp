// ctest-label: screen
// The coupon detail: the uses, objective and one-coupon rows, the apply button and the
// add-products button, and where back leads.
#include "screens/coupons/coupon_info_scene.h"

#include "coupon_fixture.h"

class TestCouponInfo : public QObject
{
    Q_OBJECT

private:
    // Null when the detail scene does not exist, which noCouponHandsOverToTheList() uses as its
    // proof.
    static CouponInfoScene *detail(const CouponFixture &f)
    {
        return dynamic_cast<CouponInfoScene *>(f.harness->scenes().scene(SceneNames::couponInfo));
    }
    static void openDetail(CouponFixture &f, qsizetype index)
    {
        f.harness->standInFor({SceneNames::cart, SceneNames::couponSelector, SceneNames::home});
        QVERIFY(f.harness->open(SceneNames::couponInfo, {{QStringLiteral("index"), index}}));
        QVERIFY(detail(f));
    }
    // A plain cart line with no coupon fields; a line already tied to a coupon is built by hand in
    // anotherCouponApplied().
    static LineRequest line(const QString &article, double quantity)
    {
        LineRequest request;
        request.num_producto = article;
        request.Cantidad = quantity;
        return request;
    }
    // Matches a whole text, not a part of one, so even a closing full stop counts.
    static bool showsText(const CouponFixture &f, const QString &text) { return f.harness->texts().contains(text); }

private Q_SLOTS:
    void pictures_data() { ScreenHarness::addWindowSizes(); }
    void pictures()
    {
        QFETCH(QSize, window);
        CouponFixture f(window);
        f.addFamilyArticle(QStringLiteral("A1"), QStringLiteral("OIL"), 4);
        f.readCatalogue();
        CouponPtr coupon =
            f.addCoupon(QStringLiteral("OIL10"), QStringLiteral("10 % off olive oil"), QStringLiteral("1-3"), 6,
                        QStringLiteral("4"), 10, {QStringLiteral("OF:OIL"), QStringLiteral("RDF:OIL")});
        // These counts give the two rows read below: 1 of 3 own uses leaves 2, and 4 of 10 total
        // uses leaves 6.
        coupon->NumeroUsos = 3;
        coupon->countUsos = 1;
        coupon->NumeroUsosGlobal = 10;
        coupon->countUsosGlobal = 4;
        openDetail(f, 1);
        QVERIFY(showsText(f, QStringLiteral("1/3 Your uses: you have 2 uses left")));
        QVERIFY(showsText(f, QStringLiteral("4/10 Total uses: 6 uses left")));
        // The coupon asks for 6 units of its family and the cart is empty, hence the 0.
        QVERIFY(showsText(f, QStringLiteral("Add at least 6 units from the coupon's family (you have 0)")));
        QVERIFY(showsText(f, QStringLiteral("APPLY COUPON")));
        QVERIFY(!detail(f)->selectorRect().isEmpty());
        QVERIFY(f.harness->saveScreen(SceneNames::couponInfo));
    }

    // The number of uses made is optional: an empty value means that it is not known, which is
    // different from 0.
    void usesRow_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<std::optional<qint64>>("made");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allows");
        // The column has a fixed type, so the unknown count must be an empty optional of that type
        // and not a bare std::nullopt.
        const std::optional<qint64> unknown;
        QTest::newRow("one use left") << qint64(3) << std::optional<qint64>(2) << ""
                                      << "2/3 Your uses: you have one use left" << true;
        QTest::newRow("ran out, with a full stop") << qint64(3) << std::optional<qint64>(3) << ""
                                                   << "3/3 Your uses: used up." << false;
        // A limit of 0 means no limit, so the 7 uses already made do not count against it.
        QTest::newRow("no limit") << qint64(0) << std::optional<qint64>(7) << ""
                                  << "Your uses: no limit" << true;
        // With a usage server set, an unknown count blocks the coupon.
        QTest::newRow("usage server did not answer") << qint64(3) << unknown << "127.0.0.1:9"
                                                     << "Your uses: could not be checked" << false;
        // With no server set, the same unknown count is taken as 0, so 0/3 leaves 3 and the coupon
        // is allowed.
        QTest::newRow("no usage server: nothing to wait for") << qint64(3) << unknown << ""
                                                              << "0/3 Your uses: you have 3 uses left" << true;
    }
    void usesRow()
    {
        QFETCH(qint64, limit);
        QFETCH(std::optional<qint64>, made);
        QFETCH(QString, server);
        QFETCH(QString, text);
        QFETCH(bool, allows);
        CouponFixture f;
        // Server, limit and count are all set before the detail opens, since its rows are read
        // straight afterwards.
        f.state().settings.hostNdController = server;
        CouponPtr coupon =
            f.addCoupon(QStringLiteral("C1"), QStringLiteral("Coupon"), QStringLiteral("3"), 1, QStringLiteral("2"), 5);
        coupon->NumeroUsos = limit;
        coupon->countUsos = made;
        openDetail(f, 1);
        QVERIFY2(showsText(f, text), qPrintable(f.harness->texts().join(QStringLiteral(" | "))));
        // The first icon belongs to the uses row and must agree with its text: ticked while a use
        // is left or no check stands in the way.
        QCOMPARE(detail(f)->statusIcons().first(), allows);
        // Without a global limit there is no global row: uses, objective, one coupon.
        QCOMPARE(detail(f)->statusIcons().size(), 3);
    }

    // The cart's 8 units of A1 do not reach the coupon's objective of 100, so apply must answer
    // with an alert and stay where it is.
    void applyRefusedWhileTheObjectiveIsOpen()
    {
        CouponFixture f;
        f.addArticle(QStringLiteral("A1"), QStringLiteral("Oil"), 10);
        QVERIFY(f.addLine(line(QStringLiteral("A1"), 8)));
        f.addCoupon(QStringLiteral("BIG"), QStringLiteral("Big order"), QStringLiteral("2"), 100, QStringLiteral("2"),
                    5);
        openDetail(f, 1);
        // Index 1 is the objective row, after the uses.
        QCOMPARE(detail(f)->statusIcons().at(1), false);
        f.harness->tap(detail(f)->applyRect().center());
        QCOMPARE(f.alertMessages(), QStringList{"The order does not meet the coupon's requirements yet."});
        // A successful apply moves on after followUpDelayMs, so the clock is taken past that point
        // before the scene is checked; looking sooner would miss a late move.
        f.harness->advance(CouponInfoScene::followUpDelayMs + 10);
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::couponInfo);
    }

    void applyLeadsToTheCart()
    {
        CouponFixture f;
        f.addArticle(QStringLiteral("A1"), QStringLiteral("Oil"), 10);
        QVERIFY(f.addLine(line(QStringLiteral("A1"), 2)));
        f.addCoupon(QStringLiteral("ANY"), QStringLiteral("Any purchase"), QStringLiteral("3"), 1, QStringLiteral("2"),
                    5);
        openDetail(f, 1);
        f.harness->tap(detail(f)->applyRect().center());
        // The move to the cart waits for the follow-up delay: first the clock passes it, then the
        // change of scene settles.
        f.harness->advance(CouponInfoScene::followUpDelayMs + 10);
        f.harness->settle();
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::cart);
        // The line keeps its article and its quantity of 2 and now carries the code ANY: applying
        // the coupon ties the existing line to it and adds no other.
        QCOMPARE(f.cartLines(), QStringList{"A1:RDT_TPC:ANY:2"});
    }

    void anotherCouponApplied()
    {
        CouponFixture f;
        f.addArticle(QStringLiteral("A1"), QStringLiteral("Oil"), 10);
        // A line that already belongs to the coupon OTHER, so the order is taken before the detail
        // of LIST is opened.
        LineRequest bound;
        bound.num_producto = QStringLiteral("A1");
        bound.Cantidad = 2;
        bound.tipoLineaCupon = QStringLiteral("RDT_TPC");
        bound.codCupon = QStringLiteral("OTHER");
        QVERIFY(f.addLine(bound));
        // Marks the stored line as a coupon line. The update has no condition, which is enough
        // because the cart holds one line.
        f.run(QStringLiteral("UPDATE LINVENTATEMP SET es_cupon = 1"));
        f.addCoupon(QStringLiteral("OTHER"), QStringLiteral("Other"), QStringLiteral("3"), 1, QStringLiteral("2"), 5);
        f.addCoupon(QStringLiteral("LIST"), QStringLiteral("Listed"), QStringLiteral("1-2"), 1, QStringLiteral("3"), 5,
                    {QStringLiteral("OP:A1")});
        // Index 2 is LIST, the coupon that is not applied.
        openDetail(f, 2);
        QVERIFY(showsText(f, QStringLiteral("Another coupon is already applied to the order")));
        QVERIFY(showsText(f, QStringLiteral("NOT APPLICABLE")));
        f.harness->tap(detail(f)->selectorRect().center());
        QCOMPARE(f.alertTitles(), QStringList{"Add products"});
        f.harness->tap(detail(f)->applyRect().center());
        // The titles add up in order: the add button gave the first alert and the apply button the
        // second, so both are refused.
        QCOMPARE(f.alertTitles(), (QStringList{"Add products", "Apply coupon"}));
        QVERIFY(!f.harness->stub(SceneNames::couponSelector));
    }

    void addProductsOpensTheSelector()
    {
        CouponFixture f;
        f.addArticle(QStringLiteral("A1"), QStringLiteral("Oil"), 10);
        QVERIFY(f.addLine(line(QStringLiteral("A1"), 2)));
        // The coupon asks for 5 and the cart holds 2, so there is still something to add.
        f.addCoupon(QStringLiteral("LIST"), QStringLiteral("Listed"), QStringLiteral("1-2"), 5, QStringLiteral("3"), 5,
                    {QStringLiteral("OP:A1")});
        openDetail(f, 1);
        f.harness->tap(detail(f)->selectorRect().center());
        f.harness->advance(CouponInfoScene::followUpDelayMs + 10);
        f.harness->settle();
        StubScene *selector = f.harness->stub(SceneNames::couponSelector);
        QVERIFY(selector);
        QCOMPARE(selector->openings.first().value(QStringLiteral("tipoSeleccion")).toInt(), 0);
        // The 2 units of A1 already in the cart are carried over into the coupon's working rows.
        QCOMPARE(f.workingRows(), QStringList{"LIST:A1:O:2.0"});
    }

    // Back returns to the scene before the detail. The last row is the exception: with coupons not
    // listed, the list is skipped and back ends at home.
    void backFollowsTheSceneStack_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("couponsListed");
        QTest::addColumn<QString>("to");
        QTest::newRow("from the cart") << SceneNames::cart << true << SceneNames::cart;
        QTest::newRow("from the list") << SceneNames::couponList << true << SceneNames::couponList;
        QTest::newRow("coupons not listed: home") << SceneNames::couponList << false << SceneNames::home;
    }
    void backFollowsTheSceneStack()
    {
        QFETCH(QString, from);
        QFETCH(bool, couponsListed);
        QFETCH(QString, to);
        CouponFixture f;
        f.state().settings.showCupones = couponsListed;
        f.addCoupon(QStringLiteral("ANY"), QStringLiteral("Any"), QStringLiteral("3"), 1, QStringLiteral("2"), 5);
        // The earlier scene is written into the history without being opened, and before the
        // detail opens, so back finds it underneath.
        f.application().shell().history().pushScene(from);
        openDetail(f, 1);
        f.harness->standInFor({SceneNames::couponList});
        f.harness->tap(detail(f)->backRect().center());
        f.harness->settle();
        QCOMPARE(f.harness->scenes().currentSceneName(), to);
    }

    void noCouponHandsOverToTheList()
    {
        CouponFixture f;
        f.harness->standInFor({SceneNames::couponList});
        // No coupon has been added, so index 7 points at nothing. The result of open() is not
        // checked, because the scene that ends up current is the list and not the one asked for.
        f.harness->open(SceneNames::couponInfo, {{QStringLiteral("index"), 7}});
        f.harness->settle();
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::couponList);
        QVERIFY(!detail(f));
    }
};

QTEST_MAIN(TestCouponInfo)
#include "tst_coupon_info.moc"
