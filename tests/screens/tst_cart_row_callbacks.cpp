// ctest-label: screen
// The cart after its rows are drawn: a tap on a line's picture opens its product sheet, and the
// line menu removes the line, toggles the favourite mark or edits the line's observation.
#include "screens/cart/line_observation_panel.h"

#include "cart_fixture.h"
#include "cart_records.h"

using CartRecords::line;

// Drives an open cart through taps and line menu answers, then checks what became of its lines,
// favourites and observations. init() builds the same cart before each test: A1 in row 0 with
// quantity 2, A2 in row 1 with quantity 5. The menu tests go through chooseInLineMenu() and so act
// on A1, while the picture test taps A2. Results are read from the lines in memory, from the
// database tables and from the alerts, since a change has to reach them together.
class TestCartRowCallbacks : public QObject
{
    Q_OBJECT

private:
    // Qt Test runs the test functions on one object of this class, so the fixture is optional:
    // init() builds a new one and cleanup() destroys it, and no line, favourite or alert passes
    // from one test to the next.
    std::optional<CartFixture> cart;

    // The line menu of row 0, answered with `choice` as the menu overlay would.
    void chooseInLineMenu(int choice) const
    {
        // The tap only proves that the button brings up the selection overlay. The answer then
        // goes straight to the scene through popupSelect(), with 1 to remove, 2 for the favourite
        // and 3 for the observation, and the clock is moved past the follow-up delay before the
        // caller looks at the result.
        QVERIFY(cart->tapButton(QStringLiteral("menu"), 0));
        cart->harness->settle();
        QCOMPARE(cart->harness->scenes().overlayName(), SceneNames::selection);
        cart->harness->scenes().hideOverlay();
        cart->cart()->popupSelect(PopupResult{QStringLiteral("opcionslinia"), choice, QString()});
        cart->harness->advance(CartScene::followUpDelayMs + 10);
    }

    // Counts the rows of all customers, as the query has no filter on usuario; a test that mixes
    // customers has to list the owners instead.
    int favouriteRows() const
    {
        checkDbConn(cart->state(), cart->data(), QStringLiteral("test"));
        return BoundQuery::lastValue(cart->data().dbConn, QStringLiteral("SELECT COUNT(*) FROM FAVORITOS"), {},
                                     QStringLiteral("test"))
            .toInt();
    }

private Q_SLOTS:
    void init()
    {
        cart.emplace(QSize(375, 667));
        cart->state().settings.observLinCategoria.clear();
        cart->harness->standInFor({SceneNames::productSheet});
        cart->addArticle(QStringLiteral("A1"), QStringLiteral("Aceite de oliva"), 4.5, 100);
        cart->addArticle(QStringLiteral("A2"), QStringLiteral("Harina"), 1.2, 100);
        // The order of these two calls fixes the rows the tests rely on: A1 becomes row 0 and A2
        // row 1.
        QVERIFY(cart->addLine(line(QStringLiteral("A1"), 2)));
        QVERIFY(cart->addLine(line(QStringLiteral("A2"), 5)));
        QVERIFY(cart->openCart());
    }
    void cleanup() { cart.reset(); }

    void aTapOnTheLinePictureOpensItsProductSheet_data()
    {
        // A share keeps the tap independent of the table's width: on a table 300 wide, 0.05 falls
        // 15 from its left edge and 0.8 falls 240 from it.
        QTest::addColumn<double>("across"); // where in the row, as a share of its width
        QTest::addColumn<bool>("opens");
        QTest::newRow("the picture") << 0.05 << true;
        QTest::newRow("the quantity buttons' area") << 0.8 << false;
    }
    void aTapOnTheLinePictureOpensItsProductSheet()
    {
        QFETCH(double, across);
        QFETCH(bool, opens);
        TableRow *row = cart->cart()->lineTable()->renderedRow(1);
        QVERIFY(row);
        const QRectF table = cart->cart()->lineTable()->stageBounds();
        // The horizontal place comes from the table and the vertical one from row 1, 20 below its
        // top edge, so the tap lands in A2's row wherever the table begins.
        cart->harness->tap(QPointF(table.left() + table.width() * across, row->stageBounds().top() + 20));
        cart->harness->settle();
        if (!opens) {
            QCOMPARE(cart->harness->scenes().currentSceneName(), SceneNames::cart);
            return;
        }
        QCOMPARE(cart->harness->scenes().currentSceneName(), SceneNames::productSheet);
        // The stub standing in for the product sheet records the parameters of each opening; the
        // last one belongs to this tap.
        const QVariantMap params = cart->harness->stub(SceneNames::productSheet)->openings.last();
        QCOMPARE(params.value(QStringLiteral("codi")).toString(), QStringLiteral("A2"));
        QCOMPARE(params.value(QStringLiteral("desc")).toString(), QStringLiteral("Harina"));
        QCOMPARE(params.value(QStringLiteral("id")).toInt(), 2); // the second line, counted from 1
    }

    // Removal from the menu asks nothing: the line is gone from memory, from LINVENTATEMP and from
    // the drawn table with no alert shown.
    void theMenuRemovesTheLineAtOnce()
    {
        chooseInLineMenu(1);
        QCOMPARE(cart->data().cartLines.size(), qsizetype(1));
        QCOMPARE(cart->data().cartLines.first().num_producto, QStringLiteral("A2"));
        QCOMPARE(cart->tempRows(QStringLiteral("LINVENTATEMP")), 1);
        QCOMPARE(cart->cart()->lineTable()->rowCount(), 1);
        QVERIFY(cart->harness->alerts().shown().isEmpty());
    }

