// ctest-label: screen
// What the catalogue writes into the cart when the sale popup hands back a result, and when the
// unit chooser changes an article's unit: new lines, changed lines, variant grids, refusals,
// and a line the row noted that is gone or belongs to another article by the time the answer
// comes.
#include "engine/widgets/button.h"
#include "sales/line_insertion.h"
#include "sales/sale_result_cart.h"
#include "screens/cart/quantity_pad.h"
#include "screens/cart/sale_popup.h"

#include "catalogue_fixture.h"

namespace {

// The article with its net price and a tariff row of that price, which prices its cart lines.
void addArticle(const CatalogueFixture &f, const QString &code, double price, const QString &unit = {})
{
    // A QVERIFY that fails inside a helper records the failure but returns from the helper only,
    // so the calling test carries on with whatever was stored before it.
    QVERIFY(f.insert(QStringLiteral("articles"),
                     {{"codic_article", code},
                      {"desc_article", QStringLiteral("Article ") + code},
                      {"preunet", price},
                      {"unidadmedida", unit},
                      {"existencias", 50}}));
    // The tariff row carries the same unit as the article. A test that needs a price for a second
    // unit has to insert another row, as aUnitChange does for "CJ".
    QVERIFY(f.insert(QStringLiteral("tarixprodu"),
                     {{"codic_article", code}, {"codic_tarifa", "T1"}, {"unidadmedida", unit}, {"preu", price}}));
}

// Goes through insertLine rather than writing a database row, so the line is in the in-memory cart
// as well as in storage. The tests call it after readArticles() and before open().
void addCartLine(const CatalogueFixture &f, const QString &code, double quantity, const QString &unit = {},
                 const QString &variant1 = {}, const QString &variant2 = {})
{
    LineRequest request;
    request.num_producto = code;
    request.Cantidad = quantity;
    request.unidadmedida = unit;
    request.VARIANTE1 = variant1;
    request.VARIANTE2 = variant2;
    QVERIFY(insertLine(f.sales(), request));
}

// Reads the first text directly under the badge. A missing badge and a badge without text both
// give an empty string, so an empty result means that no count is shown.
QString badgeText(const CatalogueFixture &f)
{
    const auto *badge = qobject_cast<GroupObject *>(
        CatalogueFixture::findNamed(f.harness.stage().root(), QStringLiteral("globoCarro")));
    if (!badge)
        return {};
    for (DisplayObject *child : badge->children()) {
        if (auto *text = qobject_cast<TextObject *>(child))
            return text->text();
    }
    return {};
}

// Taps the row's sale button with the popup standing in, so the row notes its cart line.
void tapSaleButton(const CatalogueFixture &f)
{
    // value(0) gives a null pointer when no button is found, so the check below fails instead of
    // an out-of-range read. Only the first match is tapped, which is enough for the callers
    // because each has a single article.
    ButtonObject *bag = CatalogueFixture::findButtons(f.harness.stage().root(), QStringLiteral("mostraadd")).value(0);
    QVERIFY(bag);
    f.harness.tap(bag->stageBounds().center());
    f.harness.settle();
}

// Leaves popup at its default. Tests that play an answer from the popup set it themselves, and the
// product check test depends on it staying unset.
SaleResult result(const QString &code, double quantity, const QString &unit = {})
{
    SaleResult sale;
    sale.article = code;
    sale.quantity = quantity;
    sale.unit = unit;
    return sale;
}

// Quantity is optional because a cell with no quantity is a different input from a cell with 0,
// and the grid test feeds both. The descriptions are built from the codes so that a test can tell
// which cell a cart line took its text from.
VariantCell cell(const QString &code1, const QString &code2, std::optional<double> quantity)
{
    VariantCell made;
    made.v1 = {{QStringLiteral("CODIGO"), code1}, {QStringLiteral("DESCRIPCION2"), QStringLiteral("Size ") + code1}};
    made.v2 = {{QStringLiteral("CODIGO"), code2}, {QStringLiteral("DESCRIPCION2"), QStringLiteral("Colour ") + code2}};
    made.cantidad = quantity;
    return made;
}

} // namespace

