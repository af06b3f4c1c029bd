// ctest-label: screen
// The coupon list: its cards by column, the coupons without uses dropped, the code row and
// the road to the coupon detail.
#include "screens/coupons/coupon_list_scene.h"

#include "modules/scene_params/catalogue_params.h"

#include <algorithm>

#include "coupon_fixture.h"

// Each test fills a CouponFixture with coupons and settings, opens the list with openList, then
// compares scene.rows() or acts on the scene. Coupons and settings go in before the opening,
// because the rows are compared as they stand right after it. cardNeedsASignedInCustomer and
// searchAnswers change the state after it, since they test what a tap or an answer reads.
class TestCouponList : public QObject
{
    Q_OBJECT

private:
    // Looks the scene up anew on each call and gives null once the list is gone, so ask again
    // after a step that may leave the scene.
    static CouponListScene *list(const CouponFixture &f)
    {
        return dynamic_cast<CouponListScene *>(f.harness->scenes().scene(SceneNames::couponList));
    }

    // Counts the rows that hold cards, not the cards: three coupons in two columns make two rows.
    static int cardRows(const CouponListScene &scene)
    {
        int rows = 0;
        for (const CouponListRows::Row &row : scene.rows())
            rows += row.kind == CouponListRows::Kind::Cards ? 1 : 0;
        return rows;
    }

    // The stage point of a row's place: its centre, or a card's centre in its column.
    static QPointF rowPoint(const CouponListScene &scene, int row, int column = -1)
    {
        // The row must exist, as rows().at() cannot take the -1 of rowOf. The content offset is
        // added because it goes below zero when the table scrolls down, which moves the rows up on
        // the stage.
        TableView *table = scene.table();
        const double top = table->pos().y() + table->rowTop(row) + table->contentOffset().y();
        const double height = scene.rows().at(row).height;
        const double width = table->size().width();
        // With a width of 600 and 2 columns, column 1 gives 600 / 2 * 1.5 = 450, the middle of the
        // right half; without a column it is 300.
        const double x = column < 0 ? width / 2 : width / scene.columnCount() * (column + 0.5);
        return QPointF(table->pos().x() + x, top + height / 2);
    }

    // Finds the first row of the kind, which matters for Spacer, a kind that can come twice; -1
    // means that the list has no such row.
    static int rowOf(const CouponListScene &scene, CouponListRows::Kind kind)
    {
        for (int at = 0; at < scene.rows().size(); ++at) {
            if (scene.rows().at(at).kind == kind)
                return at;
        }
        return -1;
    }