    void theFavouriteToggleTellsOnlyWhenItAdds()
    {
        chooseInLineMenu(2);
        QCOMPARE(favouriteRows(), 1);
        QCOMPARE(cart->harness->alerts().shown().size(), 1);
        QCOMPARE(cart->harness->alerts().shown().last().message, text("product_added_on_favorites"));
        QVERIFY(cart->data().favouriteArticleCodes.contains(QStringLiteral("A1")));
        // The message is answered before the menu is used again. The count of shown alerts must
        // then still be 1 after the second toggle, because unmarking adds no message of its own.
        cart->harness->alerts().answer(0);
        chooseInLineMenu(2);
        QCOMPARE(favouriteRows(), 0);
        QCOMPARE(cart->harness->alerts().shown().size(), 1);
    }

    // A favourite is the signed-in customer's: another customer's mark of the same article
    // neither shows in the menu's label nor goes when this customer unmarks it.
    void theFavouriteToggleActsOnTheCustomersOwnRow()
    {
        QVERIFY(cart->run(QStringLiteral("INSERT INTO FAVORITOS (CODIC_ARTICLE, DESC_ARTICLE, codi, usuario) "
                                         "VALUES ('A1', 'x', '', 'C2')")));
        // Sorted by owner, so the comparison with a fixed list doesn't depend on the order in
        // which the rows were stored.
        const QString owners = QStringLiteral("SELECT usuario FROM FAVORITOS ORDER BY usuario");
        // Leaves the menu open, so each use is followed by hideOverlay() before chooseInLineMenu()
        // opens it again. It returns false on a failed tap because QVERIFY, which returns without
        // a value, can't be used in a lambda that gives a bool.
        const auto menuOffers = [this](const char *key) {
            if (!cart->tapButton(QStringLiteral("menu"), 0))
                return false;
            cart->harness->settle();
            return cart->harness->texts().contains(text(key));
        };
        QVERIFY(menuOffers("action_mark_fovorite"));
        cart->harness->scenes().hideOverlay();
        chooseInLineMenu(2);
        // C1 gains a row beside the one of C2, although both mark the same article.
        QCOMPARE(BoundQuery::texts(cart->data().dbConn, owners, {}, QStringLiteral("test")),
                 (QStringList{QStringLiteral("C1"), QStringLiteral("C2")}));
        QCOMPARE(cart->harness->alerts().shown().size(), 1);
        QVERIFY(cart->data().favouriteArticleCodes.contains(QStringLiteral("A1")));
        cart->harness->alerts().answer(0);

        QVERIFY(menuOffers("action_unmark_favorite"));
        cart->harness->scenes().hideOverlay();
        chooseInLineMenu(2);
        QCOMPARE(BoundQuery::texts(cart->data().dbConn, owners, {}, QStringLiteral("test")),
                 QStringList{QStringLiteral("C2")});
        QCOMPARE(cart->harness->alerts().shown().size(), 1);
    }

    void anObservationIsKeptOnOneLineWithinItsBytes()
    {
        chooseInLineMenu(3);
        LineObservationPanel *panel = cart->cart()->observationPanel();
        QVERIFY(panel);
        // Typing goes through the scripted field of the tests, so the cast also checks that the
        // panel was built with one.
        auto *box = dynamic_cast<ScriptedTextField *>(panel->textBox());
        QVERIFY(box);
        QCOMPARE(panel->bytesLeftText(), QStringLiteral("500"));
        box->type(QStringLiteral("Cold 'chain'\r\nkeep"));
        // The first text takes 18 bytes, CR and LF included, which leaves 482 of the 500. Of these
        // 500 letters only 482 fit, and the counter stops at 0.
        box->type(QString(500, QLatin1Char('z')));
        QCOMPARE(panel->bytesLeftText(), QStringLiteral("0"));
        QVERIFY(cart->harness->saveScreen(SceneNames::cart + QStringLiteral("-observacion")));
        cart->harness->tap(panel->saveRect().center());
        cart->harness->advance(1);
        QVERIFY(!cart->cart()->observationPanel());
        const QString saved = cart->data().cartLines.first().observacions;
        QVERIFY2(saved.startsWith(QStringLiteral("Cold 'chain' keep")), qPrintable(saved));
        // Of the 500 bytes in the box, the two of CR LF are saved as one blank: 17 + 482 = 499.
        QCOMPARE(saved.toUtf8().size(), 499); // CR LF became one blank
        checkDbConn(cart->state(), cart->data(), QStringLiteral("test"));
        QCOMPARE(
            BoundQuery::lastValue(cart->data().dbConn,
                                  QStringLiteral("SELECT observacions FROM LINVENTATEMP WHERE num_producto = 'A1'"), {},
                                  QStringLiteral("test"))
                .toString(),
            saved);
    }

    void theBackdropDropsAnUnsavedObservation()
    {
        chooseInLineMenu(3);
        LineObservationPanel *panel = cart->cart()->observationPanel();
        QVERIFY(panel);
        dynamic_cast<ScriptedTextField *>(panel->textBox())->type(QStringLiteral("never mind"));
        // A point 20 below the panel's lower edge, outside the panel and so on the backdrop.
        cart->harness->tap(QPointF(panel->panelRect().center().x(), panel->panelRect().bottom() + 20));
        cart->harness->advance(1);
        QVERIFY(!cart->cart()->observationPanel());
        QVERIFY(cart->data().cartLines.first().observacions.isEmpty());
    }
};

QTEST_MAIN(TestCartRowCallbacks)
#include "tst_cart_row_callbacks.moc"
