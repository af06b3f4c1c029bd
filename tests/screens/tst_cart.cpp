// ctest-label: screen
// The cart scene: its rows and headers, the totals, the +/− buttons, the coupon field, the
// toolbar's back and trash, and the read-only document view that leaves the cart alone.
#include "data/readers_documents.h"
#include "sales/cart_line_store.h"
#include "sales/order_totals.h"
#include "sales/promotion_removal.h"
#include "screens/cart/cart_display_rules.h"

#include <QSqlField>
#include <QSqlRecord>

#include "cart_fixture.h"
#include "cart_records.h"

using CartRecords::line;

// The tests share one order: articles first, then the cart's lines and the state that the scene
// reads, then openCart(), and only then taps and checks. Many check a change twice, in the lines
// held in memory and in the temporary tables, because the cart keeps both and they have to agree.
class TestCart : public QObject
{
    Q_OBJECT

private slots:
    void emptyCartShowsNoRowsAndZeroTotals()
    {
        CartFixture cart;
        QVERIFY(cart.openCart());
        QCOMPARE(cart.cart()->lineTable()->rowCount(), 0);
        QCOMPARE(cart.cart()->outOfStockCount(), 0);
        QVERIFY(cart.harness->texts().contains(QStringLiteral("0.00 €")));
        // The trash button is there on an empty cart too. Tapping it must do no harm and leave the
        // user on the cart.
        QVERIFY(cart.tapButton(QStringLiteral("trash")));
        cart.harness->settle();
        QCOMPARE(cart.harness->scenes().currentSceneName(), SceneNames::cart);
    }

