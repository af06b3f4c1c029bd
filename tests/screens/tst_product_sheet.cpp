// ctest-label: screen
// The product sheet `fichaproducto`: its rows, prices and stock label, the favourite mark, the
// share by mail, the sale through the sale popup and the ways back to the catalogue.

#include "data/readers_articles.h"
#include "sales/line_insertion.h"
#include "screens/cart/sale_popup.h"
#include "ui/selection_overlay.h"

#include "product_sheet_fixture.h"
#include "text_problems.h"

// Each test builds its own ProductSheetFixture, so no article, setting or cart line passes from
// one to the next. Articles, tiers and settings go in before openSheet, since the checks rely on
// what the sheet shows once opened. After a tap that changes scene or overlay, the harness is
// settled before the result is read.
class TestProductSheet : public QObject
{
    Q_OBJECT

private slots:
    void rows_data()
    {
        // The ids are the table's rows from top to bottom, with `blanc` as the spacer. Features
        // add a row and its own spacer, so the list grows from five to seven; the recommended
        // price adds only its row and is followed directly by `recursos`, which makes six.
        QTest::addColumn<QString>("features");
        QTest::addColumn<double>("recommended");
        QTest::addColumn<QStringList>("ids");
        const QString b = QStringLiteral("blanc");
        QTest::newRow("plain article") << QString() << 0.0 << QStringList{"imatge", "codigo", b, "recursos", b};
        QTest::newRow("with features") << "Cold pressed" << 0.0
                                       << QStringList{"imatge", "codigo", b, "descripcio", b, "recursos", b};
        QTest::newRow("with a recommended price")
            << QString() << 15.9 << QStringList{"imatge", "codigo", b, "precioRecomendado", "recursos", b};
    }
    void rows()
    {
        QFETCH(QString, features);
        QFETCH(double, recommended);
        QFETCH(QStringList, ids);
        ProductSheetFixture fixture;
        // The column has to be added before addArticle names it, or the insert would fail.
        QVERIFY(fixture.run(QStringLiteral("ALTER TABLE articles ADD COLUMN PrecioRecomendado float")));
        QVERIFY(fixture.addArticle(QStringLiteral("A1"),
                                   {{"desc_ampliada", features}, {"PrecioRecomendado", recommended}}));
        QVERIFY(fixture.openSheet(QStringLiteral("A1")));
        QCOMPARE(fixture.rowIds(), ids);
        // This price is written without padding, 15.9, while the sheet's main price has two
        // decimals.
        if (recommended > 0)
            QVERIFY(fixture.harness.texts().contains(QStringLiteral("Recommended retail price: 15.9 €")));
    }

    // The view of a sheet records itself in the usage statistics.
    void openingRecordsAView()
    {
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        QVERIFY(fixture.openSheet(QStringLiteral("A1")));
        // IFNULL lets a view match whether its TIPO was left null or written empty. The whole list
        // is compared, so a view recorded twice would fail too.
        QCOMPARE(BoundQuery::texts(fixture.data().dbConn,
                                   QStringLiteral("SELECT ARTICULO FROM USER_STATS WHERE IFNULL(TIPO, '') = ''"), {},
                                   QStringLiteral("test")),
                 QStringList{QStringLiteral("A1")});
    }

