// ctest-label: screen
// The catalogue's list and grid rows: what each shows signed in and out, the thumbnail or its
// placeholder, the sale button's state and what it opens, the grid's cells and names, and the
// place every view keeps across a resize.
#include "app/article_thumbnails.h"
#include "app/file_safe_code.h"
#include "engine/display/image_object.h"
#include "engine/widgets/button.h"
#include "modules/scene_params/sale_params.h"
#include "screens/catalogue/catalogue_grid_cell.h"
#include "ui/selection_params.h"

#include "catalogue_fixture.h"

#include <QImage>

namespace {

// Every object of type T on the stage that passes `keep`.
template<typename T>
QList<T *> objectsOf(const GroupObject &group, const std::function<bool(T &)> &keep = {})
{
    // Walks the tree depth first, a parent before its children. A removed or hidden object is
    // skipped together with everything under it, so the result holds what can be seen.
    QList<T *> found;
    for (DisplayObject *child : group.children()) {
        if (child->isRemoved() || !child->isVisible())
            continue;
        // An empty `keep` accepts every object of the type. A match is still searched inside
        // afterwards, because a button is itself a group with pictures in it.
        if (auto *object = qobject_cast<T *>(child); object && (!keep || keep(*object)))
            found.append(object);
        if (auto *inner = qobject_cast<GroupObject *>(child))
            found += objectsOf<T>(*inner, keep);
    }
    return found;
}

QList<ButtonObject *> buttons(const CatalogueFixture &f, const QString &id)
{
    // The id alone decides, not the place on the stage: one id gives a button for each row that
    // has it, in drawing order. Tests with one article take the first.
    return objectsOf<ButtonObject>(f.harness.stage().root(), [&id](ButtonObject &button) { return button.id() == id; });
}

void addArticle(CatalogueFixture &f, const QString &code, const QString &name, double price)
{
    // No tariff row is added here, so the net price is the one these articles come with. The stock
    // of 5 keeps them on sale when sales without stock are blocked.
    QVERIFY(f.insert(QStringLiteral("articles"),
                     {{"codic_article", code}, {"desc_article", name}, {"preunet", price}, {"existencias", 5}}));
}

// A thumbnail already in the article's folder, as an earlier fetch left it.
void placeThumbnail(const CatalogueFixture &f, const QString &code)
{
    // The folder name goes through toFileSafe() because a code may hold characters a path cannot,
    // such as the slash in "100/07", which would otherwise make a folder inside a folder.
    const QString folder = f.harness.engine().directories().path(Directories::Base::Temporary)
        + QStringLiteral("/Images/") + FileSafeCode::toFileSafe(code);
    // The folder has to exist before the save, since QImage::save() does not create it. mkpath()
    // also succeeds when it is already there.
    QDir().mkpath(folder);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QVERIFY(image.save(folder + QStringLiteral("/thumb.jpg"), "JPG"));
}

// The article pictures of a row (thumbnails or the placeholder), not the buttons' pictures.
QList<ImageObject *> articleImages(const CatalogueFixture &f, const TableRow &row)
{
    // A row's buttons have pictures too, such as the bag. Those come neither from an Images folder
    // nor from the placeholder's file, so the path is enough to tell them apart.
    const QString placeholder = ArticleThumbnails::placeholderFile(f.harness.engine().directories());
    return objectsOf<ImageObject>(row, [&placeholder](ImageObject &image) {
        return image.sourcePath() == placeholder || image.sourcePath().contains(QStringLiteral("/Images/"));
    });
}

QuantityScaleDiscount scaleStep(const QString &code, double minimum, double percent)
{
    // One step of an article's scale: from `minimum` units on, the discount is `percent`. An
    // article gets a scale by having several of these appended.
    QuantityScaleDiscount step;
    step.codic_article = code;
    step.CANT_MINIMA = minimum;
    step.descuento = percent;
    return step;
}

QStringList texts(const CatalogueFixture &f)
{
    return f.harness.texts();
}

CartLine cartLine(const QString &code, double quantity)
{
    // Fills in just the code and the quantity and stores nothing. The tests put such lines
    // straight into cartLines, which is enough for the drawing of a row.
    CartLine line;
    line.num_producto = code;
    line.Cantidad = quantity;
    return line;
}

// The code of the first article of the drawn row at the top of the catalogue's table.
QString topArticle(const CatalogueFixture &f)
{
    const CatalogueScene *scene = f.catalogue();
    // Without an open catalogue or a table the result is an empty string, which fails a comparison
    // with a code instead of crashing the test.
    TableView *table = scene ? scene->table() : nullptr;
    if (!table)
        return {};
    // The offset is negative when the content has moved up, so its opposite is the position of the
    // upper edge within the content. Half a unit is added against rounding: at an offset of -299.8
    // the edge counts as 300.3, and a row starting at 300 is the top one.
    const double top = -table->contentOffset().y() + 0.5;
    for (const int index : table->renderedRows()) {
        // The row's top counts as inside and its bottom does not, so an edge on the border of two
        // rows belongs to the lower one.
        if (table->rowTop(index) <= top && table->rowTop(index) + table->rowOptions(index).height > top) {
            // A grid row holds several articles; articleRange() gives their positions, and the
            // first of them is the row's leftmost article. In the list a row is one article.
            const Article *article =
                scene->search().articleAt(f.data(), scene->pages().articleRange(index, scene->search().size()).first);
            return article ? article->codic_article : QString();
        }
    }
    return {};
}

} // namespace