    void rowsFollowTheLines_data()
    {
        QTest::addColumn<bool>("stockChecked");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("outOfStock");
        // Four lines go in and three rows come out, as the line without an article code gets none.
        // Until the stock check has run no row counts as short, however little stock there is.
        QTest::newRow("before the stock check") << false << 3 << 0;
        QTest::newRow("after the stock check, short lines go red") << true << 3 << 1;
    }
    void rowsFollowTheLines()
    {
        QFETCH(bool, stockChecked);
        QFETCH(int, rows);
        QFETCH(int, outOfStock);
        CartFixture cart;
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite de oliva"), 4.5, 100);
        cart.addArticle(QStringLiteral("A2"), QStringLiteral("Harina"), 1.2, 2);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 2)));
        QVERIFY(cart.addLine(line(QStringLiteral("A2"), 5)));
        // A line without an article code in the middle is left out; the next still shows.
        CartLine orphan = cart.data().cartLines.first();
        // The copy keeps everything of the first line but its article code and its id; 99 sets it
        // apart from the line that it was copied from.
        orphan.num_producto.clear();
        orphan.idlinea = 99;
        cart.data().cartLines.insert(1, orphan);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 1)));
        // Set before opening, since the rows take their colour and their `disponible` value from
        // it.
        cart.state().stockChecked = stockChecked;
        QVERIFY(cart.openCart());
        QCOMPARE(cart.cart()->lineTable()->rowCount(), rows);
        QCOMPARE(cart.cart()->outOfStockCount(), outOfStock);
        // Row 1 is the flour: five ordered with a stock of two. In the list of lines it stands at
        // index 2, behind the line without a code, so row and line indexes differ from there on.
        const bool red = cart.cart()->lineTable()->rowOptions(1).color == CartDisplayRules::outOfStockTint();
        QCOMPARE(red, stockChecked);
        // The same condition reaches the row's parameters: the short line is available before the
        // check and not after it.
        QCOMPARE(cart.cart()->lineTable()->rowParams(1).value(QStringLiteral("disponible")).toBool(), !stockChecked);
        QVERIFY(cart.rowTexts(0).contains(QStringLiteral("Aceite de oliva")));
        QVERIFY(cart.rowTexts(1).contains(QStringLiteral("Harina")));
        cart.harness->saveScreen(stockChecked ? QStringLiteral("finpedido-red") : SceneNames::cart);
    }

    void promotionLinesGetOneHeaderEach()
    {
        CartFixture cart;
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 4.5);
        cart.addArticle(QStringLiteral("A2"), QStringLiteral("Vinagre"), 2);
        // The dates have to cover the day that the cart is opened on: a promotion that has ended
        // is taken out on opening, as the test with PR9 shows.
        cart.run(QStringLiteral("INSERT INTO CAPPROMOCIONES (CODIGO, DESCRIPCION, FECHA_INICIO, FECHA_FINAL) "
                                "VALUES ('PR1', 'Promo', '20260101', '20261231')"));
        cart.run(QStringLiteral("INSERT INTO LINPROMOCIONES (CODIGO, CODIGO_LINEA, desc_ampliada) "
                                "VALUES ('PR1', 1, 'Two oils, one vinegar free')"));
        // The bought line carries "O" and the gift "R". Both name the same promotion and the same
        // line of it, which is what puts them under one header.
        LineRequest bought = line(QStringLiteral("A1"), 2);
        bought.tipoLineaPromo = QStringLiteral("O");
        bought.codPromo = QStringLiteral("PR1");
        bought.codLinPromo = 1;
        LineRequest gift = line(QStringLiteral("A2"), 1);
        gift.tipoLineaPromo = QStringLiteral("R");
        gift.codPromo = QStringLiteral("PR1");
        gift.codLinPromo = 1;
        QVERIFY(cart.addLine(bought));
        QVERIFY(cart.addLine(gift));
        QVERIFY(cart.openCart());
        const CartLineList::Plan &plan = cart.cart()->rowPlan();
        // One header and two lines make three rows. A header for each line would make four.
        QCOMPARE(plan.rows.size(), 3);
        QCOMPARE(plan.rows.at(0).kind, CartLineList::RowKind::PromotionHeader);
        QCOMPARE(plan.rows.at(2).height, CartLineList::giftHeight);
        QCOMPARE(plan.rows.at(2).tint, CartDisplayRules::giftTint());
        QVERIFY(cart.rowTexts(0).contains(QStringLiteral("Two oils, one vinegar free")));
        // A line of a promotion has no plus button: its quantity cannot be changed apart from the
        // rest of the promotion.
        QVERIFY(!cart.button(QStringLiteral("plus"), 1));
        // Its delete button takes both lines and their rows.
        QVERIFY(cart.tapButton(QStringLiteral("delete"), 0));
        QCOMPARE(cart.data().cartLines.size(), 0);
        // The lines have to leave the temporary table as well as the memory.
        QCOMPARE(cart.tempRows(QStringLiteral("LINVENTATEMP")), 0);
        QCOMPARE(cart.cart()->lineTable()->rowCount(), 0);
    }

    void expiredPromotionGoesAsTheCartShows()
    {
        CartFixture cart;
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 4.5);
        // A promotion whose last day is past. The article itself is still sold, so only the
        // promotion can be the reason for the line to go.
        cart.run(QStringLiteral("INSERT INTO CAPPROMOCIONES (CODIGO, FECHA_INICIO, FECHA_FINAL) "
                                "VALUES ('PR9', '20250101', '20251231')"));
        cart.run(QStringLiteral("INSERT INTO LINPROMOCIONES (CODIGO, CODIGO_LINEA) VALUES ('PR9', 1)"));
        LineRequest bought = line(QStringLiteral("A1"), 2);
        bought.tipoLineaPromo = QStringLiteral("O");
        bought.codPromo = QStringLiteral("PR9");
        bought.codLinPromo = 1;
        QVERIFY(cart.addLine(bought));
        // The same article without a promotion: it has to stay, which shows that lines go by their
        // promotion and not by their article.
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 1)));
        QVERIFY(cart.openCart());
        // Two lines were added and opening alone brought them down to one; nothing was tapped.
        QCOMPARE(cart.data().cartLines.size(), 1);
        QCOMPARE(cart.tempRows(QStringLiteral("LINVENTATEMP")), 1);
        // Opening the cart has already done the removal, so a second run finds nothing left to
        // take out.
        QCOMPARE(PromotionRemoval::removeInvalidPromotions(cart.sales()), 0);
    }

    void plusAndMinusChangeTheQuantity()
    {
        CartFixture cart;
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 4.5);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 6)));
        // The default quantity is also the step of the buttons: from 6, plus gives 12, and two
        // taps on minus give 6 and then 0.
        cart.data().cartLines.first().cant_defecto = 6;
        QVERIFY(cart.openCart());
        QVERIFY(cart.tapButton(QStringLiteral("plus"), 0));
        QCOMPARE(cart.data().cartLines.first().Cantidad, 12.0);
        QVERIFY(cart.rowTexts(0).contains(QStringLiteral("12")));
        QVERIFY(cart.tapButton(QStringLiteral("minus"), 0));
        // What follows a tap on minus comes after a delay. The clock goes 10 ms past it, so that a
        // question wrongly asked at 6 would show up in the next check.
        cart.harness->advance(CartScene::followUpDelayMs + 10);
        QCOMPARE(cart.data().cartLines.first().Cantidad, 6.0);
        // Joined into one string, so that a failure prints the messages and not only their number.
        QCOMPARE(cart.alertMessages().join(QLatin1Char('|')), QString());
        QVERIFY(cart.tapButton(QStringLiteral("minus"), 0));
        cart.harness->advance(CartScene::followUpDelayMs + 10);
        // The quantity is already 0 while the question waits; the line itself goes only with the
        // answer.
        QCOMPARE(cart.data().cartLines.first().Cantidad, 0.0);
        // The question, then yes: the line and its row go.
        QCOMPARE(cart.harness->alerts().pendingCount(), 1);
        QCOMPARE(cart.alertMessages().last(), text("request_confirmation_delete_document_line"));
        // Until then the row is still drawn, with its amount at zero.
        QVERIFY(cart.rowTexts(0).contains(QStringLiteral("0.00 € / ") + Lang::unitName(QStringLiteral("Ud"))));
        cart.harness->alerts().answer(0);
        QCOMPARE(cart.data().cartLines.size(), 0);
        QCOMPARE(cart.tempRows(QStringLiteral("LINVENTATEMP")), 0);
        QCOMPARE(cart.cart()->lineTable()->rowCount(), 0);
    }

    void plusRefusesAnArticleThatLeftTheCatalogue()
    {
        CartFixture cart;
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 4.5);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 2)));
        // The article goes from the database and the catalogue is read again, so the line in the
        // cart is left pointing at an article that no longer exists.
        cart.run(QStringLiteral("DELETE FROM articles"));
        readArticles(cart.state(), cart.data());
        // Kept for the end of the test: with the article gone, the line's own price is the only
        // one left to compare with.
        const double price = cart.data().cartLines.first().Precio_unitario;
        QVERIFY(cart.openCart());
        QVERIFY(cart.tapButton(QStringLiteral("plus"), 0));
        QCOMPARE(cart.alertMessages().last(), text("error_product_not_available_description"));
        // The refusal leaves the quantity as it was: 2, not 3.
        QCOMPARE(cart.data().cartLines.first().Cantidad, 2.0);
        // Taking away is still allowed for such an article. The quantity drops from 2 to 1 and the
        // unit price must not change on the way.
        QVERIFY(cart.tapButton(QStringLiteral("minus"), 0));
        cart.harness->advance(CartScene::followUpDelayMs + 10);
        QCOMPARE(cart.data().cartLines.first().Cantidad, 1.0);
        QCOMPARE(cart.data().cartLines.first().Precio_unitario, price);
    }

    void trashEmptiesEveryTable()
    {
        CartFixture cart;
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 4.5);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 2)));
        // Put straight into the temporary tables, so that each of the three has a row to lose. An
        // empty table would pass the check below without proving anything.
        cart.run(QStringLiteral("INSERT INTO LINPROMOCIONESTEMP (codigo_promocion) VALUES ('PR1')"));
        cart.run(QStringLiteral("INSERT INTO LINCUPONESTEMP (codigo_cupon) VALUES ('C1')"));
        QVERIFY(cart.openCart());
        QVERIFY(cart.tapButton(QStringLiteral("trash")));
        cart.harness->settle();
        for (const char *table : {"LINVENTATEMP", "LINPROMOCIONESTEMP", "LINCUPONESTEMP"})
            QCOMPARE(cart.tempRows(QString::fromLatin1(table)), 0);
        QVERIFY(cart.data().cartLines.isEmpty());
        QCOMPARE(cart.cart()->lineTable()->rowCount(), 0);
        // The total in the cart's header is a value of its own, so it has to be reset along with
        // the lines.
        QCOMPARE(cart.data().cartHeader.total, 0.0);
    }

    // The product sheet, the payment page and the coupon selector are not returned to: back from
    // the cart goes home instead. The catalogue and the document history are returned to.
    void backFollowsTheHistory_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("product sheet leads home") << SceneNames::productSheet << SceneNames::home;
        QTest::newRow("payment page leads home") << SceneNames::paymentPage << SceneNames::home;
        QTest::newRow("coupon selector leads home") << SceneNames::couponSelector << SceneNames::home;
        QTest::newRow("catalogue goes back there") << SceneNames::catalogue << SceneNames::catalogue;
        QTest::newRow("history returns on its kind") << SceneNames::documentHistory << SceneNames::documentHistory;
        // An empty name stands for no entry at all: the test then pushes nothing to the history.
        QTest::newRow("empty history leads home") << QString() << SceneNames::home;
    }
    void backFollowsTheHistory()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        CartFixture cart;
        cart.harness->standInFor({SceneNames::documentHistory}); // to read the kind it was opened with
        if (!from.isEmpty())
            cart.application().shell().history().pushScene(from);
        // The fourth value is the document type. It plays no part in the cart itself, but has to
        // be handed back to the document history as `tipo`.
        QVERIFY(cart.openCart(CartParams{CartMode::Cart, 0, {}, QStringLiteral("F"), false, std::nullopt}.toParams()));
        QVERIFY(cart.tapButton(QStringLiteral("back")));
        cart.harness->settle();
        QCOMPARE(cart.harness->scenes().currentSceneName(), to);
        if (to == SceneNames::documentHistory)
            QCOMPARE(cart.harness->stub(to)->openings.last().value(QStringLiteral("tipo")).toString(),
                     QStringLiteral("F"));
        // Also holds for the row that comes from the payment page: going home must not build that
        // scene on the way.
        QVERIFY(!cart.harness->scenes().scene(SceneNames::paymentPage));
    }

    void badCouponCodesGiveTheAlertAndKeepTheText_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("unknown") << QStringLiteral("NOPE");
        // Both kinds of quote, which also delimit strings and names in SQL: the code has to be
        // looked up as plain text and give the same alert as an unknown one.
        QTest::newRow("quotes") << QStringLiteral("O'Brien\"");
        QTest::newRow("a thousand characters") << QString(1000, QLatin1Char('x'));
    }
    void badCouponCodesGiveTheAlertAndKeepTheText()
    {
        QFETCH(QString, code);
        EditionSettings edition;
        CartFixture cart(QSize(375, 667), edition);
        // A configuration of a single column, made in memory in place of one read from the
        // database. It is set before the cart opens, and the coupon field is looked for after
        // that.
        QSqlRecord configuration;
        QSqlField mode(QStringLiteral("VisualizacionCupon"), QMetaType(QMetaType::QString));
        mode.setValue(QStringLiteral("list_and_cart"));
        // The record takes a copy of the field, so the value has to be set before this line; a
        // later change to `mode` would not reach it.
        configuration.append(mode);
        cart.data().configuration = RowRecord(configuration);
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 4.5);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 2)));
        QVERIFY(cart.openCart());
        ScriptedTextField *field = cart.couponField();
        QVERIFY(field);
        field->type(code);
        field->submit();
        // The return key and the focus release that follows it give one alert.
        QCOMPARE(cart.alertMessages(), QStringList{text("error_invalid_promotional_code")});
        // A refused code stays in the field as typed, even at a thousand characters, while the
        // focus is given up.
        QCOMPARE(field->text(), code);
        QVERIFY(!field->hasFocus());
        cart.harness->saveScreen(QStringLiteral("finpedido-coupon"));
    }

    void documentViewShowsItsLinesAndLeavesTheCart_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("title");
        QTest::newRow("series A") << QStringLiteral("A") << qint64(812) << QStringLiteral("A-812");
        // Without a series the title is the bare number, with no dash in front.
        QTest::newRow("no series") << QString() << qint64(812) << QStringLiteral("812");
        // 20260316101500 is far above 2147483647, the largest 32-bit integer, so the number has to
        // stay 64 bits wide all the way from the parameters to the title.
        QTest::newRow("a 14-digit order number")
            << QString() << qint64(20260316101500) << QStringLiteral("20260316101500");
    }
    void documentViewShowsItsLinesAndLeavesTheCart()
    {
        QFETCH(QString, serie);
        QFETCH(qint64, number);
        QFETCH(QString, title);
        CartFixture cart;
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 4.5);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 2)));
        // An address that only the cart's header holds. If the view of a document wrote over that
        // header, the comparison at the end would show it.
        cart.data().cartHeader.domicili = QStringLiteral("Calle Mayor 1");
        // A copy, not a reference: it has to keep the values from before the document is opened.
        const CartHeader header = cart.data().cartHeader;
        // Two documents share the number: only the one of this series and type shows.
        cart.run(QStringLiteral("INSERT INTO capdocs (num_pedido, serie, tipo, total, total_iva, Importe_total) "
                                "VALUES (?, ?, 'F', 10, 2.1, 12.1)"),
                 {number, serie});
        cart.run(QStringLiteral("INSERT INTO lindocs (num_pedido, serie_pedido, tipo, Lin_pedido, num_producto, "
                                "Descripcion, Cantidad, Precio_unitario, Importe) VALUES (?, ?, 'F', 1, 'A1', "
                                "'Aceite del documento', 2, 5, 10)"),
                 {number, serie});
        // The same number and type under series Z. A search by number alone would find two lines,
        // and the row count below would be 2.
        cart.run(QStringLiteral("INSERT INTO lindocs (num_pedido, serie_pedido, tipo, Lin_pedido, num_producto, "
                                "Descripcion, Cantidad, Precio_unitario, Importe) VALUES (?, 'Z', 'F', 1, 'A1', "
                                "'Otra serie', 1, 5, 5)"),
                 {number});
        const CartParams params{CartMode::Document, number, serie, QStringLiteral("F"), false, 0.0};
        QVERIFY(cart.openCart(params.toParams()));
        // One row, from the document. The cart has one line as well, so the next check on the
        // description tells which of the two is shown.
        QCOMPARE(cart.cart()->lineTable()->rowCount(), 1);
        QVERIFY(cart.rowTexts(0).contains(QStringLiteral("Aceite del documento")));
        const QStringList shown = cart.harness->texts();
        QVERIFY(shown.contains(text("common_document") + QLatin1Char(' ') + title));
        // The document's own total, 10 plus 2.1 of tax as stored in its header, and not the total
        // of the cart.
        QVERIFY(shown.contains(QStringLiteral("12.10 €")));
        QVERIFY(shown.contains(text("document_detail_shipping_costs") + QStringLiteral(" impuestos incl.")));
        // Nothing that changes the lines is offered in this mode: neither the trash nor a plus
        // button.
        QVERIFY(!cart.button(QStringLiteral("trash")));
        QVERIFY(!cart.button(QStringLiteral("plus"), 0));
        // The line added at the start is still the only one, both in memory and in the temporary
        // table, so the document's line was not mixed into the cart.
        QCOMPARE(cart.data().cartLines.size(), 1);
        QCOMPARE(cart.tempRows(QStringLiteral("LINVENTATEMP")), 1);
        QCOMPARE(cart.data().cartHeader.domicili, header.domicili);
        QCOMPARE(cart.data().cartHeader.importe_portes, header.importe_portes);
        cart.harness->saveScreen(QStringLiteral("finpedido-document"));
    }

    void picturesAtEverySize_data() { ScreenHarness::addWindowSizes(); }
    void picturesAtEverySize()
    {
        QFETCH(QSize, window);
        CartFixture cart(window);
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite de oliva virgen extra"), 4.5, 100,
                        QStringLiteral(";0002-201;"));
        // A stock of 1 against the three ordered below: with the stock check done, the picture
        // also shows a short row.
        cart.addArticle(QStringLiteral("A2"), QStringLiteral("Harina de trigo"), 1.2, 1);
        LineRequest observed = line(QStringLiteral("A1"), 2);
        observed.observacions = QStringLiteral("Cut in slices, please");
        QVERIFY(cart.addLine(observed));
        QVERIFY(cart.addLine(line(QStringLiteral("A2"), 3)));
        cart.state().stockChecked = true;
        QVERIFY(cart.openCart());
        // A line with an observation gets a row height of its own, so the saved picture covers
        // that layout too.
        QCOMPARE(cart.cart()->rowPlan().rows.first().height, CartLineList::observationHeight);
        QVERIFY(cart.harness->saveScreen(SceneNames::cart));
    }

    // The two overlays the cart opens over itself: the voucher code entry and a line's menu.
    void overlayPicturesAtEverySize_data() { ScreenHarness::addWindowSizes(); }
    void overlayPicturesAtEverySize()
    {
        QFETCH(QSize, window);
        CartFixture cart(window);
        cart.addArticle(QStringLiteral("A1"), QStringLiteral("Aceite de oliva virgen extra"), 4.5);
        QVERIFY(cart.addLine(line(QStringLiteral("A1"), 2)));
        // Set before opening, so that the `vales` button tapped below is there.
        cart.data().hasVouchers = true;
        QVERIFY(cart.openCart());

        QVERIFY(cart.tapButton(QStringLiteral("vales")));
        cart.harness->advance(300);
        QCOMPARE(cart.harness->scenes().overlayName(), SceneNames::textEntry);
        QVERIFY(cart.harness->texts().contains(text("request_coupon_discount_code")));
        QVERIFY(cart.harness->saveScreen(QStringLiteral("finpedido-popupText")));
        cart.harness->scenes().hideOverlay();
        cart.harness->settle();
        // The overlay was hidden from outside, not by its own buttons, so the cart is given the
        // empty answer by hand before the second overlay is opened.
        cart.cart()->popupTextSelect(std::nullopt);

        QVERIFY(cart.tapButton(QStringLiteral("menu"), 0));
        cart.harness->advance(300);
        // Checked before the picture is taken, so that a menu that failed to open is not saved as
        // a picture of the bare cart.
        QCOMPARE(cart.harness->scenes().overlayName(), SceneNames::selection);
        QVERIFY(cart.harness->saveScreen(QStringLiteral("finpedido-opcionslinia")));
    }
};

// As in the other screen tests, the .moc included below belongs to the class above, which is
// defined in this source.
QTEST_MAIN(TestCart)
#include "tst_cart.moc"
