// ctest-label: screen
// The catalogue scene: entering it with each filter, the in-memory search and its word rules,
// paging, the remove-filter bar, the empty result's way out, the cart button and the search
// results the panel hands back.
#include "data/user_stat.h"
#include "engine/testing/scripted_alerts.h"
#include "modules/scene_params/search_panel_params.h"
#include "screens/catalogue/search_field.h"

#include "catalogue_fixture.h"

namespace {

// A small catalogue whose fields hold what the search rules are about.
void addSmallCatalogue(CatalogueFixture &f)
{
    // The two brands carry an accent each, for different purposes: "nestlé" must find NESTLÉ
    // whatever the case, while "rios" must not find Dos Ríos. Taking either accent away would
    // leave its row in wordSearch proving nothing.
    QVERIFY(f.insert(QStringLiteral("MARCAS"), {{"codic", "NES"}, {"descripcio", "NESTLÉ"}}));
    QVERIFY(f.insert(QStringLiteral("MARCAS"), {{"codic", "DR"}, {"descripcio", "Dos Ríos"}}));
    // The category list of A1 has a separator at both ends, the framed form. Its words are spread
    // over description, brand, barcode and long description, so a search can be seen to join
    // several fields.
    QVERIFY(f.insert(QStringLiteral("articles"),
                     {{"codic_article", "A1"},
                      {"desc_article", "Café molido"},
                      {"idcategoria", ";BEB;CAF;"},
                      {"marca", "NES"},
                      {"tag", ";ECO;"},
                      {"cod_proveidor", "S1"},
                      {"barcode", "8410001"},
                      {"desc_ampliada", "Tueste natural"}}));
    // An unframed category list: ACE has no separator before it and BEB none after it. A match on
    // ";ACE;" against the raw text would miss this article, which the two "categoria" rows of
    // entryParams check.
    QVERIFY(f.insert(QStringLiteral("articles"),
                     {{"codic_article", "A2"},
                      {"desc_article", "Aceite de oliva"},
                      {"idcategoria", "ACE;BEB"},
                      {"marca", "DR"},
                      {"cod_proveidor", "S2"}}));
    // The third form of category list, with a separator only in front. The texts carry a percent
    // sign, parentheses, an underscore and both kinds of quote, the characters that a pattern or a
    // quoted query would treat specially. It has no brand.
    QVERIFY(f.insert(QStringLiteral("articles"),
                     {{"codic_article", "A3"},
                      {"desc_article", "Tónica 50% (lata)"},
                      {"idcategoria", ";BEB"},
                      {"tag", ";SG;"},
                      {"cod_proveidor", "S1"},
                      {"desc_ampliada", "Agua_tónica 'fresca' \"light\""}}));
    // This article has no category, and a category filter is expected to let it through, so H_1
    // turns up in the result for BEB as well as for ACE. The underscore in its code serves the
    // literal "h_" search.
    QVERIFY(f.insert(QStringLiteral("articles"), {{"codic_article", "H_1"}, {"desc_article", "Harina"}}));
    // The inserts go to the database; the articles in f.data() come from this reading, so it has
    // to follow the last insert. Lists are then expected in order of description: Aceite, Café,
    // Harina, Tónica, that is A2, A1, H_1, A3.
    f.readArticles();
    QCOMPARE(f.data().articles.size(), qsizetype(4));
}

} // namespace

