// ctest-label: screen
// The catalogue's header and lifecycle: which buttons the edition and the user get, what each
// opens, the view chooser's preference, the status filter's rebuild, the product sheet from a
// row and the add-products visit from the cart, and the rebuild when the screen turns.
#include "modules/scene_params/catalogue_params.h"
#include "ui/selection_params.h"

#include "catalogue_fixture.h"
#include "screens/catalogue/catalogue_header.h"

namespace {

// Inserts the articles, then reads them into f.data(). Tests that change f.data().articles do so
// after this call and before open(). A failed QVERIFY leaves only this helper.
void addArticles(const CatalogueFixture &f, int count)
{
    QVERIFY(f.addArticles(count));
    f.readArticles();
}

// The ids come in the order of the list below, not in their order on the screen; places are
// checked with centreX().
QStringList headerButtons(const CatalogueFixture &f)
{
    QStringList ids;
    const QStringList all{"back",     "tipo",       "carro",   "promociones", "cupones",
                          "favorito", "habituales", "filtres", "config"};
    for (const QString &id : all) {
        if (CatalogueFixture::findNamed(f.harness.stage().root(), id))
            ids.append(id);
    }
    return ids;
}

// Stage coordinates, or -1 for a button that is not there. As -1 also counts as "further left",
// check that a button is present before comparing places.
double centreX(const CatalogueFixture &f, const QString &id)
{
    DisplayObject *object = CatalogueFixture::findNamed(f.harness.stage().root(), id);
    return object ? object->stageBounds().center().x() : -1;
}

} // namespace

// Each test builds its own fixture, sets the settings, views and rows, and only then opens the
// catalogue, so that the first drawing already follows them. Time moves only by advance() and
// settle(), and buttons are found by their object names.
class TestCatalogueHeader : public QObject
{
    Q_OBJECT

private slots:
    void theHeaderAtEachSize_data() { ScreenHarness::addWindowSizes(); }
    void theHeaderAtEachSize()
    {
        QFETCH(QSize, window);
        CatalogueFixture f(window);
        f.state().settings.tipoCatalogo = 1;
        f.state().catalogueViews = {{1, QStringLiteral("List")}, {2, QStringLiteral("Images")}};
        addArticles(f, 12);
        f.open();
        // Neither promociones nor cupones is expected: this test adds no promotion header and
        // leaves showCupones alone.
        QCOMPARE(headerButtons(f).join(u','), QStringLiteral("back,tipo,carro,favorito,habituales,filtres,config"));
        // Right to left: the view chooser, the cart, then the others two widths apart.
        QVERIFY(centreX(f, QStringLiteral("tipo")) > centreX(f, QStringLiteral("carro")));
        QVERIFY(centreX(f, QStringLiteral("carro")) > centreX(f, QStringLiteral("favorito")));
        QVERIFY(f.harness.saveScreen(SceneNames::catalogue));
    }

    void theButtonsFollowTheEdition_data()
    {
        QTest::addColumn<int>("views");
        QTest::addColumn<bool>("hideWholeCatalogue");
        QTest::addColumn<bool>("favourites");
        QTest::addColumn<QStringList>("shown");
        // With a single view there is nothing to choose, so tipo is missing and the cart moves
        // into its place.
        QTest::newRow("one view: no chooser, the cart at the right end")
            << 1 << false << true << QStringList{"back", "carro", "favorito", "habituales", "filtres", "config"};
        // Both switches differ from the row above: favorito and config are gone, while habituales
        // stays.
        QTest::newRow("whole catalogue hidden, habituals off: no search")
            << 2 << true << false << QStringList{"back", "tipo", "carro", "habituales", "filtres"};
    }
    void theButtonsFollowTheEdition()
    {
        QFETCH(int, views);
        QFETCH(bool, hideWholeCatalogue);
        QFETCH(bool, favourites);
        QFETCH(QStringList, shown);
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.ocultarAccesoCatalogoEntero = hideWholeCatalogue;
        f.state().settings.showFavoritos = favourites;
        f.state().catalogueViews = {{1, QStringLiteral("List")}};
        if (views > 1)
            f.state().catalogueViews.append({2, QStringLiteral("Images")});
        addArticles(f, 3);
        f.open();
        QCOMPARE(headerButtons(f).join(u','), shown.join(u','));
        // The cart's centre lies one button width in from the safe area's right edge, which leaves
        // half a button of margin beside it.
        if (views == 1) {
            const double right = f.harness.stage().safeArea().right();
            QCOMPARE(centreX(f, QStringLiteral("carro")), right - f.state().buttonSize);
        }
    }

