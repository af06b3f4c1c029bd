// ctest-label: screen
// What a cart line's row tells besides its quantity: the variant's own description, the price of
// the edition's tariff unit, and the badge of an article with quantity discounts.
#include "data/readers_articles.h"
#include "engine/core/stage.h"
#include "engine/display/image_object.h"
#include "engine/widgets/button.h"

#include "cart_fixture.h"
#include "cart_records.h"

using CartRecords::line;

namespace {

// Searches the whole tree under the group, depth first, and stops at the first match. Only the end
// of the path is compared, so the name may be given without the folder or prefix the images are
// loaded from.
bool showsImage(const GroupObject &group, const QString &name)
{
    for (DisplayObject *child : group.children()) {
        if (auto *image = qobject_cast<ImageObject *>(child); image && image->sourcePath().endsWith(name))
            return true;
        if (auto *inner = qobject_cast<GroupObject *>(child); inner && showsImage(*inner, name))
            return true;
    }
    return false;
}

} // namespace

// Checks what the first row of the cart shows for a given mix of settings, articles and discounts.
// Each test sets the edition's settings and fills the tables first, then adds the line and opens
// the cart, because the row is drawn from what is loaded by then. Texts are compared through
// rowTexts(), the badge by searching the row's display tree, and the menu button by counting
// pixels of the rendered stage.
class TestCartRows : public QObject
{
    Q_OBJECT

private slots:
    void aVariantLineShowsItsVariantsDescription_data()
    {
        QTest::addColumn<bool>("withVariants");
        QTest::addColumn<bool>("variantText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("variants on, description asked") << true << true << "Camiseta roja M";
        QTest::newRow("variants on, description not asked") << true << false << "Camiseta";
        QTest::newRow("variants off") << false << true << "Camiseta";
    }
    void aVariantLineShowsItsVariantsDescription()
    {
        QFETCH(bool, withVariants);
        QFETCH(bool, variantText);
        QFETCH(QString, shown);
        CartFixture cart;
        cart.state().settings.conVariantes = withVariants;
        cart.state().settings.mostrarDescVarianteCarrito = variantText;
        cart.run(QStringLiteral("INSERT INTO articles (codic_article, desc_article, tarifa1, existencias, variante1, "
                                "variante2) VALUES ('A1', 'Camiseta', 9, 100, 'COL', 'TAL')"));
        // The second variant differs from the first only in VARIANTE1 and has its own description,
        // so a lookup that ignored the line's first variant could show the wrong shirt.
        cart.run(QStringLiteral("INSERT INTO VARIANTES_PRODUCTO (CODIGO, Codigo_GrupoVariante1, Codigo_GrupoVariante2, "
                                "VARIANTE1, VARIANTE2, Descripcion2) VALUES ('A1', 'COL', 'TAL', 'R', 'M', ?), "
                                "('A1', 'COL', 'TAL', 'V', 'M', 'Camiseta verde M')"),
                 {QStringLiteral("Camiseta roja M")});
        // The rows above were written straight to the tables; the articles have to be read again
        // before addLine() can work with them.
        readArticles(cart.state(), cart.data());
        LineRequest red = line(QStringLiteral("A1"), 1);
        red.VARIANTE1 = QStringLiteral("R");
        red.VARIANTE2 = QStringLiteral("M");
        QVERIFY(cart.addLine(red));
        QVERIFY(cart.openCart());
        // The list is searched for a whole text, not a part of one: "Camiseta" isn't found in a
        // row that shows "Camiseta roja M", so the cases can't pass for each other.
        QVERIFY2(cart.rowTexts(0).contains(shown), qPrintable(cart.rowTexts(0).join(u'|')));
    }

    // With a tariff unit named by the edition, the row prices one such unit for the customer.
    void theTariffUnitPriceIsTheCustomers_data()
    {
        QTest::addColumn<int>("fixed");
        QTest::addColumn<QString>("price");
        // The tariff price is 8 and the customer's discount 10 %, so 8 - 0.80 = 7.20; with
        // preufixe at 1 the 8.00 stays whole. The line's quantity of 3 doesn't enter, as the price
        // is that of one unit.
        QTest::newRow("less the customer's discount") << 0 << "7.20 € / Kg";
        QTest::newRow("a fixed price takes no discount") << 1 << "8.00 € / Kg";
    }
    void theTariffUnitPriceIsTheCustomers()
    {
        QFETCH(int, fixed);
        QFETCH(QString, price);
        CartFixture cart;
        cart.state().settings.mostrarStrUMPrecioTarifa = QStringLiteral("Kg");
        cart.data().customer.codic_tarifa = QStringLiteral("T1");
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Queso"), 4.5);
        cart.run(QStringLiteral("INSERT INTO tarixprodu (codic_tarifa, codic_article, preu, preufixe, unidadmedida) "
                                "VALUES ('T1', 'A1', 8, ?, 'KG')"),
                 {fixed});
        // This discount is stored under '@' instead of an article's code, yet the first case
        // expects it to lower the price of A1.
        cart.run(QStringLiteral("INSERT INTO DescxClixPro (codic_client, codic_article, descuento, cant_minima) "
                                "VALUES ('C1', '@', 10, 0)"));
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 3)));
        QVERIFY(cart.openCart());
        QVERIFY2(cart.rowTexts(0).contains(price), qPrintable(cart.rowTexts(0).join(u'|')));
    }

    void theDiscountBadge_data()
    {
        QTest::addColumn<bool>("markHidden");
        QTest::addColumn<double>("ownDiscount");     // articles.dto
        QTest::addColumn<QString>("tableDiscounts"); // DescxClixPro rows of A1: "" none, else the discount
        QTest::addColumn<bool>("badge");
        // The article has a discount of 5 here, so only the setting can keep the badge away.
        QTest::newRow("the edition hides the mark") << true << 5.0 << "" << false;
        QTest::newRow("no discount anywhere") << false << 0.0 << "" << false;
        QTest::newRow("the article's own discount") << false << 5.0 << "" << true;
        QTest::newRow("a quantity discount of the article") << false << 0.0 << "10" << true;
        QTest::newRow("table rows that give nothing: the own discount does not count") << false << 5.0 << "0" << false;
    }
    void theDiscountBadge()
    {
        QFETCH(bool, markHidden);
        QFETCH(double, ownDiscount);
        QFETCH(QString, tableDiscounts);
        QFETCH(bool, badge);
        CartFixture cart;
        cart.state().settings.ocultarMarcaDescuento = markHidden;
        cart.run(QStringLiteral("INSERT INTO articles (codic_article, desc_article, tarifa1, existencias, dto) "
                                "VALUES ('A1', 'Aceite', 4.5, 100, ?), ('B1', 'Sal', 1, 100, 0)"),
                 {ownDiscount});
        // An empty text and "0" are different cases: the first inserts no row for A1, the second a
        // row whose discount is 0, and that row alone is enough to make the article's own 5 % lose
        // its badge.
        if (!tableDiscounts.isEmpty())
            cart.run(QStringLiteral("INSERT INTO DescxClixPro (codic_client, codic_article, descuento, cant_minima) "
                                    "VALUES ('C1', 'A1', ?, 6)"),
                     {tableDiscounts.toDouble()});
        // Another article's quantity discount keeps the list of them from being empty.
        cart.run(QStringLiteral("INSERT INTO DescxClixPro (codic_client, codic_article, descuento, cant_minima) "
                                "VALUES ('C1', 'B1', 3, 12)"));
        readArticles(cart.state(), cart.data());
        // Both lists are loaded before the cart opens, since the badge depends on the article's
        // own discount and on the quantity discounts together.
        readQuantityScaleDiscounts(cart.state(), cart.data());
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 1)));
        QVERIFY(cart.openCart());
        TableRow *row = cart.cart()->lineTable()->renderedRow(0);
        QVERIFY(row);
        QCOMPARE(showsImage(*row, QStringLiteral("images/Discount48_green.png")), badge);
    }

    // The line menu's icon is white: on an ordinary white row it must stand on something of
    // its own, so that remove, favourite and observation can be found at all.
    void theLineMenuStandsOutOfAWhiteRow()
    {
        CartFixture cart;
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 4.5);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 1)));
        QVERIFY(cart.openCart());
        ButtonObject *menu = cart.button(QStringLiteral("menu"), 0);
        QVERIFY(menu);
        const Stage &stage = cart.harness->stage();
        const QImage shown = stage.renderToImage();
        // Turns the button's stage rectangle into image pixels: with the screen's left edge at -10
        // and a scale of 2, a button at 110 begins at pixel 240. The result is rounded outwards to
        // whole pixels and cut to the image, so that pixel() is never asked for a point outside
        // it.
        const QRect square = QRectF((menu->stageBounds().topLeft() - stage.screen().topLeft()) * stage.scale(),
                                    menu->stageBounds().size() * stage.scale())
                                 .toAlignedRect()
                                 .intersected(shown.rect());
        QVERIFY(!square.isEmpty());
        int white = 0;
        int dark = 0;
        // The bottom() and right() of a QRect are its last pixels, not the ones after, hence <= in
        // both loops; they visit exactly width times height pixels.
        for (int y = square.top(); y <= square.bottom(); ++y) {
            for (int x = square.left(); x <= square.right(); ++x) {
                // Lightness runs from 0 to 255. Values from 160 to 240 count as neither dark nor
                // white, which keeps the blended edges of the strokes out of both sums.
                const int lightness = QColor(shown.pixel(x, y)).lightness();
                white += lightness > 240 ? 1 : 0;
                dark += lightness < 160 ? 1 : 0;
            }
        }
        // For a button of 40 by 40 pixels this is 1600, and more than 400 of them must be dark.
        const int all = square.width() * square.height();
        // The row around the button is white, and the icon's strokes are too; what lies
        // between them must not be.
        QVERIFY2(dark > all / 4, qPrintable(QStringLiteral("%1 dark of %2").arg(dark).arg(all)));
        // Dark pixels alone would also pass for a plain dark square; some white ones must be left
        // for the icon itself.
        QVERIFY2(white > 0, qPrintable(QStringLiteral("%1 white of %2").arg(white).arg(all)));
        cart.harness->saveScreen(QStringLiteral("cart-line-menu"));
    }
};

QTEST_MAIN(TestCartRows)
#include "tst_cart_rows.moc"