// Each test builds its own CatalogueFixture, so no state passes from one to the next. Qt Test runs
// a slot named X_data before the slot X and then calls X once per row, so the two names must stay
// paired. A QFETCH name and type must also match its column.
class TestCatalogueSearch : public QObject
{
    Q_OBJECT

private slots:
    // The rows sit on both sides of the limits. A list page is 100 rows, but up to 120 come at
    // once, so a load-more row is not offered for 20 articles or fewer. The grid counts rows of
    // two: 50 to a page, up to 70 at once.
    void paging_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("articles");
        QTest::addColumn<int>("firstRows");
        QTest::addColumn<bool>("loadMore");
        QTest::addColumn<int>("rowsAfterLoadMore");
        QTest::newRow("list of 120: one page") << 1 << 120 << 120 << false << 120;
        QTest::newRow("list of 121: a page and 21 more") << 1 << 121 << 100 << true << 121;
        QTest::newRow("grid of 140: 70 rows of 2") << 2 << 140 << 70 << false << 70;
        // 141 articles need 71 grid rows, one over the 70 that fit at once. The first page takes
        // 50 rows, or 100 articles; the 41 left over fill 20 rows of two and one row of one,
        // giving 71 in all.
        QTest::newRow("grid of 141: 50 rows, then 21, the last holding 1") << 2 << 141 << 50 << true << 71;
        QTest::newRow("no articles: an empty table") << 1 << 0 << 0 << false << 0;
        QTest::newRow("50,000 articles: a page at a time") << 1 << 50000 << 100 << true << 200;
    }
    void paging()
    {
        QFETCH(int, view);
        QFETCH(int, articles);
        QFETCH(int, firstRows);
        QFETCH(bool, loadMore);
        QFETCH(int, rowsAfterLoadMore);
        CatalogueFixture f;
        // The view has to be set before the scene opens, because it decides how many articles a
        // row holds and with that the first page.
        f.state().settings.tipoCatalogo = view;
        f.holdArticles(articles);
        CatalogueScene *scene = f.open();
        QVERIFY(scene);
        QCOMPARE(f.rows().articles, firstRows);
        QCOMPARE(f.rows().loadMore, loadMore);
        // The blank row belongs to the remove-filter bar, as entryParams checks, so an unfiltered
        // catalogue must have none, even with no articles.
        QVERIFY(!f.rows().blank);
        QVERIFY(f.harness.alerts().shown().isEmpty());
        // When everything fits in one page there is nothing more to load, so rowsAfterLoadMore
        // goes unused for these rows.
        if (!loadMore)
            return;
        scene->loadMore();
        QCOMPARE(f.rows().articles, rowsAfterLoadMore);
        // The range is half open, first to one past the last article. With 141 articles in the
        // grid the last row is index 70 and covers 140 to 141, a single article; a range not cut
        // at the search size would claim two.
        const auto lastRow = scene->pages().articleRange(rowsAfterLoadMore - 1, scene->search().size());
        if (articles == 141)
            QCOMPARE(lastRow.second - lastRow.first, qsizetype(1));
    }

    // A release on the load-more row (at the end of the list) adds the next page.
    void theLoadMoreRowLoadsOnRelease()
    {
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        f.holdArticles(121);
        CatalogueScene *scene = f.open();
        // 121 articles give 100 article rows at indexes 0 to 99, so index 100 is the load-more
        // row. It must be scrolled into sight and the clock moved on before it can be looked up as
        // a rendered row and tapped.
        scene->table()->scrollToIndex(100);
        f.harness.advance(10);
        QVERIFY(f.harness.texts().contains(text("action_load_more_products")));
        TableRow *row = scene->table()->renderedRow(100);
        QVERIFY(row);
        f.harness.tap(row->stageBounds().center());
        QCOMPARE(f.rows().articles, 121);
        QVERIFY(!f.rows().loadMore);
    }

    // Each row enters with one kind of filter and lists the codes in the order the table must show
    // them. All but "habituales" come out by description; "habituales" keeps the order of its own
    // list.
    void entryParams_data()
    {
        QTest::addColumn<QString>("tipofiltro");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("bar");
        // BEB finds A2 at the end of an unframed list, A1 inside a framed one and A3 behind a
        // single separator. H_1 is there because it has no category at all.
        QTest::newRow("categoria: framed and unframed lists, and the uncategorised")
            << "categoria"
            << ""
            << "BEB" << QStringList{"A2", "A1", "H_1", "A3"} << true;
        QTest::newRow("categoria: the first code of an unframed list") << "categoria"
                                                                       << ""
                                                                       << "ACE" << QStringList{"A2", "H_1"} << true;
        QTest::newRow("filtroarticulo") << "filtroarticulo"
                                        << "A2"
                                        << "" << QStringList{"A2"} << true;
        QTest::newRow("filtroproveedor") << "filtroproveedor"
                                         << "S1"
                                         << "" << QStringList{"A1", "A3"} << true;
        QTest::newRow("filtroarticulo, any case") << "filtroarticulo"
                                                  << "h_1"
                                                  << "" << QStringList{"H_1"} << true;
        QTest::newRow("filtroproveedor, any case") << "filtroproveedor"
                                                   << "s1"
                                                   << "" << QStringList{"A1", "A3"} << true;
        // An entry with a filter kind but no value leaves all four articles, yet still counts as
        // filtered and gets the bar. Compare "Buscar" in wordSearch, where the same four articles
        // come without one.
        QTest::newRow("filtroproveedor without a value: all, filtered")
            << "filtroproveedor"
            << ""
            << "" << QStringList{"A2", "A1", "H_1", "A3"} << true;
        QTest::newRow("filtroetiqueta") << "filtroetiqueta"
                                        << ";sg;"
                                        << "" << QStringList{"A3"} << true;
        QTest::newRow("filtromarca, any case") << "filtromarca"
                                               << "nes"
                                               << "" << QStringList{"A1"} << true;
        QTest::newRow("buscar") << "buscar"
                                << "aceite"
                                << "" << QStringList{"A2"} << true;
        QTest::newRow("favoritos") << "favoritos"
                                   << ""
                                   << "" << QStringList{"A3"} << true;
        QTest::newRow("habituales: in their own order, repeats kept") << "habituales"
                                                                      << ""
                                                                      << "" << QStringList{"A3", "A1", "A3"} << true;
    }
    void entryParams()
    {
        QFETCH(QString, tipofiltro);
        QFETCH(QString, valor);
        QFETCH(QString, category);
        QFETCH(QStringList, shown);
        QFETCH(bool, bar);
        CatalogueFixture f;
        addSmallCatalogue(f);
        f.data().favouriteArticleCodes = {QStringLiteral("A3")};
        // A3 stands twice on purpose: the habitual list may repeat an article, and the table must
        // show a row for each entry instead of merging them.
        f.data().habitualArticleCodes = {QStringLiteral("A3"), QStringLiteral("A1"), QStringLiteral("A3")};
        // The category travels in the shared state, not in the entry parameters, so it has to be
        // in place before the scene opens. It is empty for the rows that filter by something else.
        f.state().categoryFilter = category;
        CatalogueScene *scene = f.open({tipofiltro, valor, {}, false, {}});
        QVERIFY(scene);
        QCOMPARE(f.shownCodes(), shown);
        QCOMPARE(bool(scene->removeFilterBar()), bar);
        // The bar and the blank row come together: a filtered list has both and an unfiltered one
        // has neither.
        QCOMPARE(f.rows().blank, bar);
        QVERIFY(f.harness.alerts().shown().isEmpty());
        if (bar)
            QVERIFY(f.harness.texts().contains(Lang::upper(text("action_remove_filter"))));
    }

    // Entering with "habituales" picks the view from those the settings allow, in the order
    // replenishment (3), list (1), grid (2). With list and grid both allowed and no replenishment
    // the answer is 1, so the list wins over the grid.
    void habitualsPickTheirView_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<bool>("replenishment");
        QTest::addColumn<int>("view");
        QTest::newRow("all views: replenishment") << true << true << true << 3;
        QTest::newRow("no replenishment: the list") << true << true << false << 1;
        QTest::newRow("the grid alone") << false << true << false << 2;
    }
    void habitualsPickTheirView()
    {
        QFETCH(bool, list);
        QFETCH(bool, grid);
        QFETCH(bool, replenishment);
        QFETCH(int, view);
        CatalogueFixture f;
        f.state().settings.productListVisible = list;
        f.state().settings.imagesCatalogueVisible = grid;
        f.state().settings.repositionVisible = replenishment;
        f.open({QStringLiteral("habituales"), {}, {}, false, {}});
        // The choice is written back to the settings, the same field the paging tests set by hand,
        // so it can be read here without any article in the catalogue.
        QCOMPARE(f.state().settings.tipoCatalogo, view);
    }

    // All typed words must be found, but each may be in a different field and in any order. The
    // rows that show four articles hold text that leaves no word to search for, so they count as
    // no filter.
    void wordSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        // "tueste" is only in the long description of A1 and "nestlé" only in the name of its
        // brand, so a search that wanted both words in one field would find nothing.
        QTest::newRow("two words in different fields") << "tueste nestlé" << QStringList{"A1"};
        QTest::newRow("plain word finds the accented description") << "cafe" << QStringList{"A1"};
        QTest::newRow("capital accent") << "CAFÉ" << QStringList{"A1"};
        // The e is followed by a separate combining accent instead of being the single letter é.
        // Both spellings look the same on screen and must find the same article.
        QTest::newRow("combining accent") << QStringLiteral("Cafe\u0301") << QStringList{"A1"};
        QTest::newRow("accented brand in lower case") << "nestlé" << QStringList{"A1"};
        // Plain "cafe" finds Café, but "rios" does not find the brand Dos Ríos. The empty list
        // also sends this row down the alert branch of the test.
        QTest::newRow("brand accent folds only in the description") << "rios" << QStringList{};
        QTest::newRow("parenthesis, literal") << "(lata)" << QStringList{"A3"};
        QTest::newRow("percent, literal") << "50%" << QStringList{"A3"};
        // As a wildcard for one character, "h_" would also match the "ht" in "light" and bring in
        // A3. Only H_1 holds the two characters as typed.
        QTest::newRow("underscore, literal") << "h_" << QStringList{"H_1"};
        QTest::newRow("single quote") << "'fresca'" << QStringList{"A3"};
        QTest::newRow("double quote") << "\"light\"" << QStringList{"A3"};
        QTest::newRow("barcode") << "841000" << QStringList{"A1"};
        QTest::newRow("tab and line end of a paste") << "oliva\t\r\nACEITE" << QStringList{"A2"};
        QTest::newRow("placeholder Buscar filters nothing") << "Buscar" << QStringList{"A2", "A1", "H_1", "A3"};
        QTest::newRow("the word text is dropped") << "text" << QStringList{"A2", "A1", "H_1", "A3"};
        QTest::newRow("blanks only filter nothing") << " \t " << QStringList{"A2", "A1", "H_1", "A3"};
    }
    void wordSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        CatalogueFixture f;
        addSmallCatalogue(f);
        // The answer is queued before opening because the search runs, and its alert may appear,
        // while the scene is being entered. Only the row that finds nothing uses it.
        f.harness.alerts().answerNext(0);
        CatalogueScene *scene = f.open({QStringLiteral("buscar"), typed, {}, false, {}});
        QVERIFY(scene);
        if (shown.isEmpty()) {
            // Nothing found: one alert, and its answer clears the filters.
            QCOMPARE(f.alertMessages(), QStringList{text("error_no_product_for_filter")});
            f.harness.advance(10);
            QCOMPARE(f.shownCodes().size(), 4);
            QVERIFY(!scene->removeFilterBar());
            return;
        }
        QCOMPARE(f.shownCodes(), shown);
        QVERIFY(f.harness.alerts().shown().isEmpty());
        // This works because each row that really filters finds fewer than the four articles. A
        // new row whose words match all four would be searching and yet count as inactive here, so
        // it would need a column of its own.
        const bool active = shown.size() < 4;
        QCOMPARE(scene->isSearching(), active);
        QCOMPARE(bool(scene->removeFilterBar()), active);
    }

    // A 10,000-character paste of 5,000 words: the search ends, says clearly that nothing
    // matched, and the usage rows keep every word as typed.
    void aHugePasteEndsInOneAlert()
    {
        CatalogueFixture f;
        addSmallCatalogue(f);
        QStringList words;
        // Words alternate between "y" and "x", letters that no text in the small catalogue
        // contains. 5,000 letters and the 4,999 blanks between them make the 9,999 characters
        // checked below.
        for (int n = 0; n < 5000; ++n)
            words << (n % 2 ? QStringLiteral("x") : QStringLiteral("y"));
        const QString paste = words.join(u' ');
        QCOMPARE(paste.size(), 9999);
        CatalogueScene *scene = f.open({QStringLiteral("buscar"), paste, {}, false, {}});
        QVERIFY(scene);
        // No answer is queued this time, so the alert is not answered and the filters are not
        // reset. That is why the search text can still be compared with the paste at the end.
        QCOMPARE(f.alertMessages(), QStringList{text("error_no_product_for_filter")});
        // Repeated words are not merged: two distinct letters still give 5,000 usage rows.
        QCOMPARE(f.usage(QStringLiteral("SCH")).size(), 5000);
        QCOMPARE(f.state().searchText, paste);
    }

    void statusFilterAloneSearchesWithoutBar()
    {
        CatalogueFixture f;
        addSmallCatalogue(f);
        // Turning this switch off is enough to make the scene search with no text typed. With it
        // on, blank text is no search at all, as the last row of wordSearch shows. The bar and its
        // blank row stay away because there is no text or category to remove.
        f.state().filterSwitches.allArticles = false;
        CatalogueScene *scene = f.open({QStringLiteral("buscar"), {}, {}, false, {}});
        QVERIFY(scene->isSearching());
        QCOMPARE(f.shownCodes().size(), 4);
        QVERIFY(!scene->removeFilterBar());
        QVERIFY(!f.rows().blank);
    }

    // Only the status filter, and it leaves nothing: one alert, then the empty table, never a
    // second alert (the reset keeps the status filter, so its search is empty again).
    void anEmptyStatusFilterAlertsOnce()
    {
        EditionSettings edition;
        // The edition is handed to the fixture's constructor, so it has to be filled in before the
        // fixture is built.
        edition.bloquearVentaSinStock = true;
        CatalogueFixture f(QSize(375, 667), edition);
        addSmallCatalogue(f);
        f.state().filterSwitches.allArticles = false;
        f.state().filterSwitches.availableOnly = true;
        f.harness.alerts().answerNext(0);
        // A second answer for an alert that must not come: if the empty result were reported again
        // it would be answered too, and the message list below would hold two entries instead of
        // one.
        f.harness.alerts().answerNext(0);
        f.open({QStringLiteral("buscar"), {}, {}, false, {}});
        f.harness.advance(100);
        QCOMPARE(f.alertMessages(), QStringList{text("error_no_product_for_filter")});
        QVERIFY(f.shownCodes().isEmpty());
        QCOMPARE(f.harness.alerts().pendingCount(), 0);
    }

    // What follows the answered alert depends on the mandatory habitual filter. Without it the
    // whole catalogue returns; with it the habitual articles return, here A2; with it and no
    // habitual articles there is nothing to show, and the user goes home.
    void emptyResultFallback_data()
    {
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<QStringList>("habituals");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("no mandatory filter: everything again")
            << false << QStringList{} << SceneNames::catalogue << QStringList{"A2", "A1", "H_1", "A3"};
        QTest::newRow("mandatory habituals: back to them")
            << true << QStringList{"A2"} << SceneNames::catalogue << QStringList{"A2"};
        QTest::newRow("mandatory, no habituals: home") << true << QStringList{} << SceneNames::home << QStringList{};
    }
    void emptyResultFallback()
    {
        QFETCH(bool, mandatory);
        QFETCH(QStringList, habituals);
        QFETCH(QString, scene);
        QFETCH(QStringList, shown);
        CatalogueFixture f;
        addSmallCatalogue(f);
        f.state().settings.filtrarSiemprePorHabituales = mandatory;
        f.data().habitualArticleCodes = habituals;
        f.harness.alerts().answerNext(0);
        f.open({QStringLiteral("buscar"), QStringLiteral("nothing-like-this"), {}, false, {}});
        f.harness.advance(10);
        // The last case changes scene, so the harness is left to settle before the name of the
        // current scene is read.
        f.harness.settle();
        QCOMPARE(f.alertMessages(), QStringList{text("error_no_product_for_filter")});
        QCOMPARE(f.harness.scenes().currentSceneName(), scene);
        // In the row that ends at home the catalogue is no longer the current scene, so its list,
        // bar and search text are checked only for the others.
        if (scene == SceneNames::catalogue) {
            QCOMPARE(f.shownCodes(), shown);
            QVERIFY(!f.catalogue()->removeFilterBar());
            QVERIFY(f.state().searchText.isEmpty());
        }
    }

    void unknownCategoryOrBrandAlerts_data()
    {
        QTest::addColumn<QString>("tipofiltro");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("category");
        QTest::newRow("a category no article has") << "categoria"
                                                   << ""
                                                   << "NONE";
        QTest::newRow("a brand no article has") << "filtromarca"
                                                << "XX"
                                                << "";
        // "a" begins the code A1 but is not the whole of it. The article filter ignores case, as
        // "h_1" in entryParams shows, yet compares complete codes, so this finds nothing.
        QTest::newRow("the start of an article's code, in lower case") << "filtroarticulo"
                                                                       << "a"
                                                                       << "";
    }
    void unknownCategoryOrBrandAlerts()
    {
        QFETCH(QString, tipofiltro);
        QFETCH(QString, valor);
        QFETCH(QString, category);
        CatalogueFixture f;
        // This test brings its own single article instead of using the small catalogue. H_1 there
        // has no category and passes any category filter, so "NONE" would still show one article
        // and raise no alert.
        QVERIFY(f.insert(QStringLiteral("articles"),
                         {{"codic_article", "A1"}, {"desc_article", "Café"}, {"idcategoria", ";BEB;"}}));
        f.readArticles();
        f.state().categoryFilter = category;
        f.harness.alerts().answerNext(0);
        f.open({tipofiltro, valor, {}, false, {}});
        f.harness.advance(10);
        QCOMPARE(f.alertMessages(), QStringList{text("error_no_product_for_filter")});
        QCOMPARE(f.shownCodes(), QStringList{"A1"});
        // Answering the alert must also empty the shared category. If it stayed, the next search
        // would be empty for the same reason.
        QVERIFY(f.state().categoryFilter.isEmpty());
    }

    // One usage row per word, as typed; the quotes reach the upload script escaped once.
    void searchesAreRecordedAsTyped()
    {
        CatalogueFixture f;
        addSmallCatalogue(f);
        // The words are parted by two blanks and then by a tab. Three usage rows are expected, so
        // a run of blanks must not produce an empty word, and accents, capitals and quotes stay as
        // typed.
        f.open({QStringLiteral("buscar"), QStringLiteral("Tónica  'fresca'\t\"light\""), {}, false, {}});
        QCOMPARE(f.shownCodes(), QStringList{"A3"});
        QCOMPARE(f.usage(QStringLiteral("SCH")),
                 (QStringList{QStringLiteral("Tónica"), QStringLiteral("'fresca'"), QStringLiteral("\"light\"")}));
    }

    void theRemoveFilterBarClearsEverything()
    {
        CatalogueFixture f;
        addSmallCatalogue(f);
        CatalogueScene *scene = f.open({QStringLiteral("buscar"), QStringLiteral("aceite"), {}, false, {}});
        QVERIFY(scene->removeFilterBar());
        QVERIFY(f.harness.saveScreen(SceneNames::catalogue + QStringLiteral("-filtered")));
        // The tap only starts the work. The progress text appears at once while the old list is
        // still in place, the full list arrives after busyDelayMs, and the progress text goes
        // busyHideDelayMs later. The checks follow that order step by step.
        f.harness.tap(scene->removeFilterBar()->stageBounds().center());
        QVERIFY(f.harness.texts().contains(text("timmer_loading_progress")));
        QCOMPARE(f.shownCodes(), QStringList{"A2"});
        f.harness.advance(CatalogueScene::busyDelayMs);
        QCOMPARE(f.shownCodes().size(), 4);
        QVERIFY(!scene->removeFilterBar());
        QVERIFY(f.harness.texts().contains(text("timmer_loading_progress")));
        f.harness.advance(CatalogueScene::busyHideDelayMs);
        QVERIFY(!f.harness.texts().contains(text("timmer_loading_progress")));
    }

    // The badge shows the number of cart lines only to a signed-in user and only above zero. The
    // signed-out row has two lines on purpose, to show that the count alone does not bring the
    // badge up.
    void theCartButton_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("opens");
        QTest::newRow("signed in with three lines") << "C1" << 3 << "3" << SceneNames::cart;
        QTest::newRow("signed in, empty cart: no badge") << "C1" << 0 << "" << SceneNames::cart;
        QTest::newRow("signed out: the sign-in form") << "" << 2 << "" << SceneNames::signIn;
    }
    void theCartButton()
    {
        QFETCH(QString, user);
        QFETCH(int, lines);
        QFETCH(QString, badge);
        QFETCH(QString, opens);
        CatalogueFixture f;
        addSmallCatalogue(f);
        f.state().user = user;
        for (int line = 0; line < lines; ++line)
            f.data().cartLines.append(CartLine{});
        f.open();
        DisplayObject *spot = CatalogueFixture::findNamed(f.harness.stage().root(), QStringLiteral("globoCarro"));
        QCOMPARE(bool(spot), !badge.isEmpty());
        if (spot)
            QVERIFY(f.harness.texts().contains(badge));
        // Set just before the tap so that its clearing can be seen: going to the cart must drop
        // the habitual filter.
        f.state().habitualFilter = true;
        QVERIFY(f.tapNamed(QStringLiteral("carro")));
        f.harness.settle();
        // Sign-in opens as an overlay on top of the catalogue, while the cart replaces it as the
        // current scene, so the two are looked up in different places.
        if (opens == SceneNames::signIn) {
            QCOMPARE(f.harness.scenes().overlayName(), opens);
            QVERIFY(f.harness.texts().contains(text("common_user")));
        } else {
            QCOMPARE(f.harness.scenes().currentSceneName(), opens);
            QVERIFY(!f.state().habitualFilter);
        }
    }

    // The panel reports twice; the catalogue searches once.
    void aTwiceReportedResultSearchesOnce()
    {
        CatalogueFixture f;
        addSmallCatalogue(f);
        f.harness.alerts().answerNext(0);
        CatalogueScene *scene = f.open();
        QVERIFY(f.tapNamed(QStringLiteral("config")));
        f.harness.settle();
        QCOMPARE(f.harness.scenes().overlayName(), SceneNames::searchPanel);
        QVERIFY(scene->isOverlayOpen());
        // value(0) gives a null pointer when no field exists, so the check on the next line fails
        // cleanly where an index would go out of range.
        ScriptedTextField *field = f.harness.textInput().fields().value(0);
        QVERIFY(field);
        field->type(QStringLiteral("zzz"));
        field->submit();
        // The panel waits searchDelayMs before it searches, and the extra 10 ms carry the clock
        // past that moment. Its overlay must then be gone before the catalogue's own result is
        // checked.
        f.harness.advance(SearchField::searchDelayMs + 10);
        f.harness.settle();
        QVERIFY(!f.harness.scenes().overlay());
        QVERIFY(!scene->isOverlayOpen());
        QCOMPARE(f.alertMessages(), QStringList{text("error_no_product_for_filter")});
        // A catalogue that searched on both reports would add a third "zzz" here.
        QCOMPARE(f.usage(QStringLiteral("SCH")), (QStringList{"zzz", "zzz"})); // the panel's row, the search's
    }

    // The panel's name for the brand filter is "marca", where the entry parameters use
    // "filtromarca". The category ACE is set for all three rows, and the articles expected in each
    // of them pass it.
    void resumeSearchApplies_data()
    {
        QTest::addColumn<QString>("tipofiltro");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("categoria keeps the category") << "categoria"
                                                      << "" << QStringList{"A2", "H_1"};
        QTest::newRow("buscar") << "buscar"
                                << "harina" << QStringList{"H_1"};
        QTest::newRow("marca") << "marca"
                               << "DR" << QStringList{"A2"};
    }
    void resumeSearchApplies()
    {
        QFETCH(QString, tipofiltro);
        QFETCH(QString, valor);
        QFETCH(QStringList, shown);
        CatalogueFixture f;
        addSmallCatalogue(f);
        CatalogueScene *scene = f.open();
        QVERIFY(f.tapNamed(QStringLiteral("config")));
        f.harness.settle();
        f.state().categoryFilter = QStringLiteral("ACE");
        scene->resumeSearch(SearchResult{tipofiltro, valor});
        // No article contains "other", so if this second result were applied too, the list below
        // would not match.
        scene->resumeSearch(SearchResult{QStringLiteral("buscar"), QStringLiteral("other")}); // the second call
        QCOMPARE(f.shownCodes(), shown);
        QVERIFY(scene->removeFilterBar());
    }

    // A search after a new reading finds the articles by their new categories and texts, not
    // those of the reading the last search saw.
    void aNewReadingIsSearchedAnew_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("tipofiltro");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // The reading in between turns A1 into "Leche" in category ACE and adds A4, "Café
        // soluble", in BEB. So "caf" within BEB moves from A1 to A4, and ACE alone gains A1,
        // placed last because Leche sorts after Harina.
        QTest::newRow("a text within a category") << "BEB"
                                                  << "buscar"
                                                  << "caf" << QStringList{"A1"} << QStringList{"A4"};
        QTest::newRow("a category alone") << "ACE"
                                          << "categoria"
                                          << "" << QStringList{"A2", "H_1"} << QStringList{"A2", "H_1", "A1"};
        QTest::newRow("a text alone") << ""
                                      << "buscar"
                                      << "caf" << QStringList{"A1"} << QStringList{"A4"};
    }
    void aNewReadingIsSearchedAnew()
    {
        QFETCH(QString, category);
        QFETCH(QString, tipofiltro);
        QFETCH(QString, valor);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        CatalogueFixture f;
        addSmallCatalogue(f);
        // Both entries set the same category and parameters, so a difference between the two
        // results can come only from the new reading. A QVERIFY that fails in here leaves the
        // lambda, not the test.
        const auto enter = [&] {
            f.state().categoryFilter = category;
            QVERIFY(f.open({tipofiltro, valor, {}, false, {}}));
        };
        enter();
        QCOMPARE(f.shownCodes(), before);

        // The change is made in the database alone; the catalogue learns of it at readArticles,
        // after which the same entry must give the new result.
        QVERIFY(f.run(QStringLiteral("UPDATE articles SET idcategoria = ';ACE;', desc_article = 'Leche' "
                                     "WHERE codic_article = 'A1'")));
        QVERIFY(f.insert(QStringLiteral("articles"),
                         {{"codic_article", "A4"}, {"desc_article", "Café soluble"}, {"idcategoria", ";BEB;"}}));
        f.readArticles();
        enter();
        QCOMPARE(f.shownCodes(), after);
    }

    void pictures_data() { ScreenHarness::addWindowSizes(); }
    void pictures()
    {
        QFETCH(QSize, window);
        CatalogueFixture f(window);
        f.state().settings.tipoCatalogo = 1;
        addSmallCatalogue(f);
        // With the four articles of the small catalogue this makes 134, above the 120 that fit in
        // one list page, so the load-more row exists for the second picture.
        QVERIFY(f.addArticles(130));
        f.readArticles();
        f.data().cartLines.append(CartLine{});
        f.open();
        QVERIFY(f.harness.texts().contains(QStringLiteral("Aceite de oliva")));
        QVERIFY(f.harness.saveScreen(SceneNames::catalogue));
        // The first page holds rows 0 to 99, which puts the load-more row at index 100.
        f.catalogue()->table()->scrollToIndex(100);
        f.harness.advance(10);
        QVERIFY(f.harness.texts().contains(text("action_load_more_products")));
        QVERIFY(f.harness.saveScreen(SceneNames::catalogue + QStringLiteral("-load-more")));
        f.open({QStringLiteral("buscar"), QStringLiteral("a"), {}, false, {}});
        QVERIFY(f.harness.saveScreen(SceneNames::catalogue + QStringLiteral("-filtered")));
    }
};

QTEST_MAIN(TestCatalogueSearch)
#include "tst_catalogue_search.moc"