    static void openList(CouponFixture &f)
    {
        f.harness->standInFor({SceneNames::couponInfo});
        QVERIFY(f.harness->open(SceneNames::couponList));
        QVERIFY(list(f));
    }

private Q_SLOTS:
    void cardsByColumnsAndUsesLeft_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("cards");
        // Three coupons stay visible in every window: one column needs 3 card rows, two columns
        // need 2, the second one half full.
        QTest::newRow("phone-portrait") << QSize(375, 667) << 1 << 3;
        QTest::newRow("phone-landscape") << QSize(667, 375) << 2 << 2;
        QTest::newRow("tablet-portrait") << QSize(768, 1024) << 2 << 2;
        QTest::newRow("tablet-landscape") << QSize(1024, 768) << 2 << 2;
    }
    void cardsByColumnsAndUsesLeft()
    {
        QFETCH(QSize, window);
        QFETCH(int, columns);
        QFETCH(int, cards);
        CouponFixture f(window);
        f.addCoupon(QStringLiteral("WELCOME"), QStringLiteral("Welcome"), QStringLiteral("3"), 1, QStringLiteral("2"),
                    5);
        f.addCoupon(QStringLiteral("OIL10"), QStringLiteral("Oil"), QStringLiteral("1-1"), 6, QStringLiteral("2"), 10);
        // Five uses of five leave none, so this coupon must get no card. The counters are set
        // through the returned pointer, before the list opens.
        CouponPtr used =
            f.addCoupon(QStringLiteral("USED"), QStringLiteral("Used"), QStringLiteral("3"), 1, QStringLiteral("2"), 5);
        used->NumeroUsos = 5;
        used->countUsos = 5;
        CouponPtr global = f.addCoupon(QStringLiteral("SPRING"), QStringLiteral("Spring"), QStringLiteral("3"), 1,
                                       QStringLiteral("2"), 5);
        global->NumeroUsosGlobal = 0; // no global limit: never dropped for it
        global->countUsosGlobal = 900;
        openList(f);
        CouponListScene &scene = *list(f);
        QCOMPARE(scene.columnCount(), columns);
        QCOMPARE(cardRows(scene), cards);
        // WELCOME, OIL10 and SPRING remain. Only the visible list gets shorter: USED is still one
        // of the four coupons in the data.
        QCOMPARE(f.data().visibleCoupons.size(), 3);
        QVERIFY(!f.data().visibleCoupons.contains(used));
        QCOMPARE(f.data().coupons.size(), 4);
        QVERIFY(rowOf(scene, CouponListRows::Kind::Title) >= 0);
        // With the fixture's own settings the code row closes the list. The cast makes the size an
        // int, like the result of rowOf.
        QCOMPARE(rowOf(scene, CouponListRows::Kind::Code), int(scene.rows().size()) - 1);
        QVERIFY(f.harness->saveScreen(SceneNames::couponList));
    }

    void codeRowPlacement_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("title");
        // The whole sequence is compared, so a missing, extra or misplaced row fails the test.
        QTest::addColumn<QList<int>>("kinds");
        using K = CouponListRows::Kind;
        QTest::newRow("bottom, after a spacer")
            << "BOTTOM"
            << "images/cupones/tituloCuponList.png"
            << QList<int>{int(K::Spacer), int(K::Title), int(K::Cards), int(K::Spacer), int(K::Code)};
        // The spacer here goes with the title after it, just as in the data above; the code row
        // adds none of its own. Without a title, as in the last case, that spacer is gone too.
        QTest::newRow("top, plain: no spacer")
            << "TOP"
            << "images/cupones/tituloCuponList.png"
            << QList<int>{int(K::Code), int(K::Spacer), int(K::Title), int(K::Cards)};
        QTest::newRow("another place: no code row, no title") << "MIDDLE"
                                                              << "" << QList<int>{int(K::Cards)};
    }
    void codeRowPlacement()
    {
        QFETCH(QString, place);
        QFETCH(QString, title);
        QFETCH(QList<int>, kinds);
        CouponFixture f;
        f.state().settings.valignAddCodigoCupon = place;
        f.state().settings.imgTituloCuponList = title;
        // One coupon fills one Cards row with one column or with two, so the expected kinds do not
        // depend on the window.
        f.addCoupon(QStringLiteral("WELCOME"), QStringLiteral("Welcome"), QStringLiteral("3"), 1, QStringLiteral("2"),
                    5);
        openList(f);
        QList<int> shown;
        for (const CouponListRows::Row &row : list(f)->rows())
            shown << int(row.kind);
        QCOMPARE(shown, kinds);
    }

    // The detail gets an index that counts from 1 in the order of adding, hidden coupons included:
    // HIDDEN is 1, Twin 1 is 2 and Twin 2 is 3. The first card must therefore open 2.
    void cardOpensTheFirstCouponOfItsCode()
    {
        CouponFixture f;
        f.addCoupon(QStringLiteral("HIDDEN"), QStringLiteral("Hidden"), QStringLiteral("3"), 1, QStringLiteral("2"), 5,
                    {}, false);
        f.addCoupon(QStringLiteral("TWIN"), QStringLiteral("Twin 1"), QStringLiteral("3"), 1, QStringLiteral("2"), 5);
        f.addCoupon(QStringLiteral("TWIN"), QStringLiteral("Twin 2"), QStringLiteral("3"), 1, QStringLiteral("2"), 5);
        openList(f);
        CouponListScene &scene = *list(f);
        const int cards = rowOf(scene, CouponListRows::Kind::Cards);
        f.harness->tap(rowPoint(scene, cards, 0));
        // The detail opens with a delay, so the harness clock has to pass detailDelayMs before the
        // stub can be found.
        f.harness->advance(CouponListScene::detailDelayMs + 10);
        f.harness->settle();
        StubScene *detail = f.harness->stub(SceneNames::couponInfo);
        QVERIFY(detail);
        QCOMPARE(detail->openings.size(), 1);
        QCOMPARE(detail->openings.first().value(QStringLiteral("index")).toLongLong(), 2);
        // Opening the detail takes the list away, so the scene reference taken above must not be
        // used from here on.
        QVERIFY(!f.harness->scenes().scene(SceneNames::couponList));
    }

    void cardNeedsASignedInCustomer()
    {
        CouponFixture f;
        f.addCoupon(QStringLiteral("WELCOME"), QStringLiteral("Welcome"), QStringLiteral("3"), 1, QStringLiteral("2"),
                    5);
        openList(f);
        // The customer is signed out with the list already open, so it is the tap itself that has
        // to check for one.
        f.state().user.clear();
        CouponListScene &scene = *list(f);
        f.harness->tap(rowPoint(scene, rowOf(scene, CouponListRows::Kind::Cards), 0));
        // Waiting out the delay proves that the detail is refused and not just late.
        f.harness->advance(CouponListScene::detailDelayMs + 10);
        QCOMPARE(f.harness->scenes().overlayName(), SceneNames::signIn);
        QVERIFY(!f.harness->stub(SceneNames::couponInfo));
    }

    void typedCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        // The code must match exactly: neither the letter case nor a blank at the end is evened
        // out, and an empty text is refused like a wrong code.
        QTest::newRow("a coupon that is not visible") << "HIDDEN" << true;
        QTest::newRow("another letter case") << "hidden" << false;
        QTest::newRow("a trailing blank") << "HIDDEN " << false;
        QTest::newRow("empty") << "" << false;
    }
    void typedCode()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        CouponFixture f;
        f.addCoupon(QStringLiteral("WELCOME"), QStringLiteral("Welcome"), QStringLiteral("3"), 1, QStringLiteral("2"),
                    5);
        // Neither visible nor with uses left, so a search through visibleCoupons alone would miss
        // it. It is added second, hence the index 2 below.
        CouponPtr hidden = f.addCoupon(QStringLiteral("HIDDEN"), QStringLiteral("Hidden"), QStringLiteral("3"), 1,
                                       QStringLiteral("2"), 5, {}, false);
        hidden->NumeroUsos = 1;
        hidden->countUsos = 1; // no use left: its detail still opens
        openList(f);
        CouponListScene &scene = *list(f);
        f.harness->tap(rowPoint(scene, rowOf(scene, CouponListRows::Kind::Code)));
        QCOMPARE(f.harness->scenes().overlayName(), SceneNames::textEntry);
        f.harness->saveScreen(QStringLiteral("cuponList-code"));
        // The entry is closed and its answer handed to the scene directly. Closing it first also
        // means that a text entry found at the end of the test was opened anew.
        f.harness->scenes().hideOverlay();
        f.harness->settle();
        scene.popupTextSelect(TextEntryResult{typed});
        f.harness->advance(CouponListScene::detailDelayMs + 10);
        f.harness->settle();
        if (found) {
            QVERIFY(f.harness->stub(SceneNames::couponInfo));
            QCOMPARE(
                f.harness->stub(SceneNames::couponInfo)->openings.first().value(QStringLiteral("index")).toLongLong(),
                2);
            return;
        }
        QCOMPARE(f.alertMessages(), QStringList{"The promotional code is not valid."});
        // Answering the alert brings the text entry back with the text as it was typed, so "HIDDEN
        // " keeps its blank and can be corrected.
        QVERIFY(f.harness->alerts().answer(0));
        f.harness->settle();
        QCOMPARE(f.harness->scenes().overlayName(), SceneNames::textEntry);
        auto *overlay = dynamic_cast<TextEntryOverlay *>(f.harness->scenes().overlay());
        QVERIFY(overlay && overlay->entry());
        QCOMPARE(overlay->entry()->text(), typed);
    }

    // The documents button opens the commercial documents, as the home's button of that picture does.
    void documentsButtonOpensTheDocuments()
    {
        CouponFixture f;
        f.state().hasCommercialDocuments = true;
        f.harness->standInFor({SceneNames::commercialDocuments});
        openList(f);
        // The buttons come as pairs of a picture name and a rectangle, so the button is found by
        // name and not by its place in the header.
        const auto &buttons = list(f)->headerButtons();
        const auto documents = std::find_if(buttons.begin(), buttons.end(),
                                            [](const auto &button) { return button.first == QLatin1String("doccom"); });
        QVERIFY(documents != buttons.end());
        f.harness->tap(documents->second.center());
        f.harness->settle();
        QVERIFY(f.harness->stub(SceneNames::commercialDocuments));
        QCOMPARE(f.harness->stub(SceneNames::commercialDocuments)->openings.size(), 1);
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::commercialDocuments);
    }

    void searchAnswers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a typed text") << "buscar"
                                      << "aceite"
                                      << "buscar"
                                      << "aceite";
        // The kind is renamed on its way to the catalogue: "marca" becomes the filter
        // "filtromarca", while the other two keep their names.
        QTest::newRow("a brand") << "marca"
                                 << "M01"
                                 << "filtromarca"
                                 << "M01";
        QTest::newRow("a category, from the app state") << "categoria"
                                                        << ""
                                                        << "categoria"
                                                        << "LIM";
    }
    void searchAnswers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, filter);
        QFETCH(QString, shown);
        CouponFixture f;
        f.harness->standInFor({SceneNames::catalogue});
        openList(f);
        // Set for all three cases, so the text and the brand also show that a value in the answer
        // is not replaced by the category of the state.
        f.state().categoryFilter = QStringLiteral("LIM");
        const SearchResult answer{kind, value};
        // The panel answers in both phases of its hiding.
        list(f)->resumeSearch(answer);
        // The second answer comes before searchDelayMs has passed and must not open the catalogue
        // twice: the openings are compared with a list of one.
        list(f)->resumeSearch(answer);
        f.harness->advance(CouponListScene::searchDelayMs + 10);
        f.harness->settle();
        CatalogueParams expected;
        expected.tipofiltro = filter;
        expected.valor = shown;
        QVERIFY(f.harness->stub(SceneNames::catalogue));
        QCOMPARE(f.harness->stub(SceneNames::catalogue)->openings, QList<QVariantMap>{expected.toParams()});
    }
};

// QTEST_MAIN defines main(), so this file is a test program of its own. The moc include has to
// follow because a class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestCouponList)
#include "tst_coupon_list.moc"