// Every test builds its own fixture, so no cart, setting or hook carries over and the order of the
// tests does not matter. Within a test the order does: settings and articles first, then
// readArticles(), then any cart lines, then open(). A slot ending in _data supplies the rows for
// the slot of the same name.
class TestCatalogueSales : public QObject
{
    Q_OBJECT

private slots:
    void aResultForAnArticleWithoutALineAddsOne()
    {
        CatalogueFixture f;
        f.harness.standInFor({SceneNames::salePopup});
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.ventaSiConcertado = false;
        addArticle(f, QStringLiteral("A1"), 2.5);
        f.readArticles();
        f.open();
        QCOMPARE(badgeText(f), QString());
        tapSaleButton(f);
        f.catalogue()->takeSaleResult(result(QStringLiteral("A1"), 3));
        QCOMPARE(f.data().cartLines.size(), qsizetype(1));
        QCOMPARE(f.data().cartLines.first().Cantidad, 3.0);
        QCOMPARE(f.storedLines(QStringLiteral("A1")), 1);
        // The badge counts lines and not pieces: a quantity of 3 on one line shows "1".
        QCOMPARE(badgeText(f), QStringLiteral("1"));
        QVERIFY(!f.catalogue()->isOverlayOpen());
    }

    void aResultForAnArticleWithALineChangesThatLine()
    {
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        addArticle(f, QStringLiteral("A1"), 2.5, QStringLiteral("UD"));
        addArticle(f, QStringLiteral("B1"), 1);
        f.readArticles();
        // B1 goes in first so that A1's line sits at index 1. Code that simply changed the first
        // line would be caught by the check on B1.
        addCartLine(f, QStringLiteral("B1"), 1);
        addCartLine(f, QStringLiteral("A1"), 2, QStringLiteral("CJ"));
        f.open();
        SaleResult changed = result(QStringLiteral("A1"), 5, QStringLiteral("UD"));
        changed.popup = true;
        QVERIFY(f.catalogue()->applySale(changed));
        QCOMPARE(f.data().cartLines.size(), qsizetype(2));
        QCOMPARE(f.data().cartLines.at(0).Cantidad, 1.0); // B1 is untouched
        QCOMPARE(f.data().cartLines.at(1).Cantidad, 5.0);
        QCOMPARE(f.data().cartLines.at(1).unidadmedida, QStringLiteral("UD"));
        // The amount is worked out again from the new quantity: 5 at 2.5 gives 12.5.
        QCOMPARE(f.data().cartLines.at(1).Importe, 12.5);
        QCOMPARE(f.storedLines(QStringLiteral("A1")), 1);
    }

    // The row noted a line before the popup opened; the cart may have changed meanwhile.
    void aNotedLineThatNoLongerFitsIsLookedUpAgain_data()
    {
        QTest::addColumn<int>("notedLine");
        QTest::addColumn<double>("quantity");
        // The cart holds B1 at index 0 and A1 at index 1, so a noted place of 0 is valid but
        // points at the wrong article, while 7 is outside the two lines.
        QTest::newRow("another article's line: A1's own line changes") << 0 << 4.0;
        QTest::newRow("past the end of the cart") << 7 << 4.0;
        QTest::newRow("quantity 0 with a stale place removes A1's line only") << 0 << 0.0;
    }
    void aNotedLineThatNoLongerFitsIsLookedUpAgain()
    {
        QFETCH(int, notedLine);
        QFETCH(double, quantity);
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        addArticle(f, QStringLiteral("A1"), 2);
        addArticle(f, QStringLiteral("B1"), 1);
        f.readArticles();
        addCartLine(f, QStringLiteral("B1"), 1);
        addCartLine(f, QStringLiteral("A1"), 2);
        f.open();
        SaleResult sale = result(QStringLiteral("A1"), quantity);
        sale.popup = true;
        // Calls the cart step directly instead of going through the scene, because this way the
        // test can pass in any noted place it likes.
        const SaleResultCart::Outcome outcome = SaleResultCart::apply(f.harness.app().app().coupons(), sale, notedLine);
        QVERIFY(outcome.accepted);
        QCOMPARE(f.data().cartLines.first().num_producto, QStringLiteral("B1"));
        QCOMPARE(f.data().cartLines.first().Cantidad, 1.0);
        if (quantity == 0) {
            QCOMPARE(f.data().cartLines.size(), qsizetype(1));
            QCOMPARE(f.storedLines(QStringLiteral("A1")), 0);
        } else {
            QCOMPARE(f.data().cartLines.size(), qsizetype(2));
            QCOMPARE(f.data().cartLines.at(1).Cantidad, quantity);
        }
    }