// Lets a whole cart be a column of test data, as in theSaleButtonOpensTheSalePopup_data().
Q_DECLARE_METATYPE(QList<CartLine>)

class TestCatalogueRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signedOutRowsShowNameAndCodeOnly_data()
    {
        QTest::addColumn<int>("view");
        QTest::newRow("list") << 1;
        QTest::newRow("grid") << 2;
    }
    void signedOutRowsShowNameAndCodeOnly()
    {
        QFETCH(int, view);
        CatalogueFixture f;
        // Cleared before open(), so no row is ever drawn for a signed-in user in this test.
        f.state().user.clear();
        f.state().settings.tipoCatalogo = view;
        addArticle(f, QStringLiteral("A1"), QStringLiteral("Café molido"), 4.5);
        f.readArticles();
        f.open();
        const QStringList texts = f.harness.texts();
        QVERIFY(texts.contains(QStringLiteral("Café molido")));
        // Looks for the euro sign in any text instead of for one amount, so a price in another
        // format would be found as well.
        QVERIFY(std::none_of(texts.cbegin(), texts.cend(), [](const QString &text) { return text.contains(u'€'); }));
        QVERIFY(buttons(f, QStringLiteral("mostraadd")).isEmpty());
        // The code is checked in the list alone; for the grid this test requires no more than the
        // name.
        if (view == 1)
            QVERIFY(texts.contains(QStringLiteral("A1")));
    }

    // The view is stored as the edition's configuration gives it: a number that names no view
    // lays its rows out as the list's but draws no article in them.
    void aStoredNumberNamingNoViewDrawsNoArticle()
    {
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 7;
        addArticle(f, QStringLiteral("A1"), QStringLiteral("Café molido"), 4.5);
        f.readArticles();
        f.open();
        // The row exists and has the list's height of 60, so the table is laid out as usual. The
        // two checks after it show that the article's name and code are missing from it.
        QCOMPARE(f.catalogue()->table()->rowCount(), 1);
        QCOMPARE(f.catalogue()->pages().layout().rowHeight, 60.0);
        const QStringList texts = f.harness.texts();
        QVERIFY(!texts.contains(QStringLiteral("Café molido")));
        QVERIFY(!texts.contains(QStringLiteral("A1")));
    }

    void signedInListTexts_data()
    {
        QTest::addColumn<bool>("hideLinePrice");
        QTest::addColumn<bool>("agreedRequired");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        QTest::newRow("discount, price before it and price")
            << false << false << QStringList{"(12.5%)", "14.5 €", "10.00 €"} << QStringList{};
        // Hiding line prices takes away the price to pay but leaves the discount and the price
        // before it, which depend on another setting.
        QTest::newRow("line prices hidden keep the discount texts")
            << true << false << QStringList{"(12.5%)", "14.5 €"} << QStringList{"10.00 €"};
        // With an agreed price required, A1 has none, so its price is hidden. The loop's end also
        // expects the bag to be there but disabled.
        QTest::newRow("a price not agreed is not shown")
            << false << true << QStringList{"(12.5%)"} << QStringList{"10.00 €"};
    }
    void signedInListTexts()
    {
        QFETCH(bool, hideLinePrice);
        QFETCH(bool, agreedRequired);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.ocultarDescuentos = false;
        f.state().settings.ocultarPrecioLinea = hideLinePrice;
        f.state().settings.ventaSiConcertado = agreedRequired;
        addArticle(f, QStringLiteral("A1"), QStringLiteral("Café molido"), 10);
        f.readArticles();
        // These fields are set on the article in memory, so this has to follow readArticles(), and
        // it has to precede open() for the rows to be drawn with them. The text "14.50" is shown
        // as "14.5 €", without its last zero.
        f.data().articles[0].dto = 12.5;
        f.data().articles[0].CampoLibre10 = QStringLiteral("14.50");
        f.open();
        const QStringList texts = f.harness.texts();
        for (const QString &text : shown)
            QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" in ") + texts.join(u'|')));
        for (const QString &text : notShown)
            QVERIFY2(!texts.contains(text), qPrintable(text));
        const QList<ButtonObject *> bags = buttons(f, QStringLiteral("mostraadd"));
        QCOMPARE(bags.size(), qsizetype(1));
        QCOMPARE(bags.first()->isEnabled(), !agreedRequired);
    }

    void theSaleButtonOpensTheSalePopup_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QList<CartLine>>("cart");
        QTest::addColumn<int>("rowid");
        QTest::addColumn<QString>("bag");
        const QString black = QStringLiteral("images/bag-64.png");
        const QString orange = QStringLiteral("images/bag-64_orange.png");
        QTest::newRow("list, not in the cart") << 1 << QList<CartLine>{} << -1 << black;
        // A1 has two lines, at positions 0 and 2. The last one counts, and the popup gets its
        // number from 1 up, so 2 becomes 3. The orange bag marks an article already in the cart.
        QTest::newRow("list, its last counting line")
            << 1 << QList<CartLine>{cartLine("A1", 2), cartLine("B", 1), cartLine("A1", 1)} << 3 << orange;
        // A line with quantity 0 is treated as no line: the bag stays black and the popup is
        // opened with -1, as for a new sale.
        QTest::newRow("grid, a line of quantity 0 does not count")
            << 2 << QList<CartLine>{cartLine("A1", 0)} << -1 << black;
    }
    void theSaleButtonOpensTheSalePopup()
    {
        QFETCH(int, view);
        QFETCH(QList<CartLine>, cart);
        QFETCH(int, rowid);
        QFETCH(QString, bag);
        CatalogueFixture f;
        f.harness.standInFor({SceneNames::salePopup});
        f.state().settings.tipoCatalogo = view;
        f.state().settings.ventaSiConcertado = false;
        // The third decimal is there on purpose: 4.456 rounds to 4.46, so the price passed on
        // tells whether the view rounded it.
        addArticle(f, QStringLiteral("A1"), QStringLiteral("Café molido"), 4.456);
        f.readArticles();
        // Set before open(), because the colour of the bag is checked on the rows as they are
        // first drawn.
        f.data().cartLines = cart;
        f.open();
        const QList<ButtonObject *> bags = buttons(f, QStringLiteral("mostraadd"));
        QCOMPARE(bags.size(), qsizetype(1));
        const QList<ImageObject *> pictures = objectsOf<ImageObject>(*bags.first());
        QVERIFY(!pictures.isEmpty());
        // The bag's picture is a child of the button. Only the end of its path is compared, since
        // the start depends on where the program's files lie.
        QVERIFY2(pictures.first()->sourcePath().endsWith(bag), qPrintable(pictures.first()->sourcePath()));

        f.harness.tap(bags.first()->stageBounds().center());
        f.harness.settle();
        StubScene *popup = f.harness.stub(SceneNames::salePopup);
        QVERIFY(popup);
        QCOMPARE(popup->openings.size(), qsizetype(1));
        const SaleParams params = SaleParams::fromParams(popup->openings.first());
        QCOMPARE(params.codi, QStringLiteral("A1"));
        QCOMPARE(params.rowid, rowid);
        // The list sells at the price its row shows, the grid at the price itself.
        QCOMPARE(params.preu, view == 1 ? 4.46 : 4.456);
        // The scene keeps the line's position from 0 up while the popup is given a number from 1
        // up: 3 there is 2 here, and no line is -1 in both.
        QCOMPARE(f.catalogue()->cartLineIndex(), rowid > 0 ? rowid - 1 : -1);
        QVERIFY(f.catalogue()->isOverlayOpen());
    }

    void aBlockedSaleDimsTheBagAndIgnoresIt()
    {
        CatalogueFixture f;
        f.harness.standInFor({SceneNames::salePopup});
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.ventaSiConcertado = false;
        f.state().settings.bloquearVentaSinStock = true;
        addArticle(f, QStringLiteral("A1"), QStringLiteral("Café molido"), 4);
        f.readArticles();
        // No stock together with the blocking setting is what stops the sale. The stock is changed
        // in memory, after the article has been read with 5.
        f.data().articles[0].existencias = 0;
        f.open();
        ButtonObject *bag = buttons(f, QStringLiteral("mostraadd")).value(0);
        QVERIFY(bag);
        // The button is still drawn, but faint. The tap that follows shows that it also does
        // nothing.
        QCOMPARE(bag->opacity(), 0.2);
        f.harness.tap(bag->stageBounds().center());
        f.harness.settle();
        QVERIFY(!f.catalogue()->isOverlayOpen());
        const StubScene *popup = f.harness.stub(SceneNames::salePopup);
        QVERIFY(!popup || popup->openings.isEmpty());
    }

    void anArticleSoldByVariantIsRefusedWhenTheListBlocksIt_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::newRow("blocked: the alert") << true;
        QTest::newRow("not blocked: the sale popup") << false;
    }
    void anArticleSoldByVariantIsRefusedWhenTheListBlocksIt()
    {
        QFETCH(bool, blocked);
        CatalogueFixture f;
        f.harness.standInFor({SceneNames::salePopup});
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.ventaSiConcertado = false;
        f.state().settings.conVariantes = true;
        f.state().settings.bloquearListVariants = blocked;
        addArticle(f, QStringLiteral("A1"), QStringLiteral("Guantes"), 3);
        // This row makes A1 an article sold by variant. It is inserted before readArticles(), like
        // the article itself.
        QVERIFY(f.insert(QStringLiteral("VARIANTES_PRODUCTO"), {{"CODIGO", "A1"}, {"VARIANTE1", "M"}}));
        f.readArticles();
        f.open();
        f.harness.tap(buttons(f, QStringLiteral("mostraadd")).value(0)->stageBounds().center());
        f.harness.settle();
        const QString refusal = Lang::text(QStringLiteral("error_product_not_available_description"));
        // The two results exclude each other: when blocked, the alert comes and no popup opens;
        // otherwise the popup opens without the alert.
        QCOMPARE(f.alertMessages().contains(refusal), blocked);
        QCOMPARE(f.catalogue()->isOverlayOpen(), !blocked);
    }

    void eachRowShowsItsThumbnailOrThePlaceholder()
    {
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        addArticle(f, QStringLiteral("A1"), QStringLiteral("With picture"), 1);
        addArticle(f, QStringLiteral("A2"), QStringLiteral("Without picture"), 1);
        f.readArticles();
        // The file is in place before open(), so the row can show it on its first drawing without
        // fetching it.
        placeThumbnail(f, QStringLiteral("A1"));
        f.open();
        TableView *table = f.catalogue()->table();
        // A row keeps the position of its picture among its children in its parameters. The
        // function gives null when the row is not drawn, has no such parameter or has another kind
        // of object there.
        const auto pictureOf = [table](int index) -> ImageObject * {
            TableRow *row = table->renderedRow(index);
            if (!row || !row->params().contains(QStringLiteral("imgArticleIndexInRow")))
                return nullptr;
            return qobject_cast<ImageObject *>(
                row->children().value(row->params().value(QStringLiteral("imgArticleIndexInRow")).toInt()));
        };
        QVERIFY(pictureOf(0));
        QVERIFY(pictureOf(0)->sourcePath().endsWith(QStringLiteral("/Images/A1/thumb.jpg")));
        // The right path is not enough: this checks that the file was really read as an image.
        QVERIFY(!pictureOf(0)->isNull());
        QVERIFY(pictureOf(1));
        // A2 has no file in the Images folder, so its row falls back to the common placeholder.
        QCOMPARE(pictureOf(1)->sourcePath(), ArticleThumbnails::placeholderFile(f.harness.engine().directories()));
    }

    // The touch selects the article under it (in a grid row of two), and its release opens that
    // article's sheet.
    void touchingTheImageOpensThatArticlesSheet()
    {
        CatalogueFixture f;
        f.harness.standInFor({SceneNames::productSheet});
        f.state().settings.tipoCatalogo = 2;
        addArticle(f, QStringLiteral("A1"), QStringLiteral("Café"), 1);
        addArticle(f, QStringLiteral("A2"), QStringLiteral("Té"), 1);
        f.readArticles();
        f.open();
        // Both articles share row 0 of the grid, so the row has two pictures. Tapping the second
        // tells a choice by article from a choice by row, which would open A1.
        const QList<ImageObject *> images = articleImages(f, *f.catalogue()->table()->renderedRow(0));
        QCOMPARE(images.size(), qsizetype(2));
        f.harness.tap(images.at(1)->stageBounds().center());
        f.harness.settle();
        const StubScene *sheet = f.harness.stub(SceneNames::productSheet);
        QVERIFY(sheet);
        QCOMPARE(sheet->openings.value(0).value(QStringLiteral("codi")).toString(), QStringLiteral("A2"));
        QCOMPARE(sheet->openings.value(0).value(QStringLiteral("desc")).toString(), QStringLiteral("Té"));
        // The touch had selected the article; once the sheet has opened, no selection may be left
        // behind.
        QVERIFY(f.catalogue()->selectedArticle().isEmpty());
    }

    void aShortLastGridRowDrawsItsArticlesOnly()
    {
        CatalogueFixture f(QSize(768, 1024));
        f.state().settings.tipoCatalogo = 2;
        QVERIFY(f.addArticles(7));
        f.readArticles();
        f.open();
        const int columns = f.catalogue()->pages().layout().columns;
        // The division rounds up. With 3 columns, (7 + 2) / 3 = 3 rows; with 2 columns, (7 + 1) /
        // 2 = 4 rows. The test works for either, as it asks the layout for the number.
        QCOMPARE(f.rows().articles, (7 + columns - 1) / columns);
        const int last = f.rows().articles - 1;
        // Rows out of sight need not be drawn, so the last one is scrolled to before it is asked
        // for.
        f.catalogue()->table()->scrollToIndex(last);
        f.harness.advance(10);
        TableRow *row = f.catalogue()->table()->renderedRow(last);
        QVERIFY(row);
        // What the full rows leave over: with 3 columns, 7 - 2 * 3 = 1. The other cells of the row
        // must stay empty, without even a placeholder.
        const int left = 7 - last * columns;
        QCOMPARE(articleImages(f, *row).size(), qsizetype(left));
    }

    void gridNamesFitTheirCell_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("rowWidth");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("whole");
        QTest::newRow("a short name stays whole") << "Té verde" << 344.0 << 2 << true;
        // A tablet's 340-wide cell holds some 30 characters: the column count divides once.
        QTest::newRow("a name a wide cell holds stays whole") << "Aceite de oliva virgen extra" << 688.0 << 2 << true;
        QTest::newRow("a long name is cut with dots")
            << "Aceite de oliva virgen extra en garrafa grande" << 344.0 << 2 << false;
        // Forty wide characters in a cell of about 100 show that the cut goes by measured width; a
        // limit on the number of characters would let them run over.
        QTest::newRow("wide glyphs stay within the cell") << QString(40, QChar(0x4E00)) << 309.0 << 3 << false;
        // Three columns in 189 leave about 63 for a cell, too little even for four letters at the
        // size used below.
        QTest::newRow("a cell too narrow for a name") << "Café" << 189.0 << 3 << false;
    }
    void gridNamesFitTheirCell()
    {
        QFETCH(QString, name);
        QFETCH(double, rowWidth);
        QFETCH(int, columns);
        QFETCH(bool, whole);
        TextObject::Style style;
        style.fontSize = 8;
        const QString shown = GridArticleDrawer::cellName(name, style, rowWidth, columns);
        // The margin of 6 is part of the rule: the text has to fit the cell's width less 6,
        // measured in the same style it is cut for.
        QVERIFY(TextObject::measureWidth(shown, style) <= GridArticleDrawer::widthOfCell(rowWidth, columns) - 6);
        // What shows is the name's start, with dots when they fit.
        const QString start = shown.endsWith(QStringLiteral("...")) ? shown.chopped(3) : shown;
        // An empty text also passes, since every name starts with it; that leaves room for a cell
        // where nothing fits.
        QVERIFY2(name.startsWith(start), qPrintable(shown));
        QCOMPARE(shown == name, whole);
    }

    void thePromotionBadgeOpensThePromotions()
    {
        CatalogueFixture f;
        f.harness.standInFor({SceneNames::selection});
        f.state().settings.tipoCatalogo = 2;
        addArticle(f, QStringLiteral("A1"), QStringLiteral("Café"), 1);
        f.readArticles();
        f.data().articles[0].tienePromocion = 1;
        f.open();
        // The badge's id is the code of its article, not a common name as with the other buttons,
        // so it is looked up by "A1".
        ButtonObject *badge = buttons(f, QStringLiteral("A1")).value(0);
        QVERIFY(badge);
        f.harness.tap(badge->stageBounds().center());
        f.harness.settle();
        const PopupParams params = PopupParams::fromParams(f.harness.stub(SceneNames::selection)->openings.value(0));
        QCOMPARE(params.tipo, QStringLiteral("promos"));
        // The chooser opens limited to this article's promotions: the code is passed on as its
        // filter.
        QCOMPARE(params.filtro, QStringLiteral("A1"));
    }

    void pictures_data() { ScreenHarness::addWindowSizes(); }
    void pictures()
    {
        QFETCH(QSize, window);
        CatalogueFixture f(window);
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.ocultarDescuentos = false;
        f.state().settings.ventaSiConcertado = false;
        f.state().settings.tipoStock = QStringLiteral("NUMERICO");
        addArticle(f, QStringLiteral("A1"), QStringLiteral("Aceite de oliva virgen extra en garrafa de cinco litros"),
                   21.3);
        addArticle(f, QStringLiteral("A2"), QStringLiteral("Café molido natural"), 4.5);
        // A code with a slash, whose thumbnail is found only if the row builds the folder name as
        // placeThumbnail() does.
        addArticle(f, QStringLiteral("100/07"), QStringLiteral("Harina de trigo"), 1.2);
        QVERIFY(f.addArticles(12));
        f.readArticles();
        placeThumbnail(f, QStringLiteral("A1"));
        placeThumbnail(f, QStringLiteral("100/07"));
        f.data().articles[0].dto = 12.5;
        f.data().articles[0].CampoLibre10 = QStringLiteral("24.34");
        f.data().articles[1].tienePromocion = 1;
        f.data().articles[1].habitual = 3;
        // The code is read from the loaded article, so the line belongs to the second one whatever
        // order the articles came in.
        f.data().cartLines = {cartLine(f.data().articles[1].codic_article, 2)};
        f.open();
        QVERIFY(f.harness.saveScreen(SceneNames::catalogue + QStringLiteral("-list")));
        f.state().user.clear();
        // Clearing the user does not redraw anything by itself here, so the rows are refreshed
        // before the second picture is saved.
        f.catalogue()->refreshRows();
        QVERIFY(f.harness.saveScreen(SceneNames::catalogue + QStringLiteral("-list-signed-out")));
        f.state().user = QStringLiteral("C1");
        f.state().settings.tipoCatalogo = 2;
        // A change of view changes the layout, not just what a row shows, so the list is filled
        // again instead of having its rows refreshed.
        f.catalogue()->fillList();
        f.harness.advance(10);
        QVERIFY(f.harness.saveScreen(SceneNames::catalogue + QStringLiteral("-grid")));
    }

    // The discount-scale button over the picture, and whether a press on it opens the panel.
    void theDiscountScaleButton_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("ownDiscount");
        QTest::addColumn<bool>("hideDiscounts");
        QTest::addColumn<bool>("hideMarks");
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a scale of two steps opens its panel") << 2 << 0.0 << false << false << true << true;
        QTest::newRow("one step: the button opens nothing") << 1 << 0.0 << false << false << true << false;
        // With no scale, the article's own 5 % still brings the button, but it counts as a single
        // step and there is nothing more to open.
        QTest::newRow("its own discount alone is one step") << 0 << 5.0 << false << false << true << false;
        // Hiding discounts leaves the button in its place and takes away its effect, while hiding
        // the marks, in the next case, removes the button itself.
        QTest::newRow("discounts hidden: nothing opens") << 2 << 0.0 << true << false << true << false;
        QTest::newRow("marks hidden: no button") << 2 << 0.0 << false << true << false << false;
        QTest::newRow("no scale and no discount: no button") << 0 << 0.0 << false << false << false << false;
    }
    void theDiscountScaleButton()
    {
        QFETCH(int, steps);
        QFETCH(double, ownDiscount);
        QFETCH(bool, hideDiscounts);
        QFETCH(bool, hideMarks);
        QFETCH(bool, button);
        QFETCH(bool, opens);
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.ocultarDescuentos = hideDiscounts;
        f.state().settings.ocultarMarcaDescuento = hideMarks;
        addArticle(f, QStringLiteral("A1"), QStringLiteral("Café molido"), 4);
        f.readArticles();
        f.data().articles[0].dto = ownDiscount;
        // Step 0 gives 5 % from 0 units and step 1 gives 10 % from 6 units. With `steps` at 0 the
        // article has no scale.
        for (int step = 0; step < steps; ++step)
            f.data().quantityScaleDiscounts.append(scaleStep(QStringLiteral("A1"), 6 * step, 5 + 5 * step));
        f.open();
        const QList<ButtonObject *> scales = buttons(f, QStringLiteral("escalado"));
        QCOMPARE(scales.size(), qsizetype(button ? 1 : 0));
        if (!button)
            return;
        f.harness.tap(scales.first()->stageBounds().center());
        // Both directions are checked: a panel must exist when the case says so, and must be
        // absent when the press should do nothing.
        QCOMPARE(f.catalogue()->discountPanel() != nullptr, opens);
        if (opens) {
            const QStringList texts = f.harness.texts();
            QVERIFY(texts.contains(Lang::upper(Lang::text(QStringLiteral("document_detail_discounts")))));
            const QString discount = Lang::text(QStringLiteral("document_detail_discount"));
            // The first step starts at 0 units but is shown from 1, the least one can buy. The
            // second keeps its own minimum: "6u. - 10%".
            QVERIFY2(texts.contains(QStringLiteral("1u. - 5% ") + discount), qPrintable(texts.join(u'|')));
            QVERIFY(texts.contains(QStringLiteral("6u. - 10% ") + discount));
        }
    }

    // One panel at a time, above the rows; a second press on its button or a refresh closes it.
    void oneDiscountPanelAtATime_data() { ScreenHarness::addWindowSizes(); }
    void oneDiscountPanelAtATime()
    {
        QFETCH(QSize, window);
        CatalogueFixture f(window);
        f.state().settings.tipoCatalogo = 1;
        f.state().settings.ocultarDescuentos = false;
        f.state().settings.ocultarMarcaDescuento = false;
        addArticle(f, QStringLiteral("A1"), QStringLiteral("Café molido"), 4);
        addArticle(f, QStringLiteral("A2"), QStringLiteral("Té verde"), 3);
        addArticle(f, QStringLiteral("A3"), QStringLiteral("Azúcar"), 1);
        f.readArticles();
        // A1 and A2 get the same two steps and A3 gets none, so two buttons are expected for three
        // rows.
        for (const QString &code : {QStringLiteral("A1"), QStringLiteral("A2")}) {
            f.data().quantityScaleDiscounts.append(scaleStep(code, 0, 5));
            f.data().quantityScaleDiscounts.append(scaleStep(code, 12, 12.5));
        }
        f.open();
        const QList<ButtonObject *> scales = buttons(f, QStringLiteral("escalado"));
        QCOMPARE(scales.size(), qsizetype(2));
        f.harness.tap(scales.at(0)->stageBounds().center());
        // A guarded pointer, because the panel may be deleted when the next one opens; a plain
        // pointer would then be left dangling.
        QPointer<GroupObject> first = f.catalogue()->discountPanel();
        QVERIFY(first);
        QVERIFY(f.harness.saveScreen(QStringLiteral("catalogo-escalado")));
        f.harness.tap(scales.at(1)->stageBounds().center());
        // The old panel may have been deleted already or just marked as removed. Either way it is
        // no longer shown.
        QVERIFY(!first || first->isRemoved());
        QPointer<GroupObject> second = f.catalogue()->discountPanel();
        QVERIFY(second && second != first);
        const QList<DisplayObject *> content = f.catalogue()->table()->content().children();
        QCOMPARE(content.last(), second.data()); // drawn over every row
        // Both scales have this step, so a first panel left open would make the text appear twice.
        QCOMPARE(
            texts(f).count(QStringLiteral("12u. - 12.5% ") + Lang::text(QStringLiteral("document_detail_discount"))),
            qsizetype(1));
        f.harness.tap(scales.at(1)->stageBounds().center());
        QVERIFY(!f.catalogue()->discountPanel());
        f.harness.tap(scales.at(0)->stageBounds().center());
        QVERIFY(f.catalogue()->discountPanel());
        // The panel is opened again just before this, so that the refresh has something to close.
        f.catalogue()->refreshRows();
        QVERIFY(!f.catalogue()->discountPanel());
    }

    // A grid cell of an article sold by the box and priced by the kilo.
    void theGridShowsTheUnitEquivalence_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("separator");
        // The taller window puts the two parts on separate lines and the wider one joins them with
        // a comma; the text is otherwise the same.
        QTest::newRow("tall screen: on two lines") << QSize(375, 667) << "\n";
        QTest::newRow("wide screen: on one") << QSize(1024, 768) << ", ";
    }
    void theGridShowsTheUnitEquivalence()
    {
        QFETCH(QSize, window);
        QFETCH(QString, separator);
        CatalogueFixture f(window);
        f.state().settings.tipoCatalogo = 2;
        f.state().settings.ventaSiConcertado = false;
        QVERIFY(f.insert(QStringLiteral("articles"),
                         {{"codic_article", "Q1"},
                          {"desc_article", "Queso curado"},
                          {"preunet", 9},
                          {"unidadmedida", "KG"},
                          {"unidadmedidaventa", "CJ"},
                          {"existencias", 5}}));
        QVERIFY(f.insert(QStringLiteral("unidadmedida"), {{"codigo", "CJ"}, {"descripcion", "Caja"}}));
        // A box holds 6 units of the kilo, whose own content is 1 in the next row. This gives the
        // "6 Kilo" in front of the slash.
        QVERIFY(f.insert(QStringLiteral("unidadmedida_producto"),
                         {{"codic_article", "Q1"}, {"unidadmedida", "CJ"}, {"descripcion", "Caja"}, {"cantidad", 6}}));
        QVERIFY(f.insert(QStringLiteral("unidadmedida_producto"),
                         {{"codic_article", "Q1"}, {"unidadmedida", "KG"}, {"descripcion", "Kilo"}, {"cantidad", 1}}));
        // The price per kilo shown is this row's 1.50, not the article's net price of 9.
        QVERIFY(f.insert(QStringLiteral("tarixprodu"),
                         {{"codic_article", "Q1"}, {"codic_tarifa", "T1"}, {"unidadmedida", "KG"}, {"preu", 1.5}}));
        f.readArticles();
        f.open();
        // "Caja" is shown by its unit name in the user's language.
        const QString expected = QStringLiteral("6 Kilo/") + Lang::unitName(QStringLiteral("Caja")) + separator
            + QStringLiteral("Kilo a: 1.50€");
        QVERIFY2(f.harness.texts().contains(expected), qPrintable(f.harness.texts().join(u'|')));
        QVERIFY(f.harness.saveScreen(QStringLiteral("catalogo-equivalencia")));
    }

    // A resize draws the scene anew; each view keeps the pages it had loaded and the article on
    // top, even where the grid's columns change with the turn.
    void aResizeKeepsThePlaceAndThePages_data()
    {
        QTest::addColumn<int>("view");
        QTest::newRow("list") << 1;
        QTest::newRow("grid") << 2;
        QTest::newRow("replenishment") << 3;
    }
    void aResizeKeepsThePlaceAndThePages()
    {
        QFETCH(int, view);
        CatalogueFixture f;
        f.state().settings.tipoCatalogo = view;
        f.state().settings.ventaSiConcertado = false;
        // Enough articles for more than one page in each of the three views, so that loadMore()
        // below has a second page to add.
        f.holdArticles(330);
        CatalogueScene *scene = f.open();
        QVERIFY(scene);
        scene->loadMore();
        const int columns = scene->pages().layout().columns;
        // Counted in articles, not rows, since a turn may change the number of columns. It counts
        // the cells of full rows, so it may exceed the articles loaded when the last row is short.
        const int loadedBefore = f.rows().articles * columns;
        // The page size is in rows, hence the factor. More than one page must be loaded, or the
        // test could not tell a kept second page from a fresh start.
        QVERIFY(loadedBefore > scene->pages().layout().pageSize * columns);
        // Article 151 on top: in the second page, and on a row's start in 2 and 3 columns.
        scene->table()->scrollToIndex(150 / columns);
        f.harness.advance(10);
        // Row 150 / columns begins with the 151st article: row 150 in one column, 75 in two and 50
        // in three. This confirms the starting place before any turn.
        QCOMPARE(topArticle(f), QStringLiteral("P00151"));

        // Turned to landscape and back, so the place has to survive both changes of layout, not
        // just the first.
        for (const QSize window : {QSize(667, 375), QSize(375, 667)}) {
            f.harness.stage().resizeWindow(window);
            f.harness.settle();
            f.harness.advance(10);
            // Shows that the table was really laid out for the new window; without this, a resize
            // that did nothing would pass the checks on the place.
            QCOMPARE(f.catalogue()->table()->size().width(), f.harness.stage().safeArea().width());
            QCOMPARE(topArticle(f), QStringLiteral("P00151"));
            const int columnsNow = f.catalogue()->pages().layout().columns;
            // At least as many as before, not exactly as many: with another number of columns the
            // loaded articles fill whole rows differently and may round up.
            QVERIFY2(f.rows().articles * columnsNow >= loadedBefore,
                     qPrintable(QStringLiteral("%1 rows of %2").arg(f.rows().articles).arg(columnsNow)));
        }
    }
};

QTEST_MAIN(TestCatalogueRows)
#include "tst_catalogue_rows.moc"
