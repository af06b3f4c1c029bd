// ctest-label: screen
// The coupon article selector: the candidates of each step, the quantity steps and their
// refusals, the progress button's finishes, the pages of a long list and the coupons that
// cannot be chosen for.
#include "screens/coupons/coupon_selector_scene.h"

#include "screens/cart/sale_popup.h"
#include "screens/cart/variant_grid.h"

#include "engine/display/image_object.h"
#include "engine/platform/directories.h"
#include "engine/widgets/table_view.h"

#include <QDir>
#include <QImage>

#include "coupon_fixture.h"

// Each test writes articles and a coupon, opens the selector at a step and changes quantities by
// taps or by direct calls. The choice is kept in the table LINCUPONESTEMP, which workingRows and
// variantRows read back as text; kind O is a row of the objective and R one of the gifts. Articles
// must be written before readCatalogue, and both come before the search that should find them.
class TestCouponSelector : public QObject
{
    Q_OBJECT

private:
    // Null once the selector has been left, which objectiveFinishOfADiscountCoupon uses as its
    // proof that the scene closed.
    static CouponSelectorScene *selector(const CouponFixture &f)
    {
        return dynamic_cast<CouponSelectorScene *>(f.harness->scenes().scene(SceneNames::couponSelector));
    }

    static void open(CouponFixture &f, const CouponPtr &coupon, int step)
    {
        f.harness->standInFor({SceneNames::couponInfo, SceneNames::cart, SceneNames::home});
        QVERIFY(f.harness->open(
            SceneNames::couponSelector,
            {{QStringLiteral("cuponItem"), QVariant::fromValue(coupon)}, {QStringLiteral("tipoSeleccion"), step}}));
        // The candidates are searched for after a delay; without this wait a test would look at a
        // list that is not filled yet.
        f.harness->advance(CouponSelectorScene::searchDelayMs + 10);
        QVERIFY(selector(f));
    }

    static void press(const CouponFixture &f, int candidate, bool plus, int times = 1)
    {
        CouponSelectorScene &scene = *selector(f);
        // A candidate's place in candidates() is not its table row, because the table starts with
        // a row that is no candidate: candidate 0 is in row 1.
        const int row = scene.rowOfCandidate(candidate);
        for (int at = 0; at < times; ++at)
            f.harness->tap((plus ? scene.plusRect(row) : scene.minusRect(row)).center());
    }

    // Three olive oils of the family OIL and a coupon of 10 % off the family for 6 units.
    static CouponPtr oilCoupon(CouponFixture &f)
    {
        // The articles are written first, then read into the catalogue. A2 alone has a coupon
        // price, so the tests can tell it from the ordinary price; the 100 before it is the stock.
        f.addFamilyArticle(QStringLiteral("A1"), QStringLiteral("OIL"), 4.5);
        f.addFamilyArticle(QStringLiteral("A2"), QStringLiteral("OIL"), 4.5, 100,
                           QStringLiteral("3.95")); // coupon price
        f.addFamilyArticle(QStringLiteral("A3"), QStringLiteral("OIL"), 4.5);
        f.readCatalogue();
        return f.addCoupon(QStringLiteral("OIL10"), QStringLiteral("10 % off olive oil"), QStringLiteral("1-3"), 6,
                           QStringLiteral("4"), 10, {QStringLiteral("OF:OIL"), QStringLiteral("RDF:OIL")});
    }

    // The working rows with their variants as "article:variant1:variant2:kind:quantity".
    static QStringList variantRows(const CouponFixture &f)
    {
        // In SQL, joining text with NULL gives NULL, so without IFNULL a row with no variant would
        // lose its whole text. The rowid order keeps the rows in the order they were inserted.
        return BoundQuery::texts(f.data().dbConn,
                                 QStringLiteral("SELECT codic_article || ':' || IFNULL(variante1, '') || ':' || "
                                                "IFNULL(variante2, '') || ':' || tipo_linea || ':' || cantidad "
                                                "FROM LINCUPONESTEMP ORDER BY rowid"),
                                 {}, QStringLiteral("test"));
    }