    void aResultFromOutsideThePopupPassesTheProductCheck()
    {
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        bool asked = false;
        // The assignment inside the negation does two jobs: it records that the hook was called
        // and makes the hook return false, which refuses the product.
        f.state().hooks.preSaveProd = [&asked](const ProductHookContext &) { return !(asked = true); };
        addArticle(f, QStringLiteral("A1"), 2);
        f.readArticles();
        f.open();
        QVERIFY(!f.catalogue()->applySale(result(QStringLiteral("A1"), 2)));
        QVERIFY(asked);
        QVERIFY(f.data().cartLines.isEmpty());
        // Quantity 0 for an article with no line is also reported as not applied. The refusing
        // hook is still in place here.
        QVERIFY(!f.catalogue()->applySale(result(QStringLiteral("A1"), 0)));
    }

    void aVariantGridUpdatesOneLineAndInsertsAnother()
    {
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.conVariantes = true;
        addArticle(f, QStringLiteral("J1"), 3);
        f.readArticles();
        addCartLine(f, QStringLiteral("J1"), 2, {}, QStringLiteral("S"), QStringLiteral("RED"));
        f.open();
        SaleResult grid = result(QStringLiteral("J1"), 1);
        grid.hasVariantGrid = true;
        grid.popup = true;
        // The four cells cover the cases: S/RED has a line and goes from 2 to 6, M/RED is 0
        // without a line and adds nothing, S/BLUE is new and gets a line of 3, and M/BLUE has no
        // quantity and is skipped. The result's own quantity of 1 ends up on neither line.
        grid.variants = {{cell("S", "RED", 6), cell("M", "RED", 0)}, {cell("S", "BLUE", 3), cell("M", "BLUE", {})}};
        QVERIFY(f.catalogue()->applySale(grid));
        QCOMPARE(f.data().cartLines.size(), qsizetype(2));
        QCOMPARE(f.data().cartLines.at(0).Cantidad, 6.0);
        QCOMPARE(f.data().cartLines.at(0).Importe, 18.0); // at the line's own price
        QCOMPARE(f.data().cartLines.at(1).VARIANTE2, QStringLiteral("BLUE"));
        QCOMPARE(f.data().cartLines.at(1).dVARIANTE2, QStringLiteral("Colour BLUE"));
        QCOMPARE(f.data().cartLines.at(1).Cantidad, 3.0);
        QCOMPARE(badgeText(f), QStringLiteral("2"));
        QCOMPARE(f.storedLines(QStringLiteral("J1")), 2);
    }

    // The product check refuses the second new variant: the first stays in the cart.
    void aRefusedVariantStopsTheGridThere()
    {
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.conVariantes = true;
        int checks = 0;
        // The count goes up before the comparison, so the first call gives 1 < 2 and accepts, and
        // the second gives 2 < 2 and refuses.
        f.state().hooks.preSaveProd = [&checks](const ProductHookContext &) { return ++checks < 2; };
        addArticle(f, QStringLiteral("J1"), 3);
        f.readArticles();
        f.open();
        SaleResult grid = result(QStringLiteral("J1"), 1);
        grid.popup = true;
        grid.variants = {{cell("S", "RED", 1), cell("M", "RED", 2), cell("L", "RED", 3)}};
        // False does not mean that the cart is unchanged: S was added before M was refused, and it
        // is not taken back.
        QVERIFY(!f.catalogue()->applySale(grid));
        QCOMPARE(f.data().cartLines.size(), qsizetype(1));
        QCOMPARE(f.data().cartLines.first().VARIANTE1, QStringLiteral("S"));
    }

