// ctest-label: screen
// The search and filter panel and the search bar: what each mode lists, the choices and what
// they hand back (twice from the panel, once and only with a search from the bar), the usage
// rows, and the texts a redraw must keep.
#include "modules/scene_params/search_panel_params.h"
#include "screens/catalogue/search_bar.h"
#include "screens/catalogue/search_panel.h"

#include "catalogue_fixture.h"

namespace {

// A scene beneath the overlays that notes every result it is handed.
class RecordingScene
    : public StubScene
    , public SearchReceiver
{
public:
    QList<std::optional<SearchResult>> results;
    // Empty results are kept too, so a test can tell "closed without a choice" (an empty entry)
    // from "never reported" (no entry).
    void resumeSearch(const std::optional<SearchResult> &result) override { results.append(result); }
};

const QString recorderName = QStringLiteral("recorder");

// Data is inserted first, then the articles are read, and last the recorder is opened, so an
// overlay opened by a test always has a receiver beneath it.
struct PanelFixture : CatalogueFixture
{
    explicit PanelFixture(QSize window = QSize(375, 667))
        : CatalogueFixture(window)
    {
        harness.scenes().registerScene<RecordingScene>(recorderName);
        // Categories with an empty parent are the top level. The rows are inserted out of their
        // Orden, Bebidas (2) before Aceites (1) and Refrescos (2) before Aguas (1), so a list in
        // insertion order would fail the tests.
        for (const auto &[code, description, parent, order] :
             QList<std::tuple<const char *, const char *, const char *, int>>{{"BEB", "Bebidas", "", 2},
                                                                              {"ACE", "Aceites", "", 1},
                                                                              {"REF", "Refrescos", "BEB", 2},
                                                                              {"AGU", "Aguas", "BEB", 1},
                                                                              {"LAC", "Lácteos", "", 3}})
            insert(QStringLiteral("Categorias"),
                   {{"codigo", code}, {"descripcion", description}, {"proviene", parent}, {"Orden", order}});
        insert(QStringLiteral("MARCAS"), {{"codic", "DR"}, {"descripcio", "Dos Ríos"}});
        // No article carries this brand, which lets the brands test show that such brands are left
        // out.
        insert(QStringLiteral("MARCAS"), {{"codic", "ZZ"}, {"descripcio", "Unused brand"}});
        insert(QStringLiteral("articles"),
               {{"codic_article", "A1"}, {"desc_article", "Agua"}, {"marca", "DR"}, {"barcode", "8410001"}});
        readArticles();
        harness.open(recorderName);
    }

    RecordingScene *recorder() const { return dynamic_cast<RecordingScene *>(harness.scenes().scene(recorderName)); }
    // The cast gives null when no overlay is open or when it is another one, such as the search
    // bar. Tests use that to check that the panel is still there.
    SearchPanel *panel() const { return dynamic_cast<SearchPanel *>(harness.scenes().overlay()); }
    SearchPanel *openPanel(const SearchPanelParams &params) const
    {
        harness.openOverlay(SceneNames::searchPanel, params.toParams());
        return panel();
    }
    // The texts come in display order with the children of an open category in line, so an index
    // in this list is also the row number for tapRow.
    QStringList entryTexts() const
    {
        QStringList texts;
        for (const PanelEntry &entry : panel()->entries())
            texts << entry.text;
        return texts;
    }
    // Taps the panel's row `index` (scrolled into sight first).
    void tapRow(int index) const
    {
        // Only rows in sight are rendered, so the row is scrolled to and given 10 ms to be drawn
        // before its bounds are asked for. The index counts rows as shown now: Refrescos is row 3
        // only while Bebidas is open.
        TableView *table = panel()->table();
        table->scrollToIndex(index);
        harness.advance(10);
        harness.tap(table->renderedRow(index)->stageBounds().center());
    }
    void settleClose() const
    {
        // The panel slides out before it is removed. Checking for its absence without this wait
        // would still find it.
        harness.advance(SearchPanel::slideMs + 50);
        harness.settle();
    }
};

} // namespace