    // Finds the candidate by its article code, so a test need not know the order of the list. The
    // result is a reference and cannot say "none", so a missing article ends the whole program
    // through qFatal.
    static const CouponCandidate &candidateOf(const CouponSelectorScene &scene, const QString &article)
    {
        for (const CouponCandidate &candidate : scene.candidates()) {
            if (candidate.article.codic_article == article)
                return candidate;
        }
        qFatal("no candidate");
    }

private Q_SLOTS:
    // Adds the "window" column that pictures() fetches, so the test runs once for each of the
    // harness's window sizes.
    void pictures_data() { ScreenHarness::addWindowSizes(); }
    void pictures()
    {
        QFETCH(QSize, window);
        CouponFixture f(window);
        const CouponPtr coupon = oilCoupon(f);
        // A1 has no tariff price: its price list row gives it.
        f.run(QStringLiteral("INSERT INTO tarixprodu (codic_tarifa, codic_article, preu) VALUES ('T1', 'A1', 4.25)"));
        // The price list row is written before the scene opens, and the text expected for A1 is
        // then 4.25 instead of the 4.5 it was created with.
        open(f, coupon, 0);
        press(f, 1, true, 2);
        QCOMPARE(selector(f)->candidates().size(), 3);
        QVERIFY(f.harness->texts().contains(QStringLiteral("4.25 € / U")));
        QVERIFY(f.harness->texts().contains(QStringLiteral("Select 6 products")));
        QVERIFY(f.harness->texts().contains(QStringLiteral("2 of 6 products selected")));
        QVERIFY(f.harness->texts().contains(QStringLiteral("3.95 € / U")));
        // Two units of candidate 1 at its coupon price: 2 * 3.95 = 7.90.
        QVERIFY(f.harness->texts().contains(QStringLiteral("7.90 €")));
        QVERIFY(f.harness->saveScreen(SceneNames::couponSelector));
    }