    void closingThePopupWithoutAddingRedrawsOnce()
    {
        CatalogueFixture f;
        f.harness.standInFor({SceneNames::salePopup});
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.ventaSiConcertado = false;
        addArticle(f, QStringLiteral("A1"), 2);
        f.readArticles();
        f.open();
        tapSaleButton(f);
        QVERIFY(f.catalogue()->isOverlayOpen());
        // An empty result means that the popup was closed without adding. It closes the overlay
        // and leaves a refresh timer pending.
        f.catalogue()->takeSaleResult(std::nullopt);
        const TimerId first = f.catalogue()->refreshTimer();
        QVERIFY(first != 0);
        f.catalogue()->takeSaleResult(std::nullopt);
        // A different id shows that the second close replaced the pending timer.
        QVERIFY(f.catalogue()->refreshTimer() != first);
        QVERIFY(!f.catalogue()->isOverlayOpen());
        // One millisecond past the delay lets the timer fire, after which its id is back to 0.
        f.harness.advance(CatalogueScene::saleRefreshMs + 1);
        QCOMPARE(f.catalogue()->refreshTimer(), TimerId(0));
        QVERIFY(f.data().cartLines.isEmpty());
    }

    // The unit chooser's answer: kind "selectUM", the unit as value, the article as name.
    void aUnitChange_data()
    {
        QTest::addColumn<QString>("lineUnit"); // "" no line
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("linesAfter");
        QTest::addColumn<double>("priceAfter");
        // "cj" against a line in "CJ" shows that units are compared without regard to case. The
        // price stays at 2 although the tariff for "CJ" is 11, because a match with the line's
        // unit leaves the price alone.
        QTest::newRow("to the line's own unit: nothing else changes") << "CJ"
                                                                      << "cj" << 1 << 2.0;
        QTest::newRow("to another unit: the line goes, the price follows") << "UD"
                                                                           << "CJ" << 0 << 11.0;
        QTest::newRow("without a line: only the price follows") << ""
                                                                << "CJ" << 0 << 11.0;
    }
    void aUnitChange()
    {
        QFETCH(QString, lineUnit);
        QFETCH(QString, chosen);
        QFETCH(int, linesAfter);
        QFETCH(double, priceAfter);
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 3;
        addArticle(f, QStringLiteral("A1"), 2, QStringLiteral("UD"));
        QVERIFY(f.insert(QStringLiteral("tarixprodu"),
                         {{"codic_article", "A1"}, {"codic_tarifa", "T1"}, {"unidadmedida", "CJ"}, {"preu", 11.0}}));
        f.readArticles();
        if (!lineUnit.isEmpty())
            addCartLine(f, QStringLiteral("A1"), 2, lineUnit);
        f.open();
        f.catalogue()->popupSelect(PopupResult{QStringLiteral("selectUM"), chosen, QStringLiteral("A1")});
        // The unit is kept exactly as chosen, so "cj" is not turned into "CJ".
        QCOMPARE(f.data().articles.first().unidadMedidaSeleccionada, chosen);
        QCOMPARE(f.data().cartLines.size(), qsizetype(linesAfter));
        QCOMPARE(f.storedLines(QStringLiteral("A1")), linesAfter);
        QCOMPARE(f.data().articles.first().tarifa1, priceAfter);
    }

    // The road of a sale: the row's bag, the real popup's add, the line in the cart's rows.
    void aSaleFromARowLandsInTheCart()
    {
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.ventaSiConcertado = false;
        addArticle(f, QStringLiteral("A1"), 2.5);
        f.readArticles();
        f.open();
        tapSaleButton(f);
        auto *popup = dynamic_cast<SalePopup *>(f.harness.scenes().overlay());
        QVERIFY(popup);
        QVERIFY(popup->quantityPad());
        f.harness.tap(popup->quantityPad()->addRect().center());
        f.harness.settle();
        // If the popup is still open, the failure message lists the alerts raised, which may tell
        // why the add did not go through.
        QVERIFY2(!f.harness.scenes().overlay(), qPrintable(f.alertMessages().join(u'|')));
        QCOMPARE(f.data().cartLines.size(), qsizetype(1));
        QCOMPARE(badgeText(f), QStringLiteral("1"));
        QVERIFY(f.tapNamed(QStringLiteral("carro")));
        f.harness.settle();
        QCOMPARE(f.harness.scenes().currentSceneName(), SceneNames::cart);
        QVERIFY(f.harness.texts().contains(QStringLiteral("Article A1")));
    }
};

QTEST_MAIN(TestCatalogueSales)
#include "tst_catalogue_sales.moc"
