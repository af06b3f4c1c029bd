/*
 * Opens each kind of selection overlay over a parent scene, drives it with touches, the back key
 * or a resize, and checks what it draws and what the parent is handed when it closes. A test first
 * arranges settings, shared lists and database rows, then opens the overlay with a parameter map
 * whose "tipo" names the kind. The choice collects in the overlay's result slot and reaches the
 * parent's list of selections on closing, so tests settle the fixture before they read that list.
 * A closing without a choice may hand over a missing result or one that carries just the kind, and
 * the tests keep the two apart.
 */
#include "selection_test_support.h"

#include "../screens/text_problems.h"

using namespace UiTestSupport;
using ReaderTestSupport::null;

namespace {

// How a table row ends the opening: a row number, or one of these.
constexpr int byBackdrop = 0;
// Touched rows are numbered from 1, which leaves zero and below free for the endings that touch no
// row.
constexpr int byBackKey = -1;

} // namespace

class TestSelectionOverlay : public QObject
{
    Q_OBJECT

private:
    // Made anew for each test and data row. Tests that need another window replace it, and must do
    // so before they arrange state or open anything.
    std::unique_ptr<SelectionFixture> fixture;

    // The state a table row names: settings, shared lists and database rows.
    void arrange(const QString &setup)
    {
        AppState &app = fixture->app();
        DataState &data = fixture->data();
        auto &store = fixture->store;
        // Some names are matched whole, while those for cart lines and units are a prefix plus
        // words that each turn on one setting. A name that matches nothing, such as the empty one,
        // leaves the fixture as it was built.
        if (setup == "three views") {
            app.catalogueViews = {{1, "List"}, {2, "Image grid"}, {3, "Replenishment"}};
        } else if (setup == "grid and replenishment") {
            // Here row numbers and view codes differ: row 1 is the view with code 2. That shows
            // whether the code or the row is handed back.
            app.catalogueViews = {{2, "Image grid"}, {3, "Replenishment"}};
        } else if (setup == "view without code") {
            app.catalogueViews = {{0, "Some view"}};
        } else if (setup.startsWith("cart line")) {
            CartLine line;
            // The quote in the code has to match between the cart line and the article, as the
            // article's categories decide whether an observation is offered.
            line.num_producto = "ART'1";
            // A line that has an observation offers "Edit observation", an empty one "Add
            // observation".
            line.observacions = setup.contains("observed") ? "ring first" : "";
            // The empty line in front makes rowIndex 1 point at the prepared line, so a menu that
            // read the first line would be noticed.
            data.cartLines = {CartLine(), line};
            Article article;
            article.codic_article = "ART'1";
            // A list of categories with a semicolon around each. The default setting below,
            // 0002-201, is the second entry.
            article.idcategoria = QStringLiteral(";0001;0002-201;");
            data.articles = {article};
            app.settings.showFavoritos = setup.contains("favourites");
            app.settings.observacionesLinea = !setup.contains("no observations");
            // Three cases: 0009 is not among the article's categories, so no observation row
            // appears; an empty setting puts no limit on the category; 0002-201 is in the list, so
            // the row appears.
            app.settings.observLinCategoria =
                setup.contains("other category") ? "0009" : (setup.contains("any category") ? "" : "0002-201");
        } else if (setup == "addresses") {
            // With no name this address is drawn as the street alone. The fiscal one has both and
            // is drawn as "ACME / Tax road 9".
            DeliveryAddress street;
            street.id = "DirEntrega";
            street.dom_entrega = "Main st 1";
            DeliveryAddress fiscal;
            fiscal.id = "fiscal";
            fiscal.nom_entrega = "ACME";
            fiscal.dom_entrega = "Tax road 9";
            data.deliveryAddresses = {street, fiscal};
        } else if (setup == "price tiers") {
            // The stored code ends in two blanks, yet this tier is expected when the list is asked
            // for A'1. Its minimum of 0 is drawn as "from 1".
            QVERIFY(store.insert(
                "tarixprodu",
                {{"codic_article", "A'1  "}, {"preu", 3.5}, {"cant_minima", 0}, {"unidadmedida", "caja"}}));
            QVERIFY(store.insert("tarixprodu",
                                 {{"codic_article", "A'1"},
                                  {"preu", 3.25},
                                  {"cant_minima", 5},
                                  {"unidadmedida", "caja"},
                                  {"FECHAFINAL", "20250131"}}));
            // The lowest price but another unit: it has to come after both box tiers, which shows
            // that the rows are not ordered by price.
            QVERIFY(store.insert("tarixprodu",
                                 {{"codic_article", "A'1"}, {"preu", 2}, {"cant_minima", 1}, {"unidadmedida", "ud"}}));
            // A tier of another article, which must not appear in the list.
            QVERIFY(store.insert(
                "tarixprodu", {{"codic_article", "OTHER"}, {"preu", 9}, {"cant_minima", 0}, {"unidadmedida", "ud"}}));
        } else if (setup.startsWith("units")) {
            app.settings.mostrarEquivalenciaUMReposicion = setup.contains("equivalence");
            // Has to come before the inserts that fill the column. It runs once per fixture, since
            // a column cannot be added twice.
            QVERIFY(store.run("ALTER TABLE unidadmedida_producto ADD COLUMN bloquearventa bit"));
            // The article's own unit is "ud", and the equivalences are counted in it: a box is
            // shown as 12 U.
            QVERIFY(store.insert("articles", {{"codic_article", "B'2"}, {"unidadmedida", "ud"}}));
            QVERIFY(store.insert("unidadmedida_producto",
                                 {{"codic_article", "B'2"},
                                  {"descripcion", "caja"},
                                  {"unidadmedida", "CJ"},
                                  {"cantidad", 12},
                                  {"bloquearventa", 0}}));
            // The block column is null here and 1 for the next unit. Neither unit is among the
            // expected rows, which hold just the two whose column is 0.
            QVERIFY(store.insert("unidadmedida_producto",
                                 {{"codic_article", "B'2"},
                                  {"descripcion", "ud"},
                                  {"unidadmedida", "UD"},
                                  {"cantidad", 1},
                                  {"bloquearventa", null()}}));
            QVERIFY(store.insert("unidadmedida_producto",
                                 {{"codic_article", "B'2"},
                                  {"descripcion", "kg"},
                                  {"unidadmedida", "KG"},
                                  {"cantidad", 1},
                                  {"bloquearventa", 1}}));
            // A fractional quantity, so that the equivalence has to keep its decimals: "2.5 U".
            QVERIFY(store.insert("unidadmedida_producto",
                                 {{"codic_article", "B'2"},
                                  {"descripcion", "paquete"},
                                  {"unidadmedida", "PQ"},
                                  {"cantidad", 2.5},
                                  {"bloquearventa", 0}}));
        }
    }

private slots:
    void init() { fixture = std::make_unique<SelectionFixture>(); }
    void cleanup() { fixture.reset(); }