class TestSearchPanel : public QObject
{
    Q_OBJECT

private slots:
    // The list: top level in the edition's order, a parent opens with its children under it,
    // a second tap closes it, a leaf chooses its category.
    void categoryList()
    {
        PanelFixture f;
        QVERIFY(f.openPanel({QStringLiteral("producte"), {}}));
        QCOMPARE(f.panel()->mode(), PanelMode::Categories);
        QCOMPARE(f.entryTexts(), (QStringList{"Aceites", "Bebidas", "Lácteos"}));
        f.tapRow(1);
        QCOMPARE(f.entryTexts(), (QStringList{"Aceites", "Bebidas", "Aguas", "Refrescos", "Lácteos"}));
        // Opening a parent also selects it, although nothing is handed back until a category is
        // chosen.
        QCOMPARE(f.panel()->selection(), QStringLiteral("BEB"));
        QVERIFY(f.harness.saveScreen(SceneNames::searchPanel));
        f.tapRow(1);
        QCOMPARE(f.entryTexts(), (QStringList{"Aceites", "Bebidas", "Lácteos"}));
        // The category is opened once more because its children have just been hidden; row 3 would
        // not exist in the closed list.
        f.tapRow(1);
        f.tapRow(3); // Refrescos, a leaf
        f.settleClose();
        QVERIFY(!f.harness.scenes().overlay());
        QCOMPARE(f.state().categoryFilter, QStringLiteral("REF"));
        // A category result carries no value. The code itself travels in the state's
        // categoryFilter, unlike a brand, whose code is part of the result.
        const std::optional<SearchResult> chosen = SearchResult{QStringLiteral("categoria"), std::nullopt};
        QCOMPARE(f.recorder()->results, (QList<std::optional<SearchResult>>{chosen, chosen}));
        // Each tap leaves a usage row: opening BEB, closing it (an empty code), opening it again
        // and choosing REF.
        QCOMPARE(f.usage(QStringLiteral("CAT")), (QStringList{"BEB", "", "BEB", "REF"}));
        QVERIFY(!f.state().overlayShown);
    }

    void openingWithACategory()
    {
        PanelFixture f;
        // Passing a category opens its branch at once, so the children are listed without a tap.
        QVERIFY(f.openPanel({QStringLiteral("producte"), QStringLiteral("BEB")}));
        QCOMPARE(f.entryTexts(), (QStringList{"Aceites", "Bebidas", "Aguas", "Refrescos", "Lácteos"}));
        QVERIFY(CatalogueFixture::findNamed(f.harness.stage().root(), QStringLiteral("chevron")));
        // The chevron chooses the parent itself. A tap on the row would only fold the branch, so
        // this is the way to filter by the whole of Bebidas.
        QVERIFY(f.tapNamed(QStringLiteral("chevron")));
        f.settleClose();
        QCOMPARE(f.state().categoryFilter, QStringLiteral("BEB"));
        QCOMPARE(f.recorder()->results.size(), 2);
    }

    void tileGrid()
    {
        PanelFixture f;
        // The setting is read when the panel opens, so it has to be in place by then.
        f.state().settings.tipusCategoria = 1;
        QVERIFY(f.openPanel({QStringLiteral("producte"), {}}));
        QCOMPARE(f.panel()->mode(), PanelMode::CategoryTiles);
        QCOMPARE(f.entryTexts(), (QStringList{"Aceites", "Bebidas", "Lácteos"}));
        QCOMPARE(f.panel()->table()->rowCount(), 1);
        QVERIFY(f.harness.saveScreen(SceneNames::searchPanel + QStringLiteral("-tiles")));
        // The second tile opens its children between a way back and a filter tile.
        const QRectF table = f.panel()->table()->stageBounds();
        // The table can be taller than its rows, so the tap is measured against the first row
        // alone. With three tiles across, the centre of that row is the second tile, Bebidas.
        const QRectF bounds(table.topLeft(), QSizeF(table.width(), SearchPanel::tileRowHeight));
        f.harness.tap(bounds.center());
        QCOMPARE(f.entryTexts(), (QStringList{text("action_return"), "Aguas", "Refrescos", "Filtrar"}));
        // Four entries at three to a row need two rows: the way back, Aguas and Refrescos, then
        // the filter tile by itself.
        QCOMPARE(f.panel()->table()->rowCount(), 2);
        // One sixth of the width is the middle of the first third, and so of the first tile.
        f.harness.tap(QPointF(bounds.left() + bounds.width() / 6, bounds.center().y())); // back
        QCOMPARE(f.entryTexts(), (QStringList{"Aceites", "Bebidas", "Lácteos"}));
    }