    void priceTexts_data()
    {
        // The net price comes first and the tariff's is used when the net one is 0. With neither,
        // the sheet still shows 0.00 rather than nothing. Without a unit row the text ends at the
        // euro sign, with no blank after it.
        QTest::addColumn<double>("netPrice");
        QTest::addColumn<double>("tariffPrice");
        QTest::addColumn<QString>("unitRow");
        QTest::addColumn<QString>("price");
        QTest::newRow("net price in a named unit") << 12.5 << 0.0 << "Box"
                                                   << "12.50 € Box";
        QTest::newRow("no net price: the tariff's") << 0.0 << 3.5 << "Bottle"
                                                    << "3.50 € Bottle";
        QTest::newRow("no unit row: no unit name") << 12.5 << 0.0 << QString() << "12.50 €";
        QTest::newRow("no price at all") << 0.0 << 0.0 << "Box"
                                         << "0.00 € Box";
    }
    void priceTexts()
    {
        QFETCH(double, netPrice);
        QFETCH(double, tariffPrice);
        QFETCH(QString, unitRow);
        QFETCH(QString, price);
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(QStringLiteral("A1"), {{"preunet", netPrice}}));
        // The row gives the unit code UD a name; the sheet is expected to show that name, Box, and
        // not the code.
        if (!unitRow.isEmpty())
            QVERIFY(fixture.addUnitRow(QStringLiteral("A1"), QStringLiteral("UD"), unitRow));
        // A tier is added only for the row that has a tariff price, so the 0.00 of the last row
        // comes from having no tier, not from a tier of 0.
        if (tariffPrice > 0)
            QVERIFY(fixture.addTier(QStringLiteral("A1"), tariffPrice, 0));
        QVERIFY(fixture.openSheet(QStringLiteral("A1")));
        QCOMPARE(fixture.textOf(QStringLiteral("precio")), price);
    }

    void discountLine_data()
    {
        // A whole percentage is written without decimals, 5%, and a fractional one with two,
        // 7.25%. The discount is a QVariant so that a row can hold an integer or a double, as the
        // database value may be.
        QTest::addColumn<QVariant>("discount");
        QTest::addColumn<bool>("pricesShown");
        QTest::addColumn<QString>("percent");
        QTest::newRow("no discount, prices hidden for it") << QVariant(0) << false << QString();
        QTest::newRow("5 %") << QVariant(5) << true << "(Disc. 5%)";
        QTest::newRow("7.25 % with two decimals") << QVariant(7.25) << true << "(Disc. 7.25%)";
    }
    void discountLine()
    {
        QFETCH(QVariant, discount);
        QFETCH(bool, pricesShown);
        QFETCH(QString, percent);
        ProductSheetFixture fixture;
        // With this setting on, an article whose discount is 0 loses its price altogether, which
        // is why the first row expects no `precio`. Discounts themselves must not be hidden, or
        // the percentage could not be checked in the other rows.
        fixture.state().settings.ocultarPrecioSiArticleSinDto = true;
        fixture.state().settings.ocultarDescuentos = false;
        QVERIFY(fixture.addArticle(QStringLiteral("A1"), {{"dto", discount}, {"CampoLibre10", 11.875}}));
        QVERIFY(fixture.openSheet(QStringLiteral("A1")));
        QCOMPARE(fixture.shows(QStringLiteral("precio")), pricesShown);
        QCOMPARE(fixture.textOf(QStringLiteral("descuento")), percent);
        // The figure from CampoLibre10 keeps its three decimals, 11.875, and is not rounded to the
        // two that `precio` uses.
        if (pricesShown)
            QVERIFY(fixture.harness.texts().contains(QStringLiteral("11.875 €")));
    }

    void pricesNeedASignedInCustomer()
    {
        ProductSheetFixture fixture;
        // The user is cleared before the sheet opens. The sheet must still open for a visitor;
        // only its price and stock are left out, and its add button stays.
        fixture.state().user.clear();
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        QVERIFY(fixture.openSheet(QStringLiteral("A1")));
        QVERIFY(!fixture.shows(QStringLiteral("precio")));
        QVERIFY(!fixture.shows(QStringLiteral("stock")));
        // The add button asks for a sign-in first.
        QVERIFY(fixture.tapNamed(QStringLiteral("mostraadd")));
        fixture.harness.settle();
        QCOMPARE(fixture.harness.scenes().overlayName(), SceneNames::signIn);
    }

    void kiloArticleShowsItsUnitPrice()
    {
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(QStringLiteral("A1"), {{"unidadmedida", QStringLiteral("K")}}));
        QVERIFY(fixture.addUnitRow(QStringLiteral("A1"), QStringLiteral("K"), QStringLiteral("Kilo")));
        // The fourth argument puts the tier under the unit U, not under K, the article's own. The
        // text checked below, 3.20 € unit, comes from that tier, so a kilo article shows a price
        // per unit as well.
        QVERIFY(fixture.addTier(QStringLiteral("A1"), 3.2, 0, QStringLiteral("U")));
        QVERIFY(fixture.openSheet(QStringLiteral("A1")));
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("3.20 € unit")));
    }

    void priceTiers_data()
    {
        // The button appears from two tiers on. A single tier is still held in the sheet's state,
        // as the size check shows, but it leaves nothing to list. The row with 30 gives the
        // overlay a long list to open with.
        QTest::addColumn<int>("tiers");
        QTest::addColumn<bool>("button");
        QTest::newRow("no tiers") << 0 << false;
        QTest::newRow("one tier") << 1 << false;
        QTest::newRow("two tiers") << 2 << true;
        QTest::newRow("30 tiers") << 30 << true;
    }
    void priceTiers()
    {
        QFETCH(int, tiers);
        QFETCH(bool, button);
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        // Each tier costs 0.5 less and starts 10 higher than the one before: the first is 20 from
        // 0 and the thirtieth 20 - 29 * 0.5 = 5.5 from 290, so no price falls to 0.
        for (int tier = 0; tier < tiers; ++tier)
            QVERIFY(fixture.addTier(QStringLiteral("A1"), 20 - tier * 0.5, tier * 10));
        ProductSheetScene *sheet = fixture.openSheet(QStringLiteral("A1"));
        QVERIFY(sheet);
        // The state must hold the tiers even when there are too few for a button.
        QCOMPARE(sheet->state().tiers.size(), tiers);
        QCOMPARE(fixture.shows(QStringLiteral("preus")), button);
        if (!button)
            return;
        QVERIFY(fixture.tapNamed(QStringLiteral("preus")));
        fixture.harness.settle();
        QCOMPARE(fixture.harness.scenes().overlayName(), SceneNames::selection);
        // The sheet keeps its own mark of an open overlay beside what the scene manager knows. The
        // two are checked together here and after the closing touch, because a mark left behind
        // would make the sheet believe that an overlay is still open.
        QVERIFY(sheet->isOverlayOpen());
        // A touch beside the overlay closes it and clears the sheet's mark of it.
        fixture.harness.tap(fixture.harness.stage().safeArea().bottomLeft() + QPointF(5, -5));
        fixture.harness.settle();
        QVERIFY(!fixture.harness.scenes().isOverlayShowing());
        QVERIFY(!sheet->isOverlayOpen());
    }

    // A features text of 5,000 characters makes its row tall enough to be read to its end.
    void longFeaturesTextFitsItsRow()
    {
        ProductSheetFixture fixture;
        QString text;
        // The sentence has 53 characters, so 95 copies make 5,035, and the cut below brings the
        // text to exactly 5,000.
        while (text.size() < 5000)
            text += QStringLiteral("Extra virgin olive oil from the first cold pressing. ");
        text.truncate(5000);
        QVERIFY(fixture.addArticle(QStringLiteral("A1"), {{"desc_ampliada", text}}));
        ProductSheetScene *sheet = fixture.openSheet(QStringLiteral("A1"));
        QVERIFY(sheet);
        const int row = int(fixture.rowIds().indexOf(QStringLiteral("descripcio")));
        // The features row lies below the picture and code rows, so it is scrolled to the top and
        // settled before its text object is looked up on the stage.
        sheet->table()->scrollToIndex(row, 0);
        fixture.harness.settle();
        auto *features = qobject_cast<TextObject *>(findNamed(fixture.harness.stage().root(), "caracteristicas"));
        QVERIFY(features);
        QCOMPARE(features->text(), text);
        // This guards the next check: a text that collapsed to a line or two would fit its row as
        // well and prove nothing.
        QVERIFY(features->height() > 300);
        // The text starts some way down its row, so the offset counts too: a text 900 high placed
        // at 40 needs a row of at least 940.
        QVERIFY(sheet->rows().at(row).height >= features->height() + features->pos().y());
    }

    void stockLabel_data()
    {
        // The mode decides the form: PALABRAS gives words, NUMERICO the figure and NOMOSTRAR
        // nothing. The on-demand flag is tried with a stock of 0, where it changes OUT OF STOCK to
        // ON DEMAND.
        QTest::addColumn<double>("stock");
        QTest::addColumn<QVariant>("onDemand");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("label");
        QTest::newRow("in stock") << 8.0 << QVariant(0) << "PALABRAS"
                                  << "AVAILABLE";
        QTest::newRow("in stock, as a figure") << 8.0 << QVariant(0) << "NUMERICO"
                                               << "Stock: 8";
        QTest::newRow("none, on demand") << 0.0 << QVariant(1) << "PALABRAS"
                                         << "ON DEMAND";
        QTest::newRow("none") << 0.0 << QVariant(0) << "PALABRAS"
                              << "OUT OF STOCK";
        QTest::newRow("stock not shown") << 8.0 << QVariant(0) << "NOMOSTRAR" << QString();
    }
    void stockLabel()
    {
        QFETCH(double, stock);
        QFETCH(QVariant, onDemand);
        QFETCH(QString, mode);
        QFETCH(QString, label);
        ProductSheetFixture fixture;
        fixture.state().settings.tipoStock = mode;
        QVERIFY(fixture.addArticle(QStringLiteral("A1"), {{"existencias", stock}, {"BajoPedido", onDemand}}));
        QVERIFY(fixture.openSheet(QStringLiteral("A1")));
        // A missing button is read as an empty label, which is what the NOMOSTRAR row expects. In
        // the other rows a missing button fails the comparison instead of crashing on a null
        // pointer.
        auto *button = qobject_cast<FlatButton *>(findNamed(fixture.harness.stage().root(), "stock"));
        QCOMPARE(button ? button->label() : QString(), label);
    }

    // A favourite is the signed-in user's: another user's mark of the same article neither
    // shows nor goes when this user unmarks it.
    void favouriteMarkIsTheUsersOwn()
    {
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        // The other user's mark is written straight to the table before the sheet opens. Its
        // description, x, tells it apart from the row the sheet writes, which carries the
        // article's own description.
        QVERIFY(fixture.insert(QStringLiteral("FAVORITOS"),
                               {{"CODIC_ARTICLE", QStringLiteral("A1")},
                                {"DESC_ARTICLE", QStringLiteral("x")},
                                {"codi", QString()},
                                {"usuario", QStringLiteral("C2")}}));
        ProductSheetScene *sheet = fixture.openSheet(QStringLiteral("A1"));
        QVERIFY(sheet && !sheet->isFavourite());

        QVERIFY(fixture.tapNamed(QStringLiteral("favorito")));
        QVERIFY(sheet->isFavourite());
        // value(0) gives an empty string when no alert came, so the comparison fails cleanly
        // instead of reading past the end of the list.
        QCOMPARE(fixture.alertMessages().value(0), QStringLiteral("The product has been added to your favorites."));
        // Owner and description are joined into one text, such as C1:Olive oil A1, and sorted by
        // user, so the result does not depend on the order in which the rows were written.
        const QString owners = QStringLiteral("SELECT usuario || ':' || DESC_ARTICLE FROM FAVORITOS ORDER BY usuario");
        QCOMPARE(BoundQuery::texts(fixture.data().dbConn, owners, {}, QStringLiteral("test")),
                 (QStringList{QStringLiteral("C1:Olive oil A1"), QStringLiteral("C2:x")}));
        // The codes held in memory must follow the table, since both record the same mark.
        QVERIFY(fixture.data().favouriteArticleCodes.contains(QStringLiteral("A1")));

        // The same button takes the mark away. Removal has to be limited to the user: deleting by
        // article alone would take C2's row too, and the list below would be empty.
        QVERIFY(fixture.tapNamed(QStringLiteral("favorito")));
        QVERIFY(!sheet->isFavourite());
        QCOMPARE(BoundQuery::texts(fixture.data().dbConn, owners, {}, QStringLiteral("test")),
                 QStringList{QStringLiteral("C2:x")});
        // Still the one alert from adding; taking the mark away gives no message.
        QCOMPARE(fixture.alertMessages().size(), 1);
    }

    void share_data()
    {
        // The features are escaped, so `<pressed>` arrives as text and not as a tag. When they
        // only repeat the description, both they and their heading are left out, and the body ends
        // after the name.
        QTest::addColumn<QString>("features");
        QTest::addColumn<QString>("body");
        QTest::newRow("features that say more")
            << "Cold <pressed>"
            << "<html><body><p><b>Olive oil A1</b></p><p></p><p></p><p>Características</p>"
               "<p>Cold &lt;pressed&gt;</p></body></html>";
        QTest::newRow("features equal to the description") << "Olive oil A1"
                                                           << "<html><body><p><b>Olive oil A1</b></p></body></html>";
    }
    void share()
    {
        QFETCH(QString, features);
        QFETCH(QString, body);
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(QStringLiteral("A1"), {{"desc_ampliada", features}}));
        // Of the five files only two may be attached: the two thumbnails and the text file are
        // left out. b.jpg is added before a.png so that the order expected below, a then b, cannot
        // come from the order of creation.
        for (const char *name : {"b.jpg", "a.png", "thumb.jpg", "thumb_temp.jpg", "notes.txt"})
            fixture.addMediaFile(QStringLiteral("A1"), QString::fromLatin1(name));
        ProductSheetScene *sheet = fixture.openSheet(QStringLiteral("A1"));
        QVERIFY(fixture.tapNamed(QStringLiteral("tipo")));
        fixture.harness.settle();
        QCOMPARE(fixture.harness.scenes().overlayName(), SceneNames::selection);
        QVERIFY(sheet->isOverlayOpen());
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("Share")));
        auto *overlay = dynamic_cast<SelectionOverlay *>(fixture.harness.scenes().overlay());
        // The list and its first row must exist before the tap, which takes its position from that
        // row.
        QVERIFY(overlay && overlay->list() && overlay->list()->renderedRow(0));
        // The point is 20 across and 10 down inside the row, mapped to the scene because the
        // harness taps in scene coordinates.
        fixture.harness.tap(overlay->list()->renderedRow(0)->mapToScene(QPointF(20, 10)));
        fixture.harness.settle();

        QCOMPARE(fixture.mail().composed.size(), 1);
        const MailMessage &mail = fixture.mail().composed.first();
        // The list holds one empty address; it is not an empty list. The address is left for the
        // user to fill in.
        QCOMPARE(mail.recipients, QStringList{QString()});
        QCOMPARE(mail.subject, QStringLiteral("Comparto un producto de ") + fixture.state().settings.nomEmpresa);
        QCOMPARE(mail.htmlBody, body);
        QCOMPARE(mail.attachments.size(), 2);
        QVERIFY(mail.attachments[0].filePath.endsWith(QLatin1String("/Images/A1/a.png")));
        QVERIFY(mail.attachments[1].filePath.endsWith(QLatin1String("/Images/A1/b.jpg")));
        QCOMPARE(mail.attachments[1].mimeType, QStringLiteral("image/png"));
        // Composing a mail gives no message; an alert is expected only when it fails, as in the
        // next test.
        QVERIFY(fixture.alertMessages().isEmpty());
    }

    void shareWithoutAMailProgram()
    {
        ProductSheetFixture fixture;
        fixture.mail().outcome = MailOutcome::NoMailProgram;
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        ProductSheetScene *sheet = fixture.openSheet(QStringLiteral("A1"));
        // The menu's answer is handed to the sheet directly, without opening the menu; the test
        // above covers the way through the menu itself.
        sheet->popupSelect(PopupResult{QStringLiteral("optionsficha"), 1, QString()});
        fixture.harness.advance(1);
        QCOMPARE(fixture.alertMessages(),
                 QStringList{QStringLiteral("There is no mail program on this device to share the product.")});
    }

    void addOpensTheSalePopup()
    {
        ProductSheetFixture fixture;
        // The unit of sale, CJ, is set so that it can be recognised in the popup, which must start
        // with that unit.
        QVERIFY(fixture.addArticle(QStringLiteral("A1"), {{"unidadmedidaventa", QStringLiteral("CJ")}}));
        QVERIFY(fixture.openSheet(QStringLiteral("A1"), 2));
        QVERIFY(fixture.tapNamed(QStringLiteral("mostraadd")));
        fixture.harness.settle();
        auto *popup = dynamic_cast<SalePopup *>(fixture.harness.scenes().overlay());
        QVERIFY(popup && popup->state());
        // The popup counts as an overlay of the sheet, so its mark must be set as it is for the
        // menus.
        QVERIFY(fixture.sheet()->isOverlayOpen());
        QCOMPARE(popup->state()->params.codi, QStringLiteral("A1"));
        QCOMPARE(popup->state()->params.unidadmedida, QStringLiteral("CJ"));
        // 12.5 is not set in this test; it is the net price the fixture gives an article by
        // default.
        QCOMPARE(popup->state()->params.preu, 12.5);
        QCOMPARE(popup->state()->params.rowid, 2);

        // The popup's add hands its result to the sheet, which writes the line and leaves.
        QVERIFY(popup->quantityPad());
        // The plus is touched before the add so that there is a quantity to sell. Both positions
        // come from the pad itself, so the test holds if its layout changes.
        fixture.harness.tap(popup->quantityPad()->plusRect().center());
        fixture.harness.tap(popup->quantityPad()->addRect().center());
        fixture.harness.settle();
        QCOMPARE(fixture.data().cartLines.size(), 1);
        QCOMPARE(fixture.data().cartLines.first().num_producto, QStringLiteral("A1"));
        QCOMPARE(fixture.harness.scenes().currentSceneName(), SceneNames::catalogue);
        // The sheet must be gone, not just covered; a sheet left alive would keep the state of a
        // finished sale.
        QVERIFY(!fixture.harness.scenes().scene(SceneNames::productSheet));
    }

    void addRefusedForBlockedVariants()
    {
        ProductSheetFixture fixture;
        // Three things come together here: variants are in use, ordering them is blocked, and the
        // article has a variant row, inserted below.
        fixture.state().settings.conVariantes = true;
        fixture.state().settings.bloquearListVariants = true;
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        QVERIFY(fixture.insert(QStringLiteral("VARIANTES_PRODUCTO"),
                               {{"CODIGO", QStringLiteral("A1")}, {"VARIANTE1", QStringLiteral("S")}}));
        QVERIFY(fixture.openSheet(QStringLiteral("A1")));
        QVERIFY(fixture.tapNamed(QStringLiteral("mostraadd")));
        fixture.harness.settle();
        // The refusal comes before the popup is opened, so there is no overlay to close
        // afterwards. The message is recorded as an alert, which does not count as an overlay.
        QVERIFY(!fixture.harness.scenes().isOverlayShowing());
        QCOMPARE(fixture.alertMessages(),
                 QStringList{QStringLiteral("This product cannot be ordered from the app. Please contact us.")});
    }

    void viewOnlyFromASelector()
    {
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        // The -1 stands for no cart line. Opened with these parameters the sheet forbids adding
        // and hides its badge, but the favourite button stays, as marking an article does not
        // touch the cart.
        ProductSheetScene *sheet =
            fixture.openSheet(ProductSheetParams{QStringLiteral("A1"), QStringLiteral("Olive oil"), -1, "0", 1});
        QVERIFY(sheet);
        QVERIFY(!sheet->state().addAllowed);
        QVERIFY(sheet->state().hideBadge);
        QVERIFY(!fixture.shows(QStringLiteral("mostraadd")));
        QVERIFY(fixture.shows(QStringLiteral("favorito")));
    }

    // A sale from a sheet opened for a cart line updates that line and keeps its observation;
    // opened without one, it adds a line. Either way the sheet goes back with the article.
    void saleFromThePopup_data()
    {
        // Cart lines are numbered from 1 when a sheet is opened but held from 0 in the list, so a
        // sheet opened for 1 changes the entry at 0. In the second row the cart grows from one
        // line to two, the sale lands at 1, and the first line's observation is not copied to it.
        QTest::addColumn<int>("openedFor"); // the cart line, from 1; -1 for none
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("changed"); // the line that holds the sale, from 0
        QTest::addColumn<QString>("observation");
        QTest::newRow("for its cart line: updated") << 1 << 1 << 0 << "Leave at the back door";
        QTest::newRow("without a line: one more") << -1 << 2 << 1 << "";
    }
    void saleFromThePopup()
    {
        QFETCH(int, openedFor);
        QFETCH(int, lines);
        QFETCH(int, changed);
        QFETCH(QString, observation);
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        // The line below is inserted before any sheet is open, so the article just added is read
        // in first.
        fixture.readArticles();
        LineRequest request;
        request.num_producto = QStringLiteral("A1");
        // The line starts at 2 and the sale is for 5. The updated line must hold 5, not 7: the new
        // quantity replaces the old one.
        request.Cantidad = 2;
        request.observacions = QStringLiteral("Leave at the back door");
        QVERIFY(insertLine(fixture.harness.app().app().sales(), request));
        ProductSheetScene *sheet = fixture.openSheet(QStringLiteral("A1"), openedFor);
        SaleResult result;
        result.quantity = 5;
        result.unit = QStringLiteral("UD");
        result.article = QStringLiteral("A1");
        // The result is handed over as the popup would do it, so the test can choose quantity and
        // unit without working the pad.
        sheet->takeSaleResult(result);
        fixture.harness.settle();

        QCOMPARE(fixture.data().cartLines.size(), lines);
        QCOMPARE(fixture.data().cartLines.at(changed).Cantidad, 5.0);
        QCOMPARE(fixture.data().cartLines.at(changed).observacions, observation);
        QCOMPARE(fixture.harness.scenes().currentSceneName(), SceneNames::catalogue);
        // The catalogue is reopened with a true flag and the article's code. Both are compared in
        // one step, so an additional or missing parameter fails as well.
        QCOMPARE(fixture.catalogueStub()->openings.last(), (ProductSheetReturn{true, QStringLiteral("A1")}.toParams()));
        QVERIFY(!fixture.harness.scenes().scene(SceneNames::productSheet));
    }

    // Each cell of the grid with a quantity writes its variant's line; a cell left at 0 or
    // empty changes nothing, not even the line it has.
    void gridSaleWritesEachVariant()
    {
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        fixture.readArticles();
        LineRequest existing;
        existing.num_producto = QStringLiteral("A1");
        // The cart starts with 4 of size M. The grid then brings 0 for M, and the line must keep
        // its 4: a 0 neither removes nor resets it.
        existing.Cantidad = 4;
        existing.VARIANTE1 = QStringLiteral("M");
        QVERIFY(insertLine(fixture.harness.app().app().sales(), existing));
        ProductSheetScene *sheet = fixture.openSheet(QStringLiteral("A1"));
        // Builds one cell for a size. The quantity is optional, so a cell that was left empty
        // differs from one that holds 0; the test passes both, to show that they are treated
        // alike.
        const auto cell = [](const QString &size, std::optional<double> quantity) {
            VariantCell made;
            made.v1 = {{QStringLiteral("CODIGO"), size},
                       {QStringLiteral("DESCRIPCION2"), QStringLiteral("Size ") + size}};
            made.cantidad = quantity;
            return made;
        };
        SaleResult result;
        result.article = QStringLiteral("A1");
        // This flag makes the sheet read the variants; the single quantity, used by a plain sale,
        // is not filled in.
        result.hasVariantGrid = true;
        // One grid row with three cells: S with 3, M with 0 and L empty. Only S may write, so the
        // cart goes from one line to two.
        result.variants = {{cell(QStringLiteral("S"), 3), cell(QStringLiteral("M"), 0), cell(QStringLiteral("L"), {})}};
        sheet->takeSaleResult(result);
        fixture.harness.settle();

        QCOMPARE(fixture.data().cartLines.size(), 2);
        QCOMPARE(fixture.data().cartLines[0].VARIANTE1, QStringLiteral("M"));
        QCOMPARE(fixture.data().cartLines[0].Cantidad, 4.0);
        QCOMPARE(fixture.data().cartLines[1].VARIANTE1, QStringLiteral("S"));
        // The line takes the variant's description from the cell's DESCRIPCION2 as well as its
        // code.
        QCOMPARE(fixture.data().cartLines[1].dVARIANTE1, QStringLiteral("Size S"));
        QCOMPARE(fixture.data().cartLines[1].Cantidad, 3.0);
    }

    void closedPopupChangesNothing()
    {
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        ProductSheetScene *sheet = fixture.openSheet(QStringLiteral("A1"));
        // An empty optional means that the popup was closed without a sale. The sheet must stay
        // open, unlike after a result, which sends it back to the catalogue.
        sheet->takeSaleResult(std::nullopt);
        fixture.harness.settle();
        QVERIFY(fixture.data().cartLines.isEmpty());
        QCOMPARE(fixture.harness.scenes().currentSceneName(), SceneNames::productSheet);
    }

    void backReturnsWithNothing()
    {
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        QVERIFY(fixture.openSheet(QStringLiteral("A1")));
        // The catalogue may have been opened already on the way to the sheet, so openings are
        // counted against this number and not against 0.
        const int before = int(fixture.catalogueStub()->openings.size());
        QVERIFY(fixture.tapNamed(QStringLiteral("back")));
        fixture.harness.settle();
        QCOMPARE(fixture.harness.scenes().currentSceneName(), SceneNames::catalogue);
        QCOMPARE(fixture.catalogueStub()->openings.size(), before + 1);
        // Empty parameters tell the catalogue that nothing was sold; after a sale they carry the
        // flag and the article.
        QVERIFY(fixture.catalogueStub()->openings.last().isEmpty());
        QVERIFY(!fixture.harness.scenes().scene(SceneNames::productSheet));
    }

    // A touch on the picture opens the image viewer, but only when there is a picture.
    void pictureTouch_data()
    {
        QTest::addColumn<bool>("withPicture");
        QTest::newRow("the placeholder: nothing opens") << false;
        QTest::newRow("a picture: the viewer") << true;
    }
    void pictureTouch()
    {
        QFETCH(bool, withPicture);
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        // The viewer is replaced by a stub that records how it was opened. This has to be in place
        // before the touch that would open it.
        fixture.harness.standInFor({SceneNames::imageViewer});
        // The thumbnail is added beside the picture to show that the sheet picks the full image,
        // A1.png.
        if (withPicture) {
            fixture.addMediaFile(QStringLiteral("A1"), QStringLiteral("A1.png"));
            fixture.addMediaFile(QStringLiteral("A1"), QStringLiteral("thumb.jpg"));
        }
        ProductSheetScene *sheet = fixture.openSheet(QStringLiteral("A1"));
        if (withPicture)
            QVERIFY(sheet->picturePath().endsWith(QLatin1String("/Images/A1/A1.png")));
        else
            QCOMPARE(sheet->picturePath(), QStringLiteral("images/no_image.jpg"));
        // The picture is the table's first row, so a point 40 in from the table's top left corner
        // falls on it.
        fixture.harness.tap(sheet->table()->stageBounds().topLeft() + QPointF(40, 40));
        fixture.harness.settle();
        QCOMPARE(fixture.harness.scenes().isOverlayShowing(), withPicture);
        // The app's shared state has its own overlay flag, which must agree with the scene manager
        // in both cases.
        QCOMPARE(fixture.state().overlayShown, withPicture);
        if (!withPicture)
            return;
        QCOMPARE(fixture.harness.scenes().overlayName(), SceneNames::imageViewer);
        // value() gives an empty map and then an empty variant when nothing was recorded, so a
        // missing opening shows as a failed comparison.
        QCOMPARE(fixture.harness.stub(SceneNames::imageViewer)->openings.value(0).value(QStringLiteral("codi")),
                 QVariant(QStringLiteral("A1")));
    }

    // A turn of the device rebuilds the sheet with the same rows and closes an open overlay.
    void resizeRebuilds()
    {
        ProductSheetFixture fixture;
        QVERIFY(fixture.addArticle(QStringLiteral("A1")));
        // Two tiers are needed, as with fewer there is no price button to open the overlay with.
        QVERIFY(fixture.addTier(QStringLiteral("A1"), 10, 1));
        QVERIFY(fixture.addTier(QStringLiteral("A1"), 9, 10));
        ProductSheetScene *sheet = fixture.openSheet(QStringLiteral("A1"));
        QVERIFY(fixture.tapNamed(QStringLiteral("preus")));
        fixture.harness.settle();
        QVERIFY(fixture.harness.scenes().isOverlayShowing());
        // The new window is wider than it is high, which changes the height that the rows are
        // measured from.
        fixture.harness.stage().resizeWindow(QSize(667, 375));
        fixture.harness.settle();
        QVERIFY(!fixture.harness.scenes().isOverlayShowing());
        // The rebuild has to clear the sheet's own mark too, not just remove the overlay from the
        // screen.
        QVERIFY(!sheet->isOverlayOpen());
        const double content = fixture.harness.stage().contentSize().height();
        // The picture row takes 70% of the content height, so a height of 375 would give 262.5.
        // Reading the height after the turn shows that the row was measured again and did not keep
        // its former size.
        QCOMPARE(sheet->rows().first().height, 0.7 * content);
        // The button must come back after the rebuild, which shows that the tiers were not lost.
        QVERIFY(fixture.shows(QStringLiteral("preus")));
    }

    // The longest name the data allow wraps beside the largest price, never into it.
    void aLongNameKeepsClearOfALargePrice_data() { ScreenHarness::addWindowSizes(); }
    void aLongNameKeepsClearOfALargePrice()
    {
        QFETCH(QSize, window);
        ProductSheetFixture fixture(window);
        const QString name = QStringLiteral("Aceite de oliva virgen extra Campo Real garrafa 5l");
        // Fixes the length at 50, so that a later change to the name cannot quietly make the test
        // easier. The cast gives both sides the same type, as QCOMPARE requires.
        QCOMPARE(name.size(), qsizetype(50));
        QVERIFY(fixture.addArticle(QStringLiteral("A1"), {{"preunet", 9999999.99}}));
        QVERIFY(fixture.addUnitRow(QStringLiteral("A1"), QStringLiteral("UD"), QStringLiteral("Caja de 12")));
        // The name goes in through the parameters and not through the article's row, and the -1
        // means that no cart line is involved.
        QVERIFY(fixture.openSheet(ProductSheetParams{QStringLiteral("A1"), name, -1, {}, 0}));
        // Confirms that the wide price really is on screen; if it were cut or missing, the search
        // for overlaps would have nothing to find.
        QCOMPARE(fixture.textOf(QStringLiteral("precio")), QStringLiteral("9999999.99 € Caja de 12"));
        // Both searches go into one list, so a failure prints everything that was found for that
        // window size.
        const QStringList problems =
            TextProblems::overlapping(fixture.harness.stage()) + TextProblems::find(fixture.harness.stage());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QVERIFY(fixture.harness.saveScreen(SceneNames::productSheet + QStringLiteral("-long-name")));
    }

    // The rows are window sizes, so the whole tour below runs, and saves its screens, once for
    // each of them.
    void pictures_data() { ScreenHarness::addWindowSizes(); }
    void pictures()
    {
        QFETCH(QSize, window);
        ProductSheetFixture fixture(window);
        // These settings and the article's fields are chosen to bring as many parts of the sheet
        // as possible onto one screen: the stock figure, the discount and its mark, the features
        // and the recommended price.
        fixture.state().settings.tipoStock = QStringLiteral("NUMERICO");
        fixture.state().settings.ocultarDescuentos = false;
        fixture.state().settings.ocultarMarcaDescuento = false;
        QVERIFY(fixture.run(QStringLiteral("ALTER TABLE articles ADD COLUMN PrecioRecomendado float")));
        QVERIFY(
            fixture.addArticle(QStringLiteral("A1"),
                               {{"desc_article", QStringLiteral("Extra virgin olive oil, 5 l tin")},
                                {"desc_ampliada", QStringLiteral("Cold pressed Arbequina olives.<br>Harvest 2026.")},
                                {"dto", 5},
                                {"CampoLibre10", 11.88},
                                {"PrecioRecomendado", 15.9}}));
        QVERIFY(fixture.addUnitRow(QStringLiteral("A1"), QStringLiteral("UD"), QStringLiteral("Box")));
        QVERIFY(fixture.addTier(QStringLiteral("A1"), 12.5, 1));
        QVERIFY(fixture.addTier(QStringLiteral("A1"), 11.9, 12));
        // Two discounts by quantity, 5% from 6 and 8% from 24; the second appears in the panel as
        // 24u. - 8% Discounts.
        QVERIFY(fixture.insert(QStringLiteral("DescxClixPro"),
                               {{"codic_article", QStringLiteral("A1")}, {"descuento", 5}, {"CANT_MINIMA", 6}}));
        QVERIFY(fixture.insert(QStringLiteral("DescxClixPro"),
                               {{"codic_article", QStringLiteral("A1")}, {"descuento", 8}, {"CANT_MINIMA", 24}}));
        fixture.readArticles();
        LineRequest request;
        request.num_producto = QStringLiteral("A1");
        QVERIFY(insertLine(fixture.harness.app().app().sales(), request));
        ProductSheetScene *sheet = fixture.openSheet(QStringLiteral("A1"), 1);
        QVERIFY(sheet);
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("IN CART")));
        QVERIFY(fixture.harness.saveScreen(SceneNames::productSheet));
        // The panel is part of the sheet and not an overlay, so it is looked for by name straight
        // after the tap.
        QVERIFY(fixture.tapNamed(QStringLiteral("discountButton")));
        QVERIFY(fixture.shows(QStringLiteral("discountPanel")));
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("24u. - 8% Discounts")));
        QVERIFY(fixture.harness.saveScreen(SceneNames::productSheet + QStringLiteral("-discounts")));
        // The rows below the picture, scrolled into sight.
        sheet->table()->scrollToIndex(int(fixture.rowIds().indexOf(QStringLiteral("codigo"))), 0);
        fixture.harness.settle();
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("Features")));
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("Recommended retail price: 15.9 €")));
        QVERIFY(fixture.harness.saveScreen(SceneNames::productSheet + QStringLiteral("-rows")));
        // The overlays the sheet opens: its share menu and its price tiers.
        QVERIFY(fixture.tapNamed(QStringLiteral("tipo")));
        fixture.harness.settle();
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("Share")));
        QVERIFY(fixture.harness.saveScreen(SceneNames::productSheet + QStringLiteral("-share")));
        // The share menu has to be closed and settled first; while it is open, a tap meant for the
        // price button would meet the overlay.
        fixture.harness.scenes().hideOverlay();
        fixture.harness.settle();
        QVERIFY(fixture.tapNamed(QStringLiteral("preus")));
        fixture.harness.settle();
        QCOMPARE(fixture.harness.scenes().overlayName(), SceneNames::selection);
        QVERIFY(fixture.harness.saveScreen(SceneNames::productSheet + QStringLiteral("-tiers")));
    }

private:
    // Takes the name as plain characters and passes the search to the catalogue fixture. Callers
    // cast the result to the type they need and test it for null, which covers both a missing
    // object and one of another type.
    static DisplayObject *findNamed(const GroupObject &root, const char *name)
    {
        return CatalogueFixture::findNamed(root, QString::fromLatin1(name));
    }
};

// Unlike the gateway's tests, these draw scenes and take touches, so they need an application with
// a window system behind it.
QTEST_MAIN(TestProductSheet)
#include "tst_product_sheet.moc"