    // A product type with a picture marks the thumbnail's lower right corner, a third of its
    // size, and names itself beside the code; a type without a picture gives only its name.
    void theProductTypeMarksTheThumbnail()
    {
        CouponFixture f;
        f.addFamilyArticle(QStringLiteral("A1"), QStringLiteral("OIL"), 4.5);
        f.addFamilyArticle(QStringLiteral("A2"), QStringLiteral("OIL"), 4.5);
        // The product type is stored as text in the article and matched to the number that keys
        // productTypes. It is written before readCatalogue so that the articles read there carry
        // it.
        f.run(QStringLiteral("UPDATE articles SET CampoLibre4 = '7' WHERE codic_article = 'A1'"));
        f.run(QStringLiteral("UPDATE articles SET CampoLibre4 = '8' WHERE codic_article = 'A2'"));
        f.readCatalogue();
        const QString caches = f.harness->engine().directories().path(Directories::Base::Caches);
        QVERIFY(QDir(caches).mkpath(QStringLiteral("tipoproducto")));
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::darkGreen);
        // The picture file has to exist before the scene opens. The product type names it by a
        // path relative to the caches directory, which is given beside it.
        QVERIFY(picture.save(caches + QStringLiteral("/tipoproducto/eco.png")));
        f.data().productTypes.insert(7, {QStringLiteral("Ecológico"), QStringLiteral("tipoproducto/eco.png"), caches,
                                         QColor(Qt::darkGreen)});
        f.data().productTypes.insert(8, {QStringLiteral("Fresco"), QString(), caches, QColor(Qt::blue)});
        const CouponPtr coupon = f.addCoupon(QStringLiteral("OIL10"), QStringLiteral("10 % off olive oil"),
                                             QStringLiteral("1-3"), 6, QStringLiteral("4"), 10,
                                             {QStringLiteral("OF:OIL"), QStringLiteral("RDF:OIL")});
        open(f, coupon, 0);
        // The names are shown in capitals, accents included, and for both types, with or without a
        // picture.
        QVERIFY(f.harness->texts().contains(QStringLiteral("ECOLÓGICO")));
        QVERIFY(f.harness->texts().contains(QStringLiteral("FRESCO")));
        CouponSelectorScene &scene = *selector(f);
        // Looks through the direct children of the rendered row and knows the badge by the end of
        // its source path, so other pictures in the row do not count. The row must be rendered at
        // that moment.
        const auto badgesOf = [&](int candidate) {
            QList<ImageObject *> badges;
            const TableRow *row = scene.table()->renderedRow(scene.rowOfCandidate(candidate));
            for (QGraphicsItem *item : row->childItems()) {
                auto *image = dynamic_cast<ImageObject *>(item);
                if (image && image->sourcePath().endsWith(QStringLiteral("tipoproducto/eco.png")))
                    badges << image;
            }
            return badges;
        };
        const QList<CouponCandidate> &candidates = scene.candidates();
        // The order of the candidates is not taken for granted. With two of them, the one without
        // a picture is 1 - withPicture.
        const int withPicture = candidates.first().article.codic_article == QLatin1String("A1") ? 0 : 1;
        const QList<ImageObject *> badges = badgesOf(withPicture);
        QCOMPARE(badges.size(), 1);
        // The thumbnail takes 90 % of the row height and the badge a third of that: a row of 100
        // gives 90 and then 30.
        const double thumbnail = scene.table()->renderedRow(scene.rowOfCandidate(withPicture))->size().height() * 0.9;
        QCOMPARE(badges.first()->size().width(), thumbnail / 3);
        QCOMPARE(badgesOf(1 - withPicture).size(), 0);
    }

    // Two steps up and three down go 2, 1, 0 and stay at 0. At zero the working row is deleted,
    // not kept with a quantity of 0, and the candidate is no longer marked as selected.
    void minusNeverGoesBelowZero()
    {
        CouponFixture f;
        const CouponPtr coupon = oilCoupon(f);
        open(f, coupon, 0);
        press(f, 0, true, 2);
        // A working row reads coupon, article, kind and quantity, the quantity with its decimal.
        QCOMPARE(f.workingRows(), QStringList{"OIL10:A1:O:2.0"});
        press(f, 0, false, 3);
        QCOMPARE(f.workingRows(), QStringList());
        QVERIFY(!selector(f)->candidates().first().seleccionado);
    }

    void outOfStockIsRefusedInItsOwnWords()
    {
        CouponFixture f;
        f.state().settings.bloquearVentaSinStock = true;
        // The last argument is the stock: one unit, so the first press is accepted and the second
        // refused.
        f.addFamilyArticle(QStringLiteral("A1"), QStringLiteral("OIL"), 4.5, 1);
        f.readCatalogue();
        const CouponPtr coupon = f.addCoupon(QStringLiteral("OIL10"), QStringLiteral("Oil"), QStringLiteral("1-3"), 6,
                                             QStringLiteral("4"), 10, {QStringLiteral("OF:OIL")});
        open(f, coupon, 0);
        press(f, 0, true, 2);
        QCOMPARE(f.alertTitles(), QStringList{"Add to cart"});
        QCOMPARE(f.alertMessages(), QStringList{"There is not enough stock of this product."});
        // The refusal leaves the quantity already chosen as it was.
        QCOMPARE(f.workingRows(), QStringList{"OIL10:A1:O:1.0"});
    }

    void objectiveFinishOfADiscountCoupon()
    {
        CouponFixture f;
        const CouponPtr coupon = oilCoupon(f);
        open(f, coupon, 0);
        // 4 of A1 and 2 of A3 add up to the target of 6, since the target counts units over all
        // the articles of the family and not per article.
        press(f, 0, true, 4);
        press(f, 2, true, 2);
        CouponSelectorScene &scene = *selector(f);
        QVERIFY(scene.isTargetReached());
        // The " >" at the end appears with the target reached, and a tap on the progress button
        // then finishes the step.
        QVERIFY(f.harness->texts().contains(QStringLiteral("6 of 6 products selected  >")));
        f.harness->tap(scene.progressRect().center());
        f.harness->settle();
        // A cart line reads article, kind, coupon and quantity. The two fields in the middle are
        // empty: this coupon's articles go in as ordinary lines, without its code.
        QCOMPARE(f.cartLines(), (QStringList{"A1:::4", "A3:::2"}));
        StubScene *detail = f.harness->stub(SceneNames::couponInfo);
        QVERIFY(detail);
        // The selector returns to the detail of the same coupon, the first and only one added,
        // hence index 1.
        QCOMPARE(detail->openings.last().value(QStringLiteral("index")).toLongLong(), 1);
        QVERIFY(!selector(f));
    }

    void giftsFinishKeepsTheCustomersOwnLines()
    {
        CouponFixture f;
        f.addFamilyArticle(QStringLiteral("A1"), QStringLiteral("OIL"), 4.5);
        f.addFamilyArticle(QStringLiteral("G1"), QStringLiteral("GIFT"), 2);
        f.readCatalogue();
        // The customer already has 4 of the article that is also the gift. The finish must not add
        // the gifts to this line or take it over.
        LineRequest own;
        own.num_producto = QStringLiteral("G1");
        own.Cantidad = 4;
        QVERIFY(f.addLine(own));
        // The articles of the objective are already in the cart as an ordinary line, as they are
        // once the first step is done.
        LineRequest objective;
        objective.num_producto = QStringLiteral("A1");
        objective.Cantidad = 2;
        QVERIFY(f.addLine(objective));
        const CouponPtr coupon =
            f.addCoupon(QStringLiteral("GIFT"), QStringLiteral("Three gifts"), QStringLiteral("1-2"), 2,
                        QStringLiteral("1"), 3, {QStringLiteral("OP:A1"), QStringLiteral("RP:G1")});
        // The test starts at the gifts, so the working row that the objective step would have left
        // is written by hand. The finish needs it to know which cart line belongs to the coupon.
        f.run(QStringLiteral("INSERT INTO LINCUPONESTEMP (codic_article, codigo_cupon, cantidad, tipo_linea, "
                             "pvpVariable) VALUES ('A1', 'GIFT', 2, 'O', 0)"));
        open(f, coupon, 1);
        QCOMPARE(selector(f)->candidates().size(), 1);
        press(f, 0, true, 3);
        press(f, 0, true); // the gifts are all chosen: refused
        QCOMPARE(f.alertTitles(), QStringList{"Coupon gifts"});
        f.harness->tap(selector(f)->progressRect().center());
        f.harness->settle();
        // The ordinary line of A1 has become an objective line of the coupon with the same 2
        // units, and the 3 gifts have a line of their own. G1 is there twice: 4 bought and 3
        // given.
        QCOMPARE(f.cartLines(), (QStringList{"G1:::4", "A1:O:GIFT:2", "G1:R:GIFT:3"}));
        // The refusal of the fourth gift left a message before this one, so the last message is
        // compared.
        QCOMPARE(f.alertMessages().last(), QStringLiteral("The coupon has been applied to the order."));
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::cart);
    }

    void longListsComeInPages_data()
    {
        QTest::addColumn<int>("articles");
        // The table's row count after each page, counting the row above the candidates and, while
        // articles remain, the load-more row: 1 + 100 + 1 = 102 and at the end 1 + 121 = 122.
        QTest::addColumn<QList<int>>("rowsByPage");
        QTest::newRow("120 in one page") << 120 << QList<int>{121};
        QTest::newRow("121: 100, then 21") << 121 << QList<int>{102, 122};
        // The limit of 120 holds for the whole list and not for what is left of it: after the
        // first 100 of 220 there are 120 to go, yet they come as 100 and 20.
        QTest::newRow("220: 100, 100, then 20") << 220 << QList<int>{102, 202, 221};
    }
    void longListsComeInPages()
    {
        QFETCH(int, articles);
        QFETCH(QList<int>, rowsByPage);
        CouponFixture f;
        // The number is padded to three digits, B000 to B219, so that the order of the codes as
        // text is also their order as numbers.
        for (int at = 0; at < articles; ++at)
            f.addFamilyArticle(QStringLiteral("B%1").arg(at, 3, 10, QLatin1Char('0')), QStringLiteral("BIG"), 1);
        f.readCatalogue();
        const CouponPtr coupon = f.addCoupon(QStringLiteral("BIG"), QStringLiteral("Big family"), QStringLiteral("1-3"),
                                             5, QStringLiteral("4"), 5, {QStringLiteral("OF:BIG")});
        open(f, coupon, 0);
        TableView *table = selector(f)->table();
        for (int page = 0; page < rowsByPage.size(); ++page) {
            QCOMPARE(table->rowCount(), rowsByPage.at(page));
            // The last page has no load-more row, so there is nothing left to tap.
            if (page + 1 == rowsByPage.size())
                break;
            // The load-more row is the last one.
            table->scrollToIndex(table->rowCount() - 1);
            // The table gets a moment to take over the scrolling before the row's place is worked
            // out from its new offset.
            f.harness->advance(1);
            const int last = table->rowCount() - 1;
            const double top = table->pos().y() + table->rowTop(last) + table->contentOffset().y();
            // The tap lands 10 below the top edge of the row, in the middle of its width.
            f.harness->tap(QPointF(table->pos().x() + table->size().width() / 2, top + 10));
        }
        // The last of n candidates is in row n, so the load-more rows of the earlier pages have
        // left no gap in the list.
        QCOMPARE(selector(f)->rowOfCandidate(articles - 1), articles);
    }

    void stepsThatCannotBeChosen_data()
    {
        QTest::addColumn<double>("target");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("message");
        // The coupon asks for a family that no article belongs to, so the search finds nothing to
        // offer.
        QTest::newRow("articles left the catalogue") << 6.0 << "GONE"
                                                     << "This coupon has no products available at the moment.";
        // The family has an article here, so it is the target alone that stops the step, with a
        // message of its own.
        QTest::newRow("target 0 or not a number") << 0.0 << "OIL"
                                                  << "This coupon is not set up correctly. Please contact us.";
    }
    void stepsThatCannotBeChosen()
    {
        QFETCH(double, target);
        QFETCH(QString, family);
        QFETCH(QString, message);
        CouponFixture f;
        f.addFamilyArticle(QStringLiteral("A1"), QStringLiteral("OIL"), 4.5);
        f.readCatalogue();
        const CouponPtr coupon = f.addCoupon(QStringLiteral("C"), QStringLiteral("Coupon"), QStringLiteral("1-3"),
                                             target, QStringLiteral("4"), 10, {QStringLiteral("OF:") + family});
        open(f, coupon, 0);
        QCOMPARE(f.alertMessages(), QStringList{message});
        // The way home starts with the answer to the alert; until then the selector stays, which
        // is why open() can still find it.
        QVERIFY(f.harness->alerts().answer(0));
        f.harness->settle();
        QCOMPARE(f.harness->scenes().currentSceneName(), SceneNames::home);
        QCOMPARE(f.workingRows(), QStringList());
    }

    // Going back to the detail drops the choice: the 2 units pressed are deleted from the working
    // rows, so they do not wait there for the next visit.
    void backOutOfTheObjectiveLeavesNoRows()
    {
        CouponFixture f;
        const CouponPtr coupon = oilCoupon(f);
        open(f, coupon, 0);
        press(f, 0, true, 2);
        f.harness->tap(selector(f)->backRect().center());
        f.harness->settle();
        QCOMPARE(f.workingRows(), QStringList());
        QVERIFY(f.harness->stub(SceneNames::couponInfo));
    }

    void variantStepsFromTheSalePopup()
    {
        CouponFixture f;
        const CouponPtr coupon = oilCoupon(f);
        open(f, coupon, 0);
        CouponSelectorScene &scene = *selector(f);
        // The row data as a caller passes it: the article, its place among the candidates, its
        // stock and the size of a step, 6 units here.
        const QVariantMap row{{QStringLiteral("codi"), QStringLiteral("A1")},
                              {QStringLiteral("candidate"), 0},
                              {QStringLiteral("stock"), 100},
                              {QStringLiteral("cant_defecto"), 6}};
        // The answer is the new quantity of that one variant. M and L are counted apart, so the
        // second call starts from 0 again and also gives 6.
        QCOMPARE(scene.stepCouponVariant(row, VariantStep::Up, 0, QStringLiteral("M"), {}), 6.0);
        QCOMPARE(scene.stepCouponVariant(row, VariantStep::Up, 0, QStringLiteral("L"), {}), 6.0);
        QVERIFY(scene.candidates().first().seleccionado);
        // A step of 6 down from 1 ends at 0, never below.
        f.run(QStringLiteral("UPDATE LINCUPONESTEMP SET cantidad = 1 WHERE variante1 = 'M'"));
        // 1 - 6 would be -5 and is held at 0. The row of M is deleted with it, which leaves the 6
        // units of L as the single working row below.
        QCOMPARE(scene.stepCouponVariant(row, VariantStep::Down, 1, QStringLiteral("M"), {}), 0.0);
        QCOMPARE(f.workingRows(), QStringList{"OIL10:A1:O:6.0"});
        // Row data that names no article changes nothing and answers 0, even with a quantity of 3
        // passed in.
        QCOMPARE(scene.stepCouponVariant({}, VariantStep::Up, 3, QStringLiteral("M"), {}), 0.0);
    }

    // The variant grid hands its cells back only as the popup closes: each cell becomes the
    // working row of its variant pair, an emptied one leaves none.
    void gridQuantitiesBecomeWorkingRows()
    {
        CouponFixture f;
        const CouponPtr coupon = oilCoupon(f);
        open(f, coupon, 0);
        CouponSelectorScene &scene = *selector(f);
        // Builds a grid cell from the two variant codes. An empty optional is a cell with no
        // quantity entered, which differs from an entered 0.
        const auto cell = [](const QString &size, const QString &colour, std::optional<double> quantity) {
            VariantCell made;
            made.v1 = {{QStringLiteral("CODIGO"), size}};
            made.v2 = {{QStringLiteral("CODIGO"), colour}};
            made.cantidad = quantity;
            return made;
        };
        SaleResult grid;
        grid.article = QStringLiteral("A1");
        grid.hasVariantGrid = true;
        // The sum of the cells below, 2 + 3; the blank cell and the one with 0 add nothing.
        grid.quantity = 5;
        grid.variants = {{cell(QStringLiteral("M"), QStringLiteral("RED"), 2),
                          cell(QStringLiteral("M"), QStringLiteral("BLUE"), std::nullopt)},
                         {cell(QStringLiteral("L"), QStringLiteral("RED"), 3),
                          cell(QStringLiteral("L"), QStringLiteral("BLUE"), 0)}};
        scene.takeSaleResult(grid);
        // The blank cell and the one with 0 both leave no row, so two of the four cells remain, in
        // grid order.
        QCOMPARE(variantRows(f), (QStringList{"A1:M:RED:O:2.0", "A1:L:RED:O:3.0"}));
        QVERIFY(candidateOf(scene, QStringLiteral("A1")).seleccionado);
        QVERIFY(f.harness->texts().contains(QStringLiteral("5 of 6 products selected")));

        // A second answer for the same article replaces the first: the rows of 2 and 3 written
        // above must go, whether their cell is now blank or 0.
        grid.variants = {{cell(QStringLiteral("M"), QStringLiteral("RED"), std::nullopt)},
                         {cell(QStringLiteral("L"), QStringLiteral("RED"), 0)}};
        grid.quantity = 0;
        scene.takeSaleResult(grid);
        QCOMPARE(variantRows(f), QStringList());
        QVERIFY(!candidateOf(scene, QStringLiteral("A1")).seleccionado);
    }

    // The same through the real popup: an article by size and colour chosen in the grid.
    void theGridOfTheSalePopupFillsTheChoice()
    {
        CouponFixture f;
        // Variants have to be switched on, and the article needs its two variant groups, before a
        // press opens the grid.
        f.state().settings.conVariantes = true;
        f.addFamilyArticle(QStringLiteral("J1"), QStringLiteral("OIL"), 4.5);
        QVERIFY(
            f.run(QStringLiteral("UPDATE articles SET variante1 = 'TALLA', variante2 = 'COLOR', cant_defecto = 1")));
        // One counter runs through both groups: the sizes get 1 and 2 and the colours 3 and 4, so
        // the order inside each group is fixed.
        int order = 0;
        for (const QString &size : {QStringLiteral("S"), QStringLiteral("M")})
            QVERIFY(f.run(QStringLiteral("INSERT INTO VARIANTES (CODIGO, DESCRIPCION, GRUPO_VARIANTE, TIPO, ORDEN) "
                                         "VALUES (?, ?, 'TALLA', 1, ?)"),
                          {size, size, ++order}));
        for (const QString &colour : {QStringLiteral("BLANCO"), QStringLiteral("NEGRO")})
            QVERIFY(f.run(QStringLiteral("INSERT INTO VARIANTES (CODIGO, DESCRIPCION, GRUPO_VARIANTE, TIPO, ORDEN) "
                                         "VALUES (?, ?, 'COLOR', 2, ?)"),
                          {colour, colour, ++order}));
        // Read after the update and the inserts, so that the article in the catalogue already has
        // its variant groups.
        f.readCatalogue();
        const CouponPtr coupon =
            f.addCoupon(QStringLiteral("OIL10"), QStringLiteral("10 % off olive oil"), QStringLiteral("1-3"), 6,
                        QStringLiteral("4"), 10, {QStringLiteral("OF:OIL")});
        open(f, coupon, 0);
        // For an article with variants the plus button does not count up by itself; it opens the
        // sale popup, where the quantities are entered.
        press(f, 0, true);
        f.harness->settle();
        auto *popup = dynamic_cast<SalePopup *>(f.harness->scenes().overlay());
        QVERIFY(popup && popup->variantGrid());
        VariantGrid *grid = popup->variantGrid();
        // The first number picks the size and the second the colour: cell 0, 0 is S in BLANCO and
        // cell 1, 1 is M in NEGRO. A tap on a cell makes it the one that the editor keys fill.
        f.harness->tap(grid->cellRect(0, 0).center());
        f.harness->tap(grid->editorKeyRect(2).center()); // 2
        f.harness->tap(grid->cellRect(1, 1).center());
        f.harness->tap(grid->editorKeyRect(3).center()); // 3
        f.harness->tap(grid->addRect().center());
        f.harness->settle();

        // The add button closes the popup, and the cells reach the selector at that moment.
        QVERIFY(!f.harness->scenes().isOverlayShowing());
        QCOMPARE(variantRows(f), (QStringList{"J1:S:BLANCO:O:2.0", "J1:M:NEGRO:O:3.0"}));
        QVERIFY(f.harness->texts().contains(QStringLiteral("5 of 6 products selected")));
    }

    // An answer of the search runs the search again, for the step it names.
    void aSearchAnswerSearchesAgain()
    {
        CouponFixture f;
        f.addFamilyArticle(QStringLiteral("A1"), QStringLiteral("OIL"), 4.5);
        f.addFamilyArticle(QStringLiteral("G1"), QStringLiteral("GIFT"), 2);
        f.readCatalogue();
        const CouponPtr coupon =
            f.addCoupon(QStringLiteral("GIFT"), QStringLiteral("A gift with oil"), QStringLiteral("1-3"), 1,
                        QStringLiteral("1"), 1, {QStringLiteral("OF:OIL"), QStringLiteral("RP:G1")});
        open(f, coupon, 0);
        CouponSelectorScene &scene = *selector(f);
        QCOMPARE(scene.candidates().size(), 1);
        // Added with the selector already open. Reading the catalogue again does not refresh the
        // list, so A2 stays out until a search runs.
        f.addFamilyArticle(QStringLiteral("A2"), QStringLiteral("OIL"), 4.5);
        f.readCatalogue();

        // A search panel closed without an answer must not search, so the list still has its one
        // candidate.
        scene.resumeSearch(std::nullopt);
        QCOMPARE(scene.candidates().size(), 1);
        scene.resumeSearch(SearchResult{QStringLiteral("buscar"), QStringLiteral("oil")});
        QCOMPARE(scene.candidates().size(), 2);
        // Two candidates and the row above them.
        QCOMPARE(scene.table()->rowCount(), 3);

        // The third field names the step. With 1 the selector moves from the objective to the
        // gifts, and the progress then counts against the coupon's one gift instead of its target.
        scene.resumeSearch(SearchResult{QStringLiteral("buscar"), std::nullopt, 1});
        QCOMPARE(scene.step(), CouponCandidates::Step::Gifts);
        QCOMPARE(scene.candidates().size(), 1);
        QCOMPARE(scene.candidates().first().article.codic_article, QStringLiteral("G1"));
        QVERIFY(f.harness->texts().contains(QStringLiteral("0 of 1 products selected")));
    }

    void tooManyGiftsAreChosenAgain()
    {
        CouponFixture f;
        f.addFamilyArticle(QStringLiteral("G1"), QStringLiteral("GIFT"), 2);
        f.readCatalogue();
        // The 3 near the end is the number of gifts and the limit of this step; the 2 before it is
        // the target of the objective.
        const CouponPtr coupon =
            f.addCoupon(QStringLiteral("GIFT"), QStringLiteral("Three gifts"), QStringLiteral("1-2"), 2,
                        QStringLiteral("1"), 3, {QStringLiteral("OP:A1"), QStringLiteral("RP:G1")});
        open(f, coupon, 1);
        CouponSelectorScene &scene = *selector(f);
        const QVariantMap row{{QStringLiteral("codi"), QStringLiteral("G1")},
                              {QStringLiteral("candidate"), 0},
                              {QStringLiteral("stock"), 100},
                              {QStringLiteral("cant_defecto"), 2}};
        // A step adds 2 units, so the count goes from 0 to 2 to 4 and passes 3 without meeting it.
        QCOMPARE(scene.stepCouponVariant(row, VariantStep::Up, 0, QStringLiteral("M"), {}), 2.0);
        QVERIFY(!scene.isTargetReached());
        scene.stepCouponVariant(row, VariantStep::Up, 0, QStringLiteral("L"), {});
        // 4 of 3: every gift row is back at 0 and nothing is selected.
        QCOMPARE(f.workingRows(), (QStringList{"GIFT:G1:R:0.0", "GIFT:G1:R:0.0"}));
        // The rows stay with a quantity of 0, unlike after a minus press, where they are deleted.
        // The two texts above are equal because workingRows leaves out the variants, M and L.
        QVERIFY(!scene.candidates().first().seleccionado);
        QVERIFY(f.harness->texts().contains(QStringLiteral("0 of 3 products selected")));
    }

    void rotationKeepsTheListAndItsPlace()
    {
        CouponFixture f;
        // Thirty articles fit in one page, so the row count below is 30 and the row above them,
        // with no load-more row.
        for (int at = 0; at < 30; ++at)
            f.addFamilyArticle(QStringLiteral("B%1").arg(at, 2, 10, QLatin1Char('0')), QStringLiteral("BIG"), 1);
        f.readCatalogue();
        const CouponPtr coupon = f.addCoupon(QStringLiteral("BIG"), QStringLiteral("Big family"), QStringLiteral("1-3"),
                                             5, QStringLiteral("4"), 5, {QStringLiteral("OF:BIG")});
        open(f, coupon, 0);
        CouponSelectorScene &scene = *selector(f);
        const QList<CouponCandidate> before = scene.candidates();
        scene.table()->scrollToIndex(10);
        const double offset = scene.table()->contentOffset().y();
        // Makes sure that the list has really scrolled: with an offset of 0 the comparisons after
        // the rotation would prove nothing.
        QVERIFY(offset < 0);
        f.harness->stage().resizeWindow(QSize(667, 375));
        f.harness->settle();
        QCOMPARE(scene.candidates().size(), before.size());
        QCOMPARE(scene.table()->rowCount(), 31);
        // The place is kept in the app state, and the table laid out for the new window is put
        // back to the same offset.
        QCOMPARE(f.state().tableViewPosition, offset);
        QCOMPARE(scene.table()->contentOffset().y(), offset);
    }
};

// As each test file defines its own main() here, it has to be built as a separate program.
QTEST_MAIN(TestCouponSelector)
#include "tst_coupon_selector.moc"