    void brands()
    {
        PanelFixture f;
        f.state().searchKind = QStringLiteral("marcas");
        QVERIFY(f.openPanel({QStringLiteral("producte"), {}}));
        QCOMPARE(f.panel()->mode(), PanelMode::Brands);    // an earlier switch to brands stays
        QCOMPARE(f.entryTexts(), QStringList{"Dos Ríos"}); // only brands some article has
        QVERIFY(f.harness.texts().contains(text("action_view_categories")));
        QVERIFY(f.harness.saveScreen(SceneNames::searchPanel + QStringLiteral("-brands")));
        f.tapRow(0);
        f.settleClose();
        // The brand's code is in the result, so no filter in the state has to be read here.
        const std::optional<SearchResult> chosen = SearchResult{QStringLiteral("marca"), QStringLiteral("DR")};
        QCOMPARE(f.recorder()->results, (QList<std::optional<SearchResult>>{chosen, chosen}));
        QCOMPARE(f.usage(QStringLiteral("SCH")), QStringList{"DR"});
    }

    void theBrandToggleFlipsTheMode()
    {
        PanelFixture f;
        QVERIFY(f.openPanel({QStringLiteral("producte"), {}}));
        QVERIFY(f.harness.texts().contains(text("action_view_brands")));
        // The rectangle is asked for again at each tap, because the toggle is redrawn with another
        // label when the mode changes. The choice is kept in searchKind, which is how it outlasts
        // the panel.
        f.harness.tap(f.panel()->toggleRect().center());
        QCOMPARE(f.state().searchKind, QStringLiteral("marcas"));
        QCOMPARE(f.entryTexts(), QStringList{"Dos Ríos"});
        f.harness.tap(f.panel()->toggleRect().center());
        QCOMPARE(f.state().searchKind, QStringLiteral("producte"));
    }