    // Kind and state -> rows drawn -> what the parent is handed, once.
    void kindsShowRowsAndHandBackTheChoice_data()
    {
        // The columns are declared before any row, and each row streams its values in this same
        // order.
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("ending");          // a row number, byBackdrop or byBackKey
        QTest::addColumn<QVariantList>("result"); // [tipo, value, nom]; empty: missing

        // No result at all. This differs from a list such as "5" and two empty texts, which is a
        // result that names its kind without a choice.
        const QVariantList missing;
        QTest::newRow("views: the chosen view's code")
            << QVariantMap{{"tipo", "1"}} << "three views" << QStringList{"List", "Image grid", "Replenishment"} << 2
            << QVariantList{"1", 2, ""};
        // Row 1 gives 2, the code of the image grid, and not the number of the row.
        QTest::newRow("views: only those offered, in order")
            << QVariantMap{{"tipo", "1"}} << "grid and replenishment" << QStringList{"Image grid", "Replenishment"} << 1
            << QVariantList{"1", 2, ""};
        // The stored code is 0, and 1 is handed back in its place.
        QTest::newRow("views: an entry without code gives 1")
            << QVariantMap{{"tipo", "1"}} << "view without code" << QStringList{"Some view"} << 1
            << QVariantList{"1", 1, ""};
        QTest::newRow("views: backdrop gives nothing")
            << QVariantMap{{"tipo", "1"}} << "three views" << QStringList{"List", "Image grid", "Replenishment"}
            << byBackdrop << missing;
        // Menus with fixed entries hand back the number of the touched row, counted from 1.
        QTest::newRow("dates: to date") << QVariantMap{{"tipo", "dates"}} << "" << QStringList{"From", "Until"} << 2
                                        << QVariantList{"dates", 2, ""};
        QTest::newRow("dates: back key gives nothing")
            << QVariantMap{{"tipo", "dates"}} << "" << QStringList{"From", "Until"} << byBackKey << missing;
        QTest::newRow("user options") << QVariantMap{{"tipo", "optionsuser"}} << "" << QStringList{"Change password"}
                                      << 1 << QVariantList{"optionsuser", 1, ""};
        QTest::newRow("sheet options") << QVariantMap{{"tipo", "optionsficha"}} << "" << QStringList{"Share"} << 1
                                       << QVariantList{"optionsficha", 1, ""};
        QTest::newRow("receipt options") << QVariantMap{{"tipo", "opcionsrec"}, {"y", 40}} << ""
                                         << QStringList{"Pay receipt"} << 1 << QVariantList{"opcionsrec", 1, ""};
        QTest::newRow("document options: repeat") << QVariantMap{{"tipo", "opcionsdoc+"}, {"y", 80}} << ""
                                                  << QStringList{"View document", "Request copy", "Repeat document"}
                                                  << 3 << QVariantList{"opcionsdoc+", 3, ""};
        QTest::newRow("cart line: favourites off, no observation: remove alone")
            << QVariantMap{{"tipo", "opcionslinia"}, {"rowIndex", 1}} << "cart line no observations"
            << QStringList{"Remove from cart"} << 1 << QVariantList{"opcionslinia", 1, ""};
        // The value is the row's position and not a fixed action: 2 means the observation here,
        // but the favourite when favourites are on. Whoever receives it has to apply the same
        // setting.
        QTest::newRow("cart line: favourites off, observation is row 2")
            << QVariantMap{{"tipo", "opcionslinia"}, {"rowIndex", 1}} << "cart line"
            << QStringList{"Remove from cart", "Add observation"} << 2 << QVariantList{"opcionslinia", 2, ""};
        // "marcarFavorito" is true for an article that is already a favourite, so the row offers
        // to unmark it.
        QTest::newRow("cart line: favourites on, observation is row 3 and follows the line")
            << QVariantMap{{"tipo", "opcionslinia"}, {"rowIndex", 1}, {"marcarFavorito", true}}
            << "cart line observed favourites"
            << QStringList{"Remove from cart", "Unmark as favorite", "Edit observation"} << 3
            << QVariantList{"opcionslinia", 3, ""};
        QTest::newRow("cart line: article outside the observation category")
            << QVariantMap{{"tipo", "opcionslinia"}, {"rowIndex", 1}} << "cart line favourites other category"
            << QStringList{"Remove from cart", "Mark as favorite"} << 2 << QVariantList{"opcionslinia", 2, ""};
        QTest::newRow("cart line: no category setting, the switch alone decides")
            << QVariantMap{{"tipo", "opcionslinia"}, {"rowIndex", 1}} << "cart line any category"
            << QStringList{"Remove from cart", "Add observation"} << byBackdrop << missing;
        // The value is the word "fiscal" and not the text in the row. The last field is the
        // address's index counted from zero, so row 2 gives "1".
        QTest::newRow("addresses: fiscal whatever its text")
            << QVariantMap{{"tipo", "5"}} << "addresses" << QStringList{"Main st 1", "ACME / Tax road 9"} << 2
            << QVariantList{"5", "fiscal", "1"};
        QTest::newRow("addresses: the address text")
            << QVariantMap{{"tipo", "5"}} << "addresses" << QStringList{"Main st 1", "ACME / Tax road 9"} << 1
            << QVariantList{"5", "Main st 1", "0"};
        // Unlike the other kinds, this one names itself in the slot from the start. A closing
        // without a choice therefore hands over "5" with empty fields and not a missing result.
        QTest::newRow("addresses: backdrop still reports the kind")
            << QVariantMap{{"tipo", "5"}} << "addresses" << QStringList{"Main st 1", "ACME / Tax road 9"} << byBackdrop
            << QVariantList{"5", "", ""};
        QTest::newRow("addresses: back key still reports the kind")
            << QVariantMap{{"tipo", "5"}} << "addresses" << QStringList{"Main st 1", "ACME / Tax road 9"} << byBackKey
            << QVariantList{"5", "", ""};
        QTest::newRow("addresses: none, an empty frame")
            << QVariantMap{{"tipo", "5"}} << "" << QStringList{} << byBackdrop << QVariantList{"5", "", ""};
        // Three tiers give four texts, because the date of the 3.25 tier does not fit beside its
        // price and is drawn on a line of its own. Touching a row closes the list with the kind
        // and no value.
        QTest::newRow("price tiers of a code with a quote, by unit then minimum; a date too wide goes under its price")
            << QVariantMap{{"tipo", "infopreus"}, {"filtro1", "A'1"}} << "price tiers"
            << QStringList{"3.50 € from 1 Box", "3.25 € from 5 Box", "until 31-01-2025", "2.00 € from 1 U"} << 1
            << QVariantList{"infopreus", "", ""};
        QTest::newRow("price tiers: backdrop gives nothing") << QVariantMap{{"tipo", "infopreus"}, {"filtro1", "NONE"}}
                                                             << "price tiers" << QStringList{} << byBackdrop << missing;
        // "CAJA" ticks the unit stored as "caja", and the tick is drawn as "[image]" after the
        // name. The result holds the unit's code, PQ, and then the article.
        QTest::newRow("units: saleable only, the current one ticked whatever its case")
            << QVariantMap{{"tipo", "selectUM"},
                           {"article", "B'2"},
                           {"posX", 100},
                           {"posY", 120},
                           {"curUMDesc", "CAJA"}}
            << "units" << QStringList{"Box [image]", "Package"} << 2 << QVariantList{"selectUM", "PQ", "B'2"};
        // The tick stands on the package while the box is touched, so the result must come from
        // the touch and not from the current unit.
        QTest::newRow("units: with the base unit equivalence")
            << QVariantMap{{"tipo", "selectUM"},
                           {"article", "B'2"},
                           {"posX", 100},
                           {"posY", 120},
                           {"curUMDesc", "Paquete"}}
            << "units equivalence" << QStringList{"Box (12 U)", "Package (2.5 U) [image]"} << 1
            << QVariantList{"selectUM", "CJ", "B'2"};
        // Without "curUMDesc" no row is ticked.
        QTest::newRow("units: backdrop gives nothing")
            << QVariantMap{{"tipo", "selectUM"}, {"article", "B'2"}, {"posX", 100}, {"posY", 120}} << "units"
            << QStringList{"Box", "Package"} << byBackdrop << missing;
        // Each record has three fields, but City is drawn neither in the heading nor in the rows.
        QTest::newRow("inquiry: heading of the first two names, then the first two values")
            << QVariantMap{{"tipo", "query"}, {"valores", "Name#Ann;Age#30;City#Vic@@Name#Bob;Age#41;City#Olot"}} << ""
            << QStringList{"Name|Age", "Ann|30", "Bob|41"} << 2 << QVariantList{"query", "", ""};
        QTest::newRow("inquiry: fields without a value show empty")
            << QVariantMap{{"tipo", "query"}, {"valores", "@@solo@@"}} << "" << QStringList{"solo|", "|"} << byBackdrop
            << missing;
    }
    void kindsShowRowsAndHandBackTheChoice()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QString, setup);
        QFETCH(QStringList, rows);
        QFETCH(int, ending);
        QFETCH(QVariantList, result);

        // Comes before opening, as the overlay builds its rows from this state.
        arrange(setup);
        fixture->open(params);
        QVERIFY(fixture->overlay());
        QVERIFY(fixture->app().overlayShown);
        QCOMPARE(fixture->drawnRows(), rows);

        if (ending == byBackdrop)
            fixture->touchBackdrop();
        else if (ending == byBackKey)
            fixture->pressBack();
        else
            fixture->touchRow(ending);
        // Lets the closing finish. The checks below need the overlay gone and the parent already
        // told.
        fixture->settle();

        QVERIFY(!fixture->scenes().overlay());
        // Exactly one report for each opening, even when nothing was chosen: that one then holds a
        // missing result.
        QCOMPARE(fixture->parent()->selections.size(), 1);
        QCOMPARE(asList(fixture->parent()->selections.first()), result);
        QVERIFY(!fixture->app().overlayShown);
        // The touches that chose a row or hit the backdrop must stop at the overlay and not act on
        // the scene behind it.
        QCOMPARE(fixture->parent()->touchesReached, 0);
    }

    void stockFilterTicksAndStaysOpen_data()
    {
        QTest::addColumn<bool>("allBefore");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("available");

        QTest::newRow("all to available") << true << 2 << false << true;
        QTest::newRow("available to all") << false << 1 << true << false;
        // Touching the choice already in force changes neither switch, yet it still sets the
        // changed flag.
        QTest::newRow("the ticked row again still marks a change") << true << 1 << true << false;
    }
    void stockFilterTicksAndStaysOpen()
    {
        QFETCH(bool, allBefore);
        QFETCH(int, row);
        QFETCH(bool, all);
        QFETCH(bool, available);

        // A reference to the application's own switches, so the checks after the touch see what
        // the overlay wrote there.
        CatalogueFilterSwitches &filter = fixture->app().filterSwitches;
        // Exactly one of the two choices is on at the start, as the overlay must leave it too.
        filter = {false, allBefore, !allBefore};
        fixture->open({{"tipo", "filtrescataleg"}, {"x", 200}});
        const QRectF frame = fixture->overlay()->shownLayout().frame;
        // The given x is the middle of the menu and not its left edge: 130 wide around 200, it
        // runs from 135 to 265.
        QCOMPARE(frame.center().x(), 200.0);
        QCOMPARE(frame.size(), QSizeF(130, 50));
        fixture->touchRow(row);
        QVERIFY(fixture->overlay()); // it stays open
        QVERIFY(filter.changed);
        QCOMPARE(filter.allArticles, all);
        QCOMPARE(filter.availableOnly, available);
        // The boxes follow the switches, never both ticked.
        const QString ticked = QStringLiteral("images/Checked Checkbox-64.png");
        const QList<SelectionRow> &shown = fixture->overlay()->shownRows();
        QCOMPARE(shown[0].mark == ticked, all);
        QCOMPARE(shown[1].mark == ticked, available);
        QCOMPARE(fixture->drawnRows(), (QStringList{"All [image]", "Available [image]"}));
        // A touched row reports nothing to the parent while the filter is open.
        QVERIFY(fixture->parent()->selections.isEmpty());

        fixture->touchBackdrop();
        fixture->settle();
        QCOMPARE(fixture->parent()->selections.size(), 1);
        // Even on closing the result is missing, because the choice travels in the shared switches
        // and not in the slot.
        QVERIFY(!fixture->parent()->selections.first().has_value());
    }

    void menusHangWhereTheirOpenersSay_data()
    {
        QTest::addColumn<QVariantMap>("params");
        // The whole frame is compared. For the dates menu, 164 + 150 is 314, which leaves 6 to the
        // right edge; its top of 31 is the bar of 30 plus 1, and two rows of 25 make its height.
        QTest::addColumn<QRectF>("frame");

        // 320 x 480, title bar 30, no inset.
        QTest::newRow("under the title bar, clear of the right edge")
            << QVariantMap{{"tipo", "dates"}} << QRectF(164, 31, 150, 50);
        // The given y is counted from below the title bar: 100 + 30 + 1 is 131. Three rows of 25
        // make 75.
        QTest::newRow("level with the touched row")
            << QVariantMap{{"tipo", "opcionsdoc+"}, {"y", 100}} << QRectF(139, 131, 150, 75);
        // Both values are used as they are, with no bar height added. No article is given, so
        // there are no rows and the height is 0.
        QTest::newRow("unit chooser at its corner")
            << QVariantMap{{"tipo", "selectUM"}, {"posX", 40}, {"posY", 60}} << QRectF(40, 60, 150, 0);
    }
    void menusHangWhereTheirOpenersSay()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QRectF, frame);

        fixture->open(params);
        QCOMPARE(fixture->overlay()->shownLayout().frame, frame);
        QCOMPARE(fixture->overlay()->shownLayout().backdropAlpha, 0.2);
    }

    // On a phone on its side eight bar heights are more than the screen: the headed lists
    // still show three rows, inside the screen, and scroll the rest.
    void headedListsShowThreeRowsOnAPhoneOnItsSide_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QVariantMap>("params");
        // The least height a row takes in that kind of list. Three rows therefore need 60 for
        // addresses and prices, and 75 for the inquiry.
        QTest::addColumn<double>("rowHeight");
        QTest::newRow("delivery addresses") << "addresses" << QVariantMap{{"tipo", "5"}} << 20.0;
        QTest::newRow("price tiers") << "price tiers" << QVariantMap{{"tipo", "infopreus"}, {"filtro1", "A'1"}} << 20.0;
        QTest::newRow("inquiry answer") << ""
                                        << QVariantMap{{"tipo", "query"}, {"valores", "A#1;B#2@@A#3;B#4@@A#5;B#6"}}
                                        << 25.0;
    }
    void headedListsShowThreeRowsOnAPhoneOnItsSide()
    {
        QFETCH(QString, setup);
        QFETCH(QVariantMap, params);
        QFETCH(double, rowHeight);
        // Replaces the upright fixture from init. The state is arranged afterwards, since what was
        // put into the old fixture would be lost with it.
        fixture = std::make_unique<SelectionFixture>(QSize(667, 375));
        fixture->app().isPhone = true;
        fixture->app().barHeight = 42;
        arrange(setup);

        fixture->open(params);
        const SelectionLayout &layout = fixture->overlay()->shownLayout();
        const QRectF safe = fixture->engine->stage().safeArea();
        QVERIFY2(layout.list.height() >= 3 * rowHeight, qPrintable(QString::number(layout.list.height())));
        // A tall enough list is not sufficient: it also has to lie within its frame, and the frame
        // has to end above the bottom of the safe area.
        QVERIFY(layout.frame.contains(layout.list));
        QVERIFY(layout.frame.bottom() <= safe.bottom());
    }

    void parentHooksRunAsItShowsAndHides()
    {
        // Switches to a parent that counts its hook calls. The pointer taken next belongs to the
        // scene manager and is valid while that scene lives.
        fixture->goTo("hookedParent");
        auto *hooked = dynamic_cast<HookedParent *>(fixture->scenes().currentScene());
        fixture->open({{"tipo", "dates"}});
        // At least one call is asked for and not exactly one, so a hook may run more than once.
        // The hidden hook must not have run while the overlay is still open.
        QVERIFY(hooked->shownCalls >= 1);
        QCOMPARE(hooked->hiddenCalls, 0);
        fixture->touchRow(1);
        fixture->settle();
        QVERIFY(hooked->hiddenCalls >= 1);
        QCOMPARE(hooked->selections.size(), 1);
    }

    void resizeRedrawsInPlaceExceptTheUnitChooser()
    {
        arrange("addresses");
        fixture->open({{"tipo", "5"}});
        // Turns the 320 by 480 window on its side. The short advance lets the overlay redraw
        // without being closed.
        fixture->engine->stage().resizeWindow(QSize(480, 320));
        fixture->engine->advance(1);
        QVERIFY(fixture->overlay());
        QCOMPARE(fixture->drawnRows(), (QStringList{"Main st 1", "ACME / Tax road 9"}));
        const QRectF safe = fixture->engine->stage().safeArea();
        // The width is worked out again from the new safe area: 70 percent, which is 336 of 480
        // when there is no side inset.
        QCOMPARE(fixture->overlay()->shownLayout().frame.width(), safe.width() * 0.7);
        // The slot still names its kind after the redraw and holds no choice, so a touch or a
        // closing works as it did before the resize.
        QCOMPARE(fixture->overlay()->resultSlot(), (PopupResult{"5", QString(), QString()}));
        fixture->touchRow(1);
        fixture->settle();
        QCOMPARE(asList(fixture->parent()->selections.last()), (QVariantList{"5", "Main st 1", "0"}));

        arrange("units");
        fixture->open({{"tipo", "selectUM"}, {"article", "B'2"}, {"posX", 10}, {"posY", 10}});
        // The unit chooser hangs at a corner given for the old window, and a resize closes it
        // where the address list was redrawn.
        fixture->engine->stage().resizeWindow(QSize(320, 480));
        fixture->settle();
        QVERIFY(!fixture->scenes().overlay());
        // One selection from the address list and one from the chooser. The second is a result
        // with three empty fields, not a missing one.
        QCOMPARE(fixture->parent()->selections.size(), 2);
        QCOMPARE(asList(fixture->parent()->selections.last()), (QVariantList{"", "", ""}));
    }

    void eachOpeningStartsWithAnEmptySlot()
    {
        arrange("three views");
        fixture->open({{"tipo", "1"}});
        fixture->touchRow(3);
        fixture->settle();
        fixture->open({{"tipo", "1"}});
        // The 3 chosen in the first opening must not linger. Otherwise the backdrop touch that
        // follows would hand it over a second time.
        QVERIFY(!fixture->overlay()->resultSlot().has_value());
        fixture->touchBackdrop();
        fixture->settle();
        QCOMPARE(fixture->parent()->selections.size(), 2);
        QCOMPARE(asList(fixture->parent()->selections.first()), (QVariantList{"1", 3, ""}));
        QVERIFY(!fixture->parent()->selections.last().has_value());
    }

    // The longest name and street the data allow wrap inside the list at every size: nothing
    // runs past its edge.
    void longDeliveryAddressesStayInTheList_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("phone-portrait") << QSize(375, 667);
        QTest::newRow("phone-landscape") << QSize(667, 375);
        QTest::newRow("tablet-portrait") << QSize(768, 1024);
        QTest::newRow("tablet-landscape") << QSize(1024, 768);
    }
    void longDeliveryAddressesStayInTheList()
    {
        QFETCH(QSize, window);
        // Takes the place of the fixture from init so that the window has the row's size.
        fixture = std::make_unique<SelectionFixture>(window);
        DeliveryAddress address;
        address.id = "DirEntrega";
        address.nom_entrega = QStringLiteral("Restaurante y Cafetería del Puerto Deportivo, S.L.");
        address.dom_entrega = QStringLiteral("Avinguda de la Mare de Déu de Montserrat 123, local 4");
        fixture->data().deliveryAddresses = {address};
        fixture->open({{"tipo", "5"}});
        TableView *list = fixture->overlay()->list();
        // The text is compared whole, which shows that the name and street were wrapped and not
        // cut.
        QCOMPARE(fixture->drawnRows(), QStringList{address.nom_entrega + " / " + address.dom_entrega});
        const QList<TextObject *> texts = findAll<TextObject>(*list->renderedRow(0));
        QVERIFY(!texts.isEmpty());
        // Each text object of the row is checked against the list in stage coordinates, as the two
        // have different parents. On failure the message is the text that ran out.
        for (const TextObject *text : texts)
            QVERIFY2(list->stageBounds().contains(text->stageBounds()), qPrintable(text->text()));
        // Looks over the whole stage, so a problem outside the list is found as well. The message
        // lists every problem, one to a line.
        const QStringList problems = TextProblems::find(fixture->engine->stage());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void aDragOfTheListChoosesNothing()
    {
        DataState &data = fixture->data();
        // Thirty addresses are more than the list can show, so there is something to scroll.
        for (int index = 0; index < 30; ++index) {
            DeliveryAddress address;
            address.id = "DirEntrega";
            address.dom_entrega = QStringLiteral("Street %1").arg(index + 1);
            data.deliveryAddresses.append(address);
        }
        fixture->open({{"tipo", "5"}});
        TableView *list = fixture->overlay()->list();
        // renderedRow counts from zero, unlike touchRow, so this is the third row.
        const QPointF start = list->renderedRow(2)->mapToScene(QPointF(20, 10));
        TouchDispatcher &touches = fixture->engine->stage().touches();
        touches.touch(TouchPhase::Began, start);
        // The finger moves up by 60 between press and release. This has to count as a scroll and
        // not as a touch on the row where it began.
        touches.touch(TouchPhase::Moved, start - QPointF(0, 60));
        touches.touch(TouchPhase::Ended, start - QPointF(0, 60));
        fixture->settle();
        QVERIFY(fixture->overlay());
        // The offset is negative once the content has moved up, and 0 at the top.
        QVERIFY(list->contentOffset().y() < 0);
        // Without bounce a drag down at the top leaves it at the top.
        list->scrollToTop();
        const QPointF top = list->renderedRow(1)->mapToScene(QPointF(20, 10));
        touches.touch(TouchPhase::Began, top);
        touches.touch(TouchPhase::Moved, top + QPointF(0, 100));
        // Checked while the finger is still down, because a list that bounced would show its shift
        // now and could be back at 0 after the release.
        QCOMPARE(list->contentOffset().y(), 0.0);
        touches.touch(TouchPhase::Ended, top + QPointF(0, 100));
        fixture->settle();
        QVERIFY(fixture->parent()->selections.isEmpty());
        // An ordinary touch still chooses after the two drags. Row 5 is "Street 5", whose index
        // counted from zero is 4.
        fixture->touchRow(5);
        fixture->settle();
        QCOMPARE(asList(fixture->parent()->selections.first()), (QVariantList{"5", "Street 5", "4"}));
    }
};

QTEST_MAIN(TestSelectionOverlay)
#include "tst_selection_overlay.moc"