    // A full header (the chooser, the cart and six buttons) keeps every place clear of the
    // back button and of its neighbours, on the narrowest phone too.
    void aFullHeaderLeavesTheBackButtonClear_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("phone") << QSize(375, 667);
        QTest::newRow("phone turned") << QSize(667, 375);
        QTest::newRow("tablet") << QSize(768, 1024);
    }
    // Works on the places that CatalogueHeader::slotCentre() gives, not on drawn buttons, so one
    // article and default settings are enough to check every slot up to maxSlots.
    void aFullHeaderLeavesTheBackButtonClear()
    {
        QFETCH(QSize, window);
        CatalogueFixture f(window);
        addArticles(f, 1);
        f.open();
        const AppState &app = f.state();
        const QRectF bar = f.catalogue()->headerRect();
        const double size = app.buttonSize;
        // The back button is taken to be centred one button width from the bar's left edge, so it
        // ends at one and a half: at a size of 40 and a bar starting at 0, at 60.
        const double backRight = bar.left() + size + size / 2;
        // Starting from the bar's right edge makes the first slot prove that it fits inside the
        // bar.
        double previousLeft = bar.right();
        for (int slot = 0; slot < CatalogueHeader::maxSlots; ++slot) {
            const double centre = CatalogueHeader::slotCentre(app, bar, slot).x();
            // Slots run from right to left, and each must end at or before the left edge of the
            // one before it; touching edges are allowed.
            QVERIFY2(centre + size / 2 <= previousLeft, qPrintable(QString::number(slot)));
            previousLeft = centre - size / 2;
        }
        // previousLeft now holds the left edge of the last slot. On failure the message gives the
        // overlap as a negative number.
        QVERIFY2(previousLeft >= backRight, qPrintable(QString::number(previousLeft - backRight)));
    }

    // The view chooser's value is the wanted view; the first offered of its preference wins.
    void theChosenViewIsTheFirstOfferedOne_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("replenishmentOffered");
        QTest::addColumn<int>("view");
        QTest::newRow("replenishment offered") << 3 << true << 3;
        // View 3 is wanted but repositionVisible is off, so the setting must end at 1, not stay at
        // 3.
        QTest::newRow("replenishment not offered: the list") << 3 << false << 1;
        QTest::newRow("the grid") << 2 << true << 2;
    }
    void theChosenViewIsTheFirstOfferedOne()
    {
        QFETCH(int, chosen);
        QFETCH(bool, replenishmentOffered);
        QFETCH(int, view);
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.repositionVisible = replenishmentOffered;
        f.state().catalogueViews = {{1, QStringLiteral("List")}, {2, QStringLiteral("Images")}};
        addArticles(f, 5);
        f.open();
        QVERIFY(f.tapNamed(QStringLiteral("tipo")));
        f.harness.settle();
        QCOMPARE(f.harness.scenes().overlayName(), SceneNames::selection);
        // The choice is handed straight to the scene in place of a tap on a chooser row, so the
        // overlay is still up afterwards and has to be hidden by hand.
        f.catalogue()->popupSelect(PopupResult{QStringLiteral("1"), chosen, {}});
        f.harness.scenes().hideOverlay();
        f.harness.settle();
        QCOMPARE(f.state().settings.tipoCatalogo, view);
        // The replenishment view has rows of its own height, which shows that the layout was
        // rebuilt and not just the setting changed.
        if (view == 3)
            QCOMPARE(f.catalogue()->pages().layout().rowHeight, 80.0);
        QVERIFY(!f.catalogue()->isOverlayOpen());
    }

    // A press while the chooser's flag is still set only clears it; the next one opens.
    void aPressWhileAnOverlayIsMarkedOpenOnlyClearsTheMark()
    {
        CatalogueFixture f;
        f.harness.standInFor({SceneNames::selection});
        f.state().settings.tipoCatalogo = 1;
        f.state().catalogueViews = {{1, QStringLiteral("List")}, {2, QStringLiteral("Images")}};
        addArticles(f, 2);
        f.open();
        QVERIFY(f.tapNamed(QStringLiteral("tipo")));
        f.harness.settle();
        QVERIFY(f.catalogue()->isOverlayOpen());
        f.harness.scenes().hideOverlay(); // gone without its callback
        f.harness.settle();
        QVERIFY(f.tapNamed(QStringLiteral("tipo")));
        f.harness.settle();
        // Both halves matter: the flag is down, and this tap opened no overlay of its own.
        QVERIFY(!f.catalogue()->isOverlayOpen());
        QVERIFY(!f.harness.scenes().overlay());
        QVERIFY(f.tapNamed(QStringLiteral("tipo")));
        f.harness.settle();
        QVERIFY(f.harness.scenes().overlay());
    }

    // The status filter may close by its backdrop after a change: the search runs anyway.
    void aChangedStatusFilterRebuildsWithoutAResult()
    {
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.ventaSiConcertado = false;
        f.state().settings.bloquearVentaSinStock = true;
        addArticles(f, 3);
        // Index 1 is P00002, the only article given stock here and so the one expected to be left
        // after the filter.
        f.data().articles[1].existencias = 4;
        f.open();
        // All three show at first, so the later drop to one comes from the changed switches and
        // not from the stock settings alone.
        QCOMPARE(f.shownCodes().size(), qsizetype(3));
        f.state().filterSwitches = {true, false, true};
        // No result is what a popup closed without a choice hands over; the rebuild has to come
        // from the changed switches.
        f.catalogue()->popupSelect(std::nullopt);
        QCOMPARE(f.shownCodes(), QStringList{QStringLiteral("P00002")});
        // The rebuild uses up the mark; left set, it would make the next popup closing without a
        // result search again.
        QVERIFY(!f.state().filterSwitches.changed);
    }

    void theFilterButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("waitMs");
        QTest::newRow("favourites") << "favorito" << 0;
        // The habituals come only after a busy wait, so the test advances 401 ms for them and 1 ms
        // for the favourites.
        QTest::newRow("habituals, after the busy wait") << "habituales" << 400;
    }
    void theFilterButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, waitMs);
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        addArticles(f, 3);
        // Each list holds a different article, so the one code left on the screen tells which
        // filter ran.
        f.data().habitualArticleCodes.append(QStringLiteral("P00003"));
        f.data().favouriteArticleCodes.append(QStringLiteral("P00001"));
        f.open();
        QVERIFY(f.tapNamed(button));
        f.harness.advance(waitMs + 1);
        const bool favourites = button == QLatin1String("favorito");
        // The favourites filter belongs to the scene and the habitual one to the app state.
        // Checking both also shows that a button does not switch on the other's filter.
        QCOMPARE(f.catalogue()->filters().favourites, favourites);
        QCOMPARE(f.state().habitualFilter, !favourites);
        QCOMPARE(f.shownCodes(), QStringList{favourites ? QStringLiteral("P00001") : QStringLiteral("P00003")});
    }

    void aSignedOutUserIsAskedToSignIn()
    {
        CatalogueFixture f;
        f.harness.standInFor({SceneNames::signIn});
        f.state().settings.tipoCatalogo = 1;
        addArticles(f, 2);
        // The user is cleared before open(), so the catalogue is signed out from its first
        // drawing.
        f.state().user.clear();
        f.open();
        QVERIFY(f.tapNamed(QStringLiteral("habituales")));
        f.harness.settle();
        QCOMPARE(f.harness.scenes().overlayName(), SceneNames::signIn);
        // Asking for the sign-in must not leave the filter on, since there is no user whose
        // habituals could be shown.
        QVERIFY(!f.state().habitualFilter);
    }

    void theCouponsButtonGoesToTheCouponList()
    {
        CatalogueFixture f;
        f.harness.standInFor({SceneNames::couponList});
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.showCupones = true;
        addArticles(f, 2);
        f.open();
        QVERIFY(f.tapNamed(QStringLiteral("cupones")));
        // The change of scene waits for the slide, so the clock goes one millisecond past it
        // before the harness settles.
        f.harness.advance(CatalogueScene::slideMs + 1);
        f.harness.settle();
        QCOMPARE(f.harness.scenes().currentSceneName(), SceneNames::couponList);
    }

    void aRowTouchOpensTheProductSheet_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a customer in good standing") << 0 << true;
        // The customer's status alone decides: 0 lets the sheet open, 2 keeps the catalogue and
        // shows an alert.
        QTest::newRow("pending receipts: the alert") << 2 << false;
    }
    void aRowTouchOpensTheProductSheet()
    {
        QFETCH(int, status);
        QFETCH(bool, opens);
        CatalogueFixture f;
        f.harness.standInFor({SceneNames::productSheet});
        f.state().settings.tipoCatalogo = 1;
        addArticles(f, 2);
        f.data().customer.estado = status;
        f.open();
        TableView *table = f.catalogue()->table();
        const QRectF first = table->stageBounds();
        f.harness.tap(QPointF(first.left() + 20, first.top() + 20)); // the first row's picture
        f.harness.settle();
        // One comparison serves both rows: the sheet must be current when opens is true and must
        // not be when it is false.
        QCOMPARE(f.harness.scenes().currentSceneName() == SceneNames::productSheet, opens);
        if (opens) {
            // value(0) gives an empty map if the sheet was never opened, so the checks below fail
            // instead of reading past the end.
            const QVariantMap params = f.harness.stub(SceneNames::productSheet)->openings.value(0);
            QCOMPARE(params.value(QStringLiteral("codi")).toString(), QStringLiteral("P00001"));
            QCOMPARE(params.value(QStringLiteral("desc")).toString(), QStringLiteral("Article 1"));
            QCOMPARE(params.value(QStringLiteral("id")).toInt(), -1);
        } else {
            QVERIFY(f.alertMessages().contains(Lang::text(QStringLiteral("error_pending_receipts"))));
        }
    }

    // From the cart's add-products visit, an article added on the sheet leads back to the cart;
    // a return without a change stays.
    void anAddProductsVisitReturnsToTheCartAfterAnAdd_data()
    {
        QTest::addColumn<bool>("refresh");
        QTest::newRow("added on the sheet: back to the cart") << true;
        QTest::newRow("nothing added: the catalogue stays") << false;
    }
    void anAddProductsVisitReturnsToTheCartAfterAnAdd()
    {
        QFETCH(bool, refresh);
        CatalogueFixture f;
        f.harness.standInFor({SceneNames::productSheet, SceneNames::cart});
        f.state().settings.tipoCatalogo = 1;
        addArticles(f, 2);
        CatalogueParams visit;
        // This value is what puts the catalogue into its add-products mode; the check after
        // opening makes sure the visit really began that way.
        visit.tipo = QStringLiteral("addproducto");
        f.harness.open(SceneNames::catalogue, visit.toParams());
        QVERIFY(f.catalogue()->isAddProductMode());
        const QRectF first = f.catalogue()->table()->stageBounds();
        f.harness.tap(QPointF(first.left() + 20, first.top() + 20));
        f.harness.settle();
        QCOMPARE(f.harness.scenes().currentSceneName(), SceneNames::productSheet);
        // Opening the catalogue again plays the part of the sheet's return. With an add it carries
        // refresh and the article; without one the parameters are empty and the article set here
        // is not sent.
        CatalogueParams back;
        back.refresh = refresh;
        back.article = QStringLiteral("P00001");
        f.harness.open(SceneNames::catalogue, refresh ? back.toParams() : QVariantMap{});
        f.harness.settle();
        QCOMPARE(f.harness.scenes().currentSceneName(), refresh ? SceneNames::cart : SceneNames::catalogue);
        // After an add the mode must be off, or a later return would lead to the cart again.
        // Without an add this check passes either way.
        QVERIFY(!f.catalogue()->isAddProductMode() || !refresh);
    }

    void promotionsEnterTheCatalogueAnew()
    {
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        addArticles(f, 3);
        f.data().articles[1].tienePromocion = 1;
        // An empty header is enough here for the promotions button to show; the article's own mark
        // decides what the filter keeps.
        f.data().promotionHeaders.append(PromotionHeader{});
        f.open();
        QVERIFY(f.tapNamed(QStringLiteral("promociones")));
        f.harness.advance(CatalogueScene::slideMs + 1);
        f.harness.settle();
        QCOMPARE(f.harness.scenes().currentSceneName(), SceneNames::catalogue);
        // The scene's name is the same before and after, so the filter and the single code left
        // are what prove the new entry.
        QVERIFY(f.catalogue()->filters().promotions);
        QCOMPARE(f.shownCodes(), QStringList{QStringLiteral("P00002")});
    }

    // A turn of the screen draws the scene anew for the new size; the grid keeps its first row.
    void aTurnRebuildsTheScene()
    {
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 2;
        f.state().catalogueViews = {{1, QStringLiteral("List")}, {2, QStringLiteral("Images")}};
        addArticles(f, 40);
        f.open();
        TableView *before = f.catalogue()->table();
        const double rowHeight = f.catalogue()->pages().layout().rowHeight;
        // Offsets grow negative as the content moves up, so this puts the sixth row of the grid at
        // the top.
        before->scrollTo(QPointF(0, -5 * rowHeight));
        f.harness.stage().resizeWindow(QSize(667, 375));
        f.harness.settle();
        TableView *after = f.catalogue()->table();
        // The old pointer serves only to tell the two tables apart; after the turn it must not be
        // used to reach the table.
        QVERIFY(after && after != before);
        QCOMPARE(f.catalogue()->pages().layout().columns, 3);
        QCOMPARE(after->size().width(), f.harness.stage().safeArea().width());
        // Only that the grid did not jump back to the top is checked: the new width changes the
        // columns, so the same article no longer lies at the same offset.
        QVERIFY(after->contentOffset().y() < 0);
        QVERIFY(CatalogueFixture::findNamed(f.harness.stage().root(), QStringLiteral("tipo")));
        QVERIFY(f.harness.saveScreen(QStringLiteral("catalogo-girado")));
    }

    // The screen turns while the view chooser is open: the catalogue is drawn anew beneath it,
    // the chooser stays, and closing it clears the catalogue's mark.
    void aTurnWhileTheChooserIsOpen()
    {
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        f.state().catalogueViews = {{1, QStringLiteral("List")}, {2, QStringLiteral("Images")}};
        addArticles(f, 6);
        f.open();
        QVERIFY(f.tapNamed(QStringLiteral("tipo")));
        f.harness.settle();
        TableView *before = f.catalogue()->table();
        f.harness.stage().resizeWindow(QSize(667, 375));
        f.harness.settle();
        // The overlay has to outlive the redrawing of the scene beneath it.
        QCOMPARE(f.harness.scenes().overlayName(), SceneNames::selection);
        QVERIFY(f.catalogue()->table() != before);
        // The mark must carry over to the new drawing; otherwise the next press on tipo would try
        // to open a second chooser over this one.
        QVERIFY(f.catalogue()->isOverlayOpen());
        QVERIFY(f.harness.saveScreen(QStringLiteral("catalogo-selector-girado")));
        f.harness.scenes().hideOverlay();
        f.harness.settle();
        // The real chooser reports its closing even though the catalogue was redrawn since it
        // opened, so the next press opens at once instead of only clearing the mark.
        QVERIFY(!f.catalogue()->isOverlayOpen());
        // The redrawing keeps the rows: neither lost nor added twice.
        QCOMPARE(f.rows().articles, 6);
    }
};

QTEST_MAIN(TestCatalogueHeader)
#include "tst_catalogue_header.moc"