    void documentKinds_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("separate");
        QTest::addColumn<int>("entries");
        // Only "doc" without a separate history has kinds to offer; the other two rows reach the
        // empty list in different ways, by the setting and by the type.
        QTest::newRow("doc: the three kinds") << "doc" << false << 3;
        QTest::newRow("doc with a separate history: none") << "doc" << true << 0;
        QTest::newRow("cob: none") << "cob" << false << 0;
    }
    void documentKinds()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, separate);
        QFETCH(int, entries);
        PanelFixture f;
        f.state().settings.separarHistorico = separate;
        QVERIFY(f.openPanel({tipo, {}}));
        QCOMPARE(f.panel()->entries().size(), qsizetype(entries));
        // There are no brands to switch to among documents, so the toggle has a null rectangle in
        // all three cases.
        QVERIFY(f.panel()->toggleRect().isNull());
        if (entries == 0)
            return;
        QVERIFY(f.harness.saveScreen(SceneNames::searchPanel + QStringLiteral("-doc")));
        f.tapRow(2);
        f.settleClose();
        // The third row hands back "3" as its value. value(0) gives an empty result if nothing was
        // reported, which then fails the comparison.
        QCOMPARE(f.recorder()->results.value(0), std::optional<SearchResult>(SearchResult{"taula", "3"}));
    }

    void aTextSearch_data()
    {
        QTest::addColumn<QString>("typed");
        // The spaces at both ends, the quotes and the accent must all come back unchanged: the
        // text is neither trimmed nor escaped on its way to the result and the usage row.
        QTest::newRow("a text as typed") << "  Agua 'fría' ";
        // An empty search is a valid one here. It is reported with an empty text and also leaves a
        // usage row.
        QTest::newRow("nothing typed") << "";
    }
    void aTextSearch()
    {
        QFETCH(QString, typed);
        PanelFixture f;
        // A category filter is set beforehand so that the last check can show that a text search
        // clears it.
        f.state().categoryFilter = QStringLiteral("BEB");
        QVERIFY(f.openPanel({QStringLiteral("producte"), {}}));
        ScriptedTextField *field = f.harness.textInput().fields().value(0);
        field->type(typed);
        f.harness.tap(f.panel()->searchButtonRect().center());
        // The search runs only after the field's delay, so that has to pass before the panel can
        // begin to close.
        f.harness.advance(SearchField::searchDelayMs + 10);
        f.settleClose();
        const std::optional<SearchResult> search = SearchResult{QStringLiteral("buscar"), typed};
        QCOMPARE(f.recorder()->results, (QList<std::optional<SearchResult>>{search, search}));
        QCOMPARE(f.usage(QStringLiteral("SCH")), QStringList{typed});
        QVERIFY(f.state().categoryFilter.isEmpty());
    }

    void closingWithoutAChoice_data()
    {
        QTest::addColumn<bool>("backKey");
        QTest::newRow("the backdrop") << false;
        QTest::newRow("the back key") << true;
    }
    void closingWithoutAChoice()
    {
        QFETCH(bool, backKey);
        PanelFixture f;
        QVERIFY(f.openPanel({QStringLiteral("producte"), {}}));
        if (backKey) {
            QVERIFY(f.harness.pressBack());
        } else {
            // A point 5 pixels from the right edge of the safe area lies beside the panel, on the
            // backdrop.
            const QRectF safe = f.harness.stage().safeArea();
            f.harness.tap(QPointF(safe.right() - 5, safe.center().y()));
        }
        f.settleClose();
        QVERIFY(!f.harness.scenes().overlay());
        // Closing is reported too, with an empty result, and twice like a choice. The search bar
        // stays silent in the same case.
        QCOMPARE(f.recorder()->results, (QList<std::optional<SearchResult>>{std::nullopt, std::nullopt}));
    }

    void scannedCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("article");
        QTest::newRow("the article's barcode") << "8410001"
                                               << "A1";
        QTest::newRow("a BARCODES row") << "777"
                                        << "A1";
        QTest::newRow("no match") << "999"
                                  << "";
    }
    void scannedCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, article);
        PanelFixture f;
        // The table of extra barcodes is created in this test alone; the other tests run the panel
        // without it.
        QVERIFY(f.run(QStringLiteral("CREATE TABLE BARCODES (BARCODE TEXT, CODIC_ARTICLE TEXT, UNIDADMEDIDA TEXT)")));
        QVERIFY(f.insert(QStringLiteral("BARCODES"), {{"BARCODE", "777"}, {"CODIC_ARTICLE", "A1"}}));
        f.state().settings.qrScanner = true;
        QVERIFY(f.openPanel({QStringLiteral("producte"), {}}));
        QVERIFY(CatalogueFixture::findNamed(f.harness.stage().root(), QStringLiteral("scanner")));
        // The code is handed over directly, as a scanner would deliver it, so no camera is
        // involved.
        f.panel()->scannedCode(code);
        f.settleClose();
        if (article.isEmpty()) {
            // Without a match the panel stays open under the alert, so another code can be tried.
            // With one it reports the article's code and not the scanned one: 777 comes back as
            // A1.
            QCOMPARE(f.harness.alerts().shown().value(0).title, QStringLiteral("Captura de código"));
            QCOMPARE(f.harness.alerts().shown().value(0).message, QStringLiteral("No se encontraron coincidencias"));
            QVERIFY(f.panel());
        } else {
            QCOMPARE(f.recorder()->results.value(0), std::optional<SearchResult>(SearchResult{"buscar", article}));
        }
        // The scanned code is recorded whether or not an article was found.
        QCOMPARE(f.usage(QStringLiteral("SCH")), QStringList{code});
    }

    void noWholeCatalogueShowsTheHeaderOnly()
    {
        PanelFixture f;
        f.state().settings.ocultarAccesoCatalogoEntero = true;
        QVERIFY(f.openPanel({QStringLiteral("producte"), {}}));
        // The table is not merely empty but absent, so code using table() has to allow for null in
        // this setting.
        QVERIFY(!f.panel()->table());
        QVERIFY(f.panel()->entries().isEmpty());
        QVERIFY(f.panel()->toggleRect().isNull());
    }

    // A rotation draws the panel anew with what was typed.
    void rotationKeepsTheTypedText()
    {
        PanelFixture f;
        QVERIFY(f.openPanel({QStringLiteral("producte"), {}}));
        f.harness.textInput().fields().value(0)->type(QStringLiteral("agu"));
        f.harness.stage().resizeWindow(QSize(667, 375));
        f.harness.advance(10);
        // The last field in the list is read, as the redraw may have added one after the field
        // that was typed into.
        QCOMPARE(f.harness.textInput().fields().constLast()->text(), QStringLiteral("agu"));
    }

    void theFieldShowsTheCurrentSearch()
    {
        PanelFixture f;
        // The text is put in the state before the panel opens, since the field is filled from it
        // on opening.
        f.state().searchText = QStringLiteral("agua");
        QVERIFY(f.openPanel({QStringLiteral("producte"), {}}));
        QCOMPARE(f.harness.textInput().fields().value(0)->text(), QStringLiteral("agua"));
    }

    void panelPictures_data() { ScreenHarness::addWindowSizes(); }
    void panelPictures()
    {
        QFETCH(QSize, window);
        PanelFixture f(window);
        QVERIFY(f.openPanel({QStringLiteral("producte"), QStringLiteral("BEB")}));
        QVERIFY(f.harness.texts().contains(QStringLiteral("Refrescos")));
        QVERIFY(f.harness.saveScreen(SceneNames::searchPanel));
        // Each overlay is hidden and settled before the next opens, so one picture does not catch
        // the previous panel still leaving. It also lets the setting change between two openings.
        f.harness.scenes().hideOverlay();
        f.harness.settle();
        f.state().settings.tipusCategoria = 1;
        QVERIFY(f.openPanel({QStringLiteral("producte"), {}}));
        QVERIFY(f.harness.saveScreen(SceneNames::searchPanel + QStringLiteral("-tiles")));
        f.harness.scenes().hideOverlay();
        f.harness.settle();
        QVERIFY(f.openPanel({QStringLiteral("doc"), {}}));
        QVERIFY(f.harness.saveScreen(SceneNames::searchPanel + QStringLiteral("-doc")));
        f.harness.scenes().hideOverlay();
        f.harness.settle();
        f.harness.openOverlay(SceneNames::searchBar, SearchPanelParams{QStringLiteral("producte"), {}}.toParams());
        QVERIFY(f.harness.saveScreen(SceneNames::searchBar));
    }

    // The bar: one report, only with a search; the back button, the backdrop and the back key
    // report nothing.
    void searchBar_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("reported");
        QTest::newRow("the search button") << "search" << true;
        QTest::newRow("the return key") << "return" << true;
        QTest::newRow("the back button") << "back" << false;
        QTest::newRow("the backdrop") << "backdrop" << false;
        QTest::newRow("the back key") << "key" << false;
    }
    void searchBar()
    {
        QFETCH(QString, how);
        QFETCH(bool, reported);
        PanelFixture f;
        // The kind starts as "marcas" to show that the bar, unlike the panel, puts it back to
        // "producte" on opening.
        f.state().searchKind = QStringLiteral("marcas");
        f.state().searchText = QStringLiteral("agua");
        f.harness.openOverlay(SceneNames::searchBar, SearchPanelParams{QStringLiteral("producte"), {}}.toParams());
        auto *bar = dynamic_cast<SearchBar *>(f.harness.scenes().overlay());
        QVERIFY(bar);
        QCOMPARE(f.state().searchKind, QStringLiteral("producte"));
        ScriptedTextField *field = f.harness.textInput().fields().value(0);
        QCOMPARE(field->text(), QStringLiteral("agua"));
        QVERIFY(field->hasFocus());
        // The field already holds "agua", so the text is replaced; the result must be "leche"
        // alone.
        field->replaceText(QStringLiteral("leche"));
        if (how == QLatin1String("search"))
            f.harness.tap(bar->searchButtonRect().center());
        else if (how == QLatin1String("return"))
            field->submit();
        else if (how == QLatin1String("back"))
            f.harness.tap(bar->backButtonRect().center());
        else if (how == QLatin1String("backdrop"))
            f.harness.tap(f.harness.stage().safeArea().center());
        else
            QVERIFY(f.harness.pressBack());
        // The wait applies to the closing cases as well: a search wrongly started by them would
        // have time to report and be caught.
        f.harness.advance(SearchField::searchDelayMs + 10);
        f.settleClose();
        QVERIFY(!f.harness.scenes().overlay());
        if (reported) {
            // The whole list is compared, so a second report of the same search would fail here.
            QCOMPARE(f.recorder()->results, (QList<std::optional<SearchResult>>{SearchResult{"buscar", "leche"}}));
            QCOMPARE(f.usage(QStringLiteral("SCH")), QStringList{"leche"});
        } else {
            QVERIFY(f.recorder()->results.isEmpty());
        }
    }

private:
    // Keys are taken as Latin-1, which suits the plain ASCII names used in the tests.
    static QString text(const char *key) { return Lang::text(QString::fromLatin1(key)); }
};

QTEST_MAIN(TestSearchPanel)
#include "tst_search_panel.moc"
