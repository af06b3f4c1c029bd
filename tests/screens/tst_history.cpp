// ctest-label: screen
// The history: the rows of documents and orders, its filters and their bar, the date wheel,
// and the three options of a row (view, copy request, repeat into the cart).
#include "ui/date_wheel.h"

#include "documents_fixture.h"
#include "http_fixture.h"
#include "text_problems.h"

namespace {

// Only the article is set; the other fields keep their defaults. It is enough for tests that just
// need something in the cart beforehand.
LineRequest lineOf(const QString &article)
{
    LineRequest line;
    line.num_producto = article;
    return line;
}

// The answer the options box gives for a row: 1 views the document, 2 asks for a copy and 3
// repeats it into the cart.
PopupResult option(int value)
{
    return {QStringLiteral("opcionsdoc+"), value, QString()};
}

// Holds three documents of different kinds, each with its own gaps: an invoice with a series and
// one article no longer sold, a delivery note without a series, and an order without lines. The
// tests count on their numbers, dates and amounts, so a change here reaches many expectations
// below.
struct HistoryDevice : DocumentsFixture
{
    explicit HistoryDevice(QSize window = QSize(375, 667))
        : DocumentsFixture(window)
    {
        addArticle(QStringLiteral("A1"), QStringLiteral("Aceite"), 10);
        addArticle(QStringLiteral("12A"), QStringLiteral("Harina"), 2);
        // The invoice, shown as A-120 with a total of 121.00 €. Being the oldest, it comes last in
        // the list, at row 2. Its shipping of 4.5 is what viewing must hand to the cart.
        insert(QStringLiteral("capdocs"),
               {{"num_pedido", 120},
                {"serie", "A"},
                {"tipo", "F"},
                {"fecha", "20240310"},
                {"hora", "20240310 09:00:00"},
                {"total", 100},
                {"total_iva", 21},
                {"Importe_total", 121},
                {"fechavto", "20240410"},
                {"Importe_portes", 4.5}});
        // The delivery note has no series, so its title is the bare number 55. It is dated 20
        // March, the very day the date filter is tested with.
        insert(QStringLiteral("capdocs"),
               {{"num_pedido", 55},
                {"tipo", "A"},
                {"fecha", "20240320"},
                {"hora", "20240320 08:00:00"},
                {"Importe_total", 30}});
        // The order comes from a table of its own. Its number has 14 digits, too many for 32 bits,
        // hence the LL here and the qint64 in the lists of numbers. Its lines are left out on
        // purpose of the data, which the repeat without lines relies on.
        insert(QStringLiteral("capventa"),
               {{"num_pedido", 20240325101500LL},
                {"serie", ""},
                {"fecha", "20240325"},
                {"hora", "20240325 10:15:00"},
                {"fecha_envio", "20240327 10:00"},
                {"Importe_total", 48.4},
                {"importe_portes", 6}});
        // GONE is not among the articles added above, so viewing the invoice shows this line while
        // repeating it leaves the line out.
        insert(QStringLiteral("lindocs"),
               {{"num_pedido", 120},
                {"serie_pedido", "A"},
                {"tipo", "F"},
                {"Lin_pedido", 1},
                {"num_producto", "GONE"},
                {"Cantidad", 1}});
        insert(QStringLiteral("lindocs"),
               {{"num_pedido", 120},
                {"serie_pedido", "A"},
                {"tipo", "F"},
                {"Lin_pedido", 2},
                {"num_producto", "A1"},
                {"Cantidad", 2}});
        // The article 12A lets a search by text reach a document whose number, 55, has nothing in
        // common with it.
        insert(QStringLiteral("lindocs"),
               {{"num_pedido", 55}, {"tipo", "A"}, {"Lin_pedido", 1}, {"num_producto", "12A"}, {"Cantidad", 3}});
        // The history is read into the state once, after the inserts. A test that adds a document
        // later has to read it again before opening the scene.
        readHistory(state(), data());
    }

    HistoryScene *history() const { return scene<HistoryScene>(SceneNames::documentHistory); }
    // Moves the clock just past the scene's data check, so that tests start with that check done.
    // False when the scene did not open or is not there.
    bool openHistory(const QVariantMap &params = {}) const
    {
        const bool opened = harness->open(SceneNames::documentHistory, params);
        harness->advance(HistoryScene::dataCheckDelayMs + 10);
        return opened && history();
    }
    // The documents in the order shown and with the filters applied, so one comparison checks both
    // what is listed and how it is sorted.
    QList<qint64> numbers() const
    {
        QList<qint64> numbers;
        for (const HistoryDocument &document : history()->shownDocuments())
            numbers << document.num_pedido;
        return numbers;
    }
    // Taps a text shown anywhere on the stage, as a finger on it would; false when none shows.
    bool tapShownText(const QString &label) const
    {
        TextObject *found = shownText(harness->stage().root(), label);
        if (!found)
            return false;
        harness->tap(found->stageBounds().center());
        return true;
    }
    // Searches depth first and returns the first text that matches the label exactly, or null when
    // there is none.
    static TextObject *shownText(const GroupObject &group, const QString &label)
    {
        for (DisplayObject *child : group.children()) {
            // Skipping a hidden or removed group skips all that is inside it, so a text whose own
            // flag says visible is not found under a hidden parent.
            if (child->isRemoved() || !child->isVisible())
                continue;
            if (auto *text = qobject_cast<TextObject *>(child); text && text->text() == label)
                return text;
            if (auto *inner = qobject_cast<GroupObject *>(child)) {
                if (TextObject *found = shownText(*inner, label))
                    return found;
            }
        }
        return nullptr;
    }
    // A row's options box, as a touch opens it; then the box goes without a choice, so that
    // the test gives the choice itself.
    void openOptionsOf(int row) const
    {
        tapRow(row);
        harness->settle();
        QCOMPARE(harness->scenes().overlayName(), SceneNames::selection);
        harness->scenes().hideOverlay();
        harness->settle();
    }
};

// The newest comes first: 25, 20 and 10 March. Row 0 is therefore the order, row 1 the delivery
// note and row 2 the invoice wherever no filter is set.
const QList<qint64> allNumbers{20240325101500LL, 55, 120};

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

private slots:
    void theListAndItsBoxesAtEverySize_data() { ScreenHarness::addWindowSizes(); }
    // Goes through the list, the options box, the date wheel and the filtered list in one pass,
    // saving a picture of each at every window size.
    void theListAndItsBoxesAtEverySize()
    {
        QFETCH(QSize, window);
        HistoryDevice device(window);
        QVERIFY(device.openHistory());
        QVERIFY(device.harness->texts().contains(text("settings_nav_documents_history")));
        const QStringList rows = device.shownRows();
        QCOMPARE(rows.size(), 3);
        QVERIFY2(rows.at(0).contains(QStringLiteral("ORDER 20240325101500")), qPrintable(rows.at(0)));
        // The stored 20240327 10:00 is shown with the day first, and the delivery's hour stays.
        QVERIFY(rows.at(0).contains(text("document_detail_delivery_date") + QStringLiteral(" 27-03-2024 10:00")));
        QVERIFY(rows.at(1).contains(QStringLiteral("DELIVERY NOTE 55")));
        QVERIFY(rows.at(2).contains(QStringLiteral("10-03-2024 09:00")));
        QVERIFY(rows.at(2).contains(QStringLiteral("INVOICE A-120")));
        QVERIFY(rows.at(2).contains(QStringLiteral("121.00 €")));
        // The expiration is stored without an hour, so 20240410 becomes just 10-04-2024.
        QVERIFY(rows.at(2).contains(text("document_detail_expiration_date") + QStringLiteral(" 10-04-2024")));
        QVERIFY(device.harness->saveScreen(SceneNames::documentHistory));

        device.tapRow(2);
        device.harness->settle();
        QCOMPARE(device.harness->scenes().overlayName(), SceneNames::selection);
        QVERIFY(device.harness->texts().contains(text("action_repeat_document")));
        QVERIFY(device.harness->saveScreen(SceneNames::documentHistory + QStringLiteral("-options")));
        // The box is closed without a choice, so that the list is free again for the date wheel.
        device.harness->scenes().hideOverlay();
        device.harness->settle();

        // Gives the scene the answer of the dates box directly, without opening that box. Choice 1
        // brings up the wheel for the first day to show.
        device.history()->popupSelect(PopupResult{QStringLiteral("dates"), 1, QString()});
        QVERIFY(device.history()->dateWheel());
        QVERIFY(device.harness->saveScreen(SceneNames::documentHistory + QStringLiteral("-dates")));
        device.history()->dateWheel()->select(20, 3, 2024);
        // The day column follows the other columns only after a while. Accepting before that can
        // meet a day the month lacks, as a later test does on purpose.
        device.harness->advance(DateWheel::followMs);
        device.harness->tap(device.history()->dateWheel()->acceptRect().center());
        device.harness->advance(10);
        QVERIFY(!device.history()->dateWheel());
        // The chosen day itself counts: the delivery note of 20 March stays, and the invoice of 10
        // March goes.
        QCOMPARE(device.numbers(), (QList<qint64>{20240325101500LL, 55}));
        // With a filter set, the bar that removes it must show, in the scene's state as well as on
        // the stage.
        QVERIFY(device.history()->isRemoveFilterShown());
        QVERIFY(device.harness->texts().contains(text("action_remove_filter").toUpper()));
        QVERIFY(device.harness->saveScreen(SceneNames::documentHistory + QStringLiteral("-filtered")));
    }

    // The largest amounts the data allow stay whole beside the longest title, on a phone too.
    void sevenDigitAmountsShowWhole_data() { ScreenHarness::addWindowSizes(); }
    void sevenDigitAmountsShowWhole()
    {
        QFETCH(QSize, window);
        HistoryDevice device(window);
        // The total is shown as stored and not worked out from the rest: base and taxes here would
        // add up to 10606172.95, yet the row must say 9999999.99.
        device.insert(QStringLiteral("capdocs"),
                      {{"num_pedido", 9999999},
                       {"serie", "ZZ"},
                       {"tipo", "F"},
                       {"fecha", "20240330"},
                       {"hora", "20240330 09:00:00"},
                       {"total", 8765432.19},
                       {"total_iva", 1840740.76},
                       {"Importe_total", 9999999.99},
                       {"fechavto", "20240430"}});
        // The fixture read the history before this invoice was added, so it is read again for the
        // scene to list it.
        readHistory(device.state(), device.data());
        QVERIFY(device.openHistory());
        const QStringList texts = device.harness->texts();
        QVERIFY2(texts.contains(QStringLiteral("9999999.99 €")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(text("document_detail_base") + QStringLiteral(" 8765432.19 €")));
        QVERIFY(texts.contains(text("document_detail_taxes") + QStringLiteral(" 1840740.76 €")));
        // Three checks go into one list: general text problems, texts cut short and texts that
        // overlap. A failure then prints all that was found at that window size.
        const QStringList problems = TextProblems::find(device.harness->stage())
            + TextProblems::shortened(device.harness->stage()) + TextProblems::overlapping(device.harness->stage());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // Accepting a date that does not exist must report it and leave both the wheel and the list as
    // they were.
    void aDayTheMonthLacksKeepsTheWheel()
    {
        HistoryDevice device;
        QVERIFY(device.openHistory());
        device.history()->popupSelect(PopupResult{QStringLiteral("dates"), 1, QString()});
        DateWheel *wheel = device.history()->dateWheel();
        QVERIFY(wheel);
        // 31 January turned to April and accepted before the day column follows.
        wheel->select(31, 1, 2024);
        // Column 1 holds the months and its indexes start at 0, so 3 is April. The clock is not
        // moved before the tap, so the day column still stands at 31.
        wheel->wheel()->setSelectedIndex(1, 3);
        device.harness->tap(wheel->acceptRect().center());
        device.harness->advance(10);
        // Compares with the wheel taken earlier, so the same wheel must still be up, not a new one
        // opened in its place.
        QCOMPARE(device.history()->dateWheel(), wheel);
        const Alert shown = device.harness->alerts().shown().last();
        QCOMPARE(shown.title, text("date"));
        QCOMPARE(shown.message, text("error_date"));
        // The rejected date must not have become a filter: all three documents remain and no bar
        // appears.
        QCOMPARE(device.numbers(), allNumbers);
        QVERIFY(!device.history()->isRemoveFilterShown());
    }

    void anEmptyHistoryShowsAnEmptyList()
    {
        // Uses the plain fixture, which gets none of the documents that HistoryDevice adds. An
        // empty list is a normal state and raises no alert.
        DocumentsFixture device;
        QVERIFY(device.harness->open(SceneNames::documentHistory));
        QVERIFY(device.listScene());
        QCOMPARE(device.listScene()->table()->rowCount(), 0);
        QVERIFY(device.harness->alerts().shown().isEmpty());
    }

    // Gives the scene the search overlay's answers directly: "buscar" carries a text and "taula" a
    // type.
    void theSearchOverlaysAnswers()
    {
        HistoryDevice device;
        QVERIFY(device.openHistory());
        HistoryScene *history = device.history();

        // Typed in lower case although the article is stored as 12A.
        history->resumeSearch(SearchResult{QStringLiteral("buscar"), QStringLiteral("12a")});
        QCOMPARE(device.numbers(), (QList<qint64>{55, 120}));
        QVERIFY(history->isRemoveFilterShown());
        // A type drops the text, and with all types and no dates the bar goes.
        history->resumeSearch(SearchResult{QStringLiteral("taula"), QStringLiteral("3")});
        QCOMPARE(device.numbers(), QList<qint64>{120});
        history->resumeSearch(SearchResult{QStringLiteral("taula"), QStringLiteral("0")});
        QCOMPARE(device.numbers(), allNumbers);
        QVERIFY(!history->isRemoveFilterShown());

        // The word "Buscar" itself counts as no text, so the whole list stays instead of a search
        // that finds nothing.
        history->resumeSearch(SearchResult{QStringLiteral("buscar"), QStringLiteral("Buscar")});
        QCOMPARE(device.numbers(), allNumbers);
        history->resumeSearch(SearchResult{QStringLiteral("buscar"), QStringLiteral("55")});
        QCOMPARE(device.numbers(), QList<qint64>{55});
        // Removing the filter by its bar must bring back the rows on the stage too, not just the
        // scene's list of documents.
        device.tapRemoveFilter();
        QCOMPARE(device.numbers(), allNumbers);
        QVERIFY(!history->isRemoveFilterShown());
        QCOMPARE(device.shownRows().size(), 3);
    }

    // The removal's steps wait on the scene's timers: leaving before they come finishes the
    // removal, so the history comes back whole and without its bar.
    void aFilterRemovalUnderWayEndsAsTheHistoryLeaves()
    {
        HistoryDevice device;
        device.harness->standInFor({SceneNames::home});
        QVERIFY(device.openHistory());
        device.history()->resumeSearch(SearchResult{QStringLiteral("buscar"), QStringLiteral("55")});
        QCOMPARE(device.numbers(), QList<qint64>{55});
        device.harness->tap(device.history()->removeFilterRect().center());
        // No time passes between the two taps, so the removal has begun but its timed steps are
        // still to come when the scene goes.
        device.harness->tap(device.history()->backButtonRect().center());
        device.harness->settle();
        QCOMPARE(device.harness->scenes().currentSceneName(), SceneNames::home);
        // Lets the time of those steps go by while the history is away, so that anything left half
        // done would show on the return.
        device.harness->advance(400);

        QVERIFY(device.openHistory());
        QCOMPARE(device.numbers(), allNumbers);
        QVERIFY(!device.history()->isRemoveFilterShown());
        QCOMPARE(device.shownRows().size(), 3);
    }

    // Bound to a type, the scene keeps it through the search's types and the removal of its
    // filters.
    void aSeparatedHistoryKeepsItsType()
    {
        HistoryDevice device;
        // The setting has to be on before the scene opens, and the type then comes in its
        // parameters.
        device.state().settings.separarHistorico = true;
        QVERIFY(device.openHistory({{QStringLiteral("tipo"), QStringLiteral("A")}}));
        QVERIFY(device.harness->texts().contains(text("settings_nav_documents_delivery_note")));
        QCOMPARE(device.numbers(), QList<qint64>{55});
        // In the whole history type 3 would leave only the invoice. Here the answer changes
        // nothing, as the scene is bound to delivery notes.
        device.history()->resumeSearch(SearchResult{QStringLiteral("taula"), QStringLiteral("3")});
        QCOMPARE(device.numbers(), QList<qint64>{55});
        // The delivery note does not match "9", so the list is empty, but the bar must still be
        // there to tap.
        device.history()->resumeSearch(SearchResult{QStringLiteral("buscar"), QStringLiteral("9")});
        QVERIFY(device.numbers().isEmpty());
        device.tapRemoveFilter();
        // Back come the delivery notes only, not all three documents.
        QCOMPARE(device.numbers(), QList<qint64>{55});
    }

    // The same view is asked for from the full list and from a searched one, where a row's index
    // need not be its index in the whole history.
    void viewingPassesTheDocumentAndItsShipping_data()
    {
        QTest::addColumn<QString>("search");
        QTest::newRow("from the whole list") << QString();
        QTest::newRow("from a filtered list") << QStringLiteral("120");
    }
    void viewingPassesTheDocumentAndItsShipping()
    {
        QFETCH(QString, search);
        HistoryDevice device;
        device.harness->standInFor({SceneNames::cart});
        QVERIFY(device.openHistory());
        if (!search.isEmpty())
            device.history()->resumeSearch(SearchResult{QStringLiteral("buscar"), search});
        // The row is looked up by the document's number, because a filter can move it.
        const int row = int(device.numbers().indexOf(120));
        device.openOptionsOf(row);
        device.history()->popupSelect(option(1));
        device.harness->settle();
        StubScene *cart = device.harness->stub(SceneNames::cart);
        QVERIFY(cart);
        // The number, series and type name the invoice, and 4.5 is its shipping as stored. A wrong
        // row would show here as another number or another amount.
        CartParams expected{CartMode::Document, 120, QStringLiteral("A"), QStringLiteral("F"), false, 4.5};
        QCOMPARE(CartParams::fromParams(cart->openings.last()), expected);
    }

    // The whole way a person takes: the row, its options box, "view document"; the box is still
    // fading out when its choice has the cart's document view take over and the history go.
    void viewingFromTheOptionsBoxCarriesOn_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<int>("lines");
        QTest::newRow("a delivery note") << qint64(55) << 1;
        QTest::newRow("an invoice") << qint64(120) << 2;
    }
    // Uses the real cart and taps the real box, without hiding it first, so the closing box and
    // the change of scene overlap as they do for a customer.
    void viewingFromTheOptionsBoxCarriesOn()
    {
        QFETCH(qint64, number);
        QFETCH(int, lines);
        HistoryDevice device;
        QVERIFY(device.openHistory());
        device.tapRow(int(device.numbers().indexOf(number)));
        device.harness->settle();
        QCOMPARE(device.harness->scenes().overlayName(), SceneNames::selection);
        QVERIFY(device.tapShownText(text("action_view_document")));
        device.harness->settle();
        // Gives the box time to finish fading out after the scenes have changed, so what it does
        // at its end is covered too.
        device.harness->advance(1000);

        QCOMPARE(device.harness->scenes().currentSceneName(), SceneNames::cart);
        QVERIFY(!device.harness->scenes().isOverlayShowing());
        CartScene *cart = device.cart();
        QVERIFY(cart && cart->isDocument());
        // The invoice shows two lines although GONE is no longer sold: a view lists what the
        // document had.
        QCOMPARE(int(cart->document().lines.size()), lines);
        const QRectF safe = device.harness->stage().safeArea();
        // Taps the middle and near the bottom, where the box or the history could still be taking
        // touches. The cart must stay the current scene.
        device.harness->tap(safe.center());
        device.harness->tap(QPointF(safe.center().x(), safe.bottom() - 10));
        device.harness->settle();
        QCOMPARE(device.harness->scenes().currentSceneName(), SceneNames::cart);

        QVERIFY(device.harness->pressBack());
        device.harness->settle();
        // The history checks its data again after being shown, so the clock passes that delay
        // before the row is tapped.
        device.harness->advance(HistoryScene::dataCheckDelayMs + 10);
        QCOMPARE(device.harness->scenes().currentSceneName(), SceneNames::documentHistory);
        QVERIFY(device.history());
        device.tapRow(0);
        device.harness->settle();
        // The history that comes back must work as before, with its rows opening the options box
        // again.
        QCOMPARE(device.harness->scenes().overlayName(), SceneNames::selection);
    }

    void aCopyRequestReachesTheServer()
    {
        HistoryDevice device;
        FtpFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // The device has to point at the server before the request is made, since the choice sends
        // the file at once.
        QVERIFY(device.useFtpServer(server));
        device.state().settings.nomEmpresa = QStringLiteral("Distribuciones");
        QVERIFY(device.openHistory());
        // Row 2 is the invoice, whose series and type both have to reach the server.
        device.openOptionsOf(2);
        device.history()->popupSelect(option(2));

        const Alert shown = device.harness->alerts().shown().last();
        QCOMPARE(shown.title, QStringLiteral("Distribuciones"));
        // The confirmation joins series and number as A120, without the dash that the row's title
        // has.
        QCOMPARE(shown.message, text("request_document_confirmation").arg(QStringLiteral("A120")));
        QCOMPARE(server.files(), QStringList{QStringLiteral("Ed/actions/reqdoc_20260316101500.dll")});
        // The file is one line with C1 and then the document's number, series and type, separated
        // by semicolons and ended by a line break.
        QCOMPARE(server.readFile(QStringLiteral("Ed/actions/reqdoc_20260316101500.dll")), QByteArray("C1;120;A;F\n"));
    }

    void aFailedCopyRequestIsReported()
    {
        HistoryDevice device;
        // Nothing listens on a closed port, so the connection fails without needing a server.
        device.useNoFtpServer(HttpFixture::closedPort());
        QVERIFY(device.openHistory());
        device.openOptionsOf(0);
        device.history()->popupSelect(option(2));
        // Only the start of the message is compared, because the reason after it comes from the
        // failed connection and may differ between systems.
        QVERIFY(device.harness->alerts().shown().last().message.startsWith(text("error_file") + QStringLiteral(": ")));
    }

    // Repeating puts the lines whose articles are still sold into the cart, priced anew, and
    // says that some were not.
    void repeatingFillsTheCart()
    {
        HistoryDevice device;
        device.harness->standInFor({SceneNames::cart});
        // The cart starts with another article, so the test can tell replacing its lines from
        // adding to them.
        device.addLine(lineOf(QStringLiteral("12A")));
        QVERIFY(device.openHistory());
        device.openOptionsOf(2);
        // The answer is set up before the choice, as the question comes up while popupSelect() is
        // at work. Button 0 is "yes".
        device.harness->alerts().answerNext(0);
        device.history()->popupSelect(option(3));
        device.harness->settle();

        const QList<Alert> &alerts = device.harness->alerts().shown();
        // The question comes first, then the notice that an article is missing, here GONE.
        QCOMPARE(alerts.at(0).message, text("copy_document_information"));
        QCOMPARE(alerts.at(1).message, text("error_product_in_document_not_available"));
        // One line is left: 12A was in the cart before and goes, GONE is not sold, and A1 comes
        // from the invoice.
        QCOMPARE(device.data().cartLines.size(), 1);
        QCOMPARE(device.data().cartLines.at(0).num_producto, QStringLiteral("A1"));
        QCOMPARE(device.harness->scenes().currentSceneName(), SceneNames::cart);
        // Empty parameters open the cart as itself. Parameters naming the document would show the
        // document instead.
        QCOMPARE(device.harness->stub(SceneNames::cart)->openings.last(), QVariantMap());
    }

    // The cart left by its header's arrow from a document's view stays made; a repeat after it
    // shows the cart's own lines, title and place-order button, not the document.
    void repeatingAfterViewingOpensTheCart()
    {
        // The cart is the real one here, as the test is about what that scene keeps between two
        // openings.
        HistoryDevice device;
        device.addLine(lineOf(QStringLiteral("12A")));
        QVERIFY(device.openHistory());
        const int row = int(device.numbers().indexOf(120));
        device.tapRow(row);
        device.harness->settle();
        QVERIFY(device.tapShownText(text("action_view_document")));
        device.harness->settle();
        device.harness->advance(1000);
        QVERIFY(device.cart() && device.cart()->isDocument());

        QVERIFY(device.tapButton(QStringLiteral("back"))); // the header's arrow keeps the cart
        device.harness->settle();
        device.harness->advance(HistoryScene::dataCheckDelayMs + 10);
        QCOMPARE(device.harness->scenes().currentSceneName(), SceneNames::documentHistory);
        // The same row still holds the invoice, because no filter was set before leaving.
        device.tapRow(row);
        device.harness->settle();
        // Set before the tap, since the tap brings up the question about replacing the cart.
        device.harness->alerts().answerNext(0);
        QVERIFY(device.tapShownText(text("action_repeat_document")));
        device.harness->settle();
        device.harness->advance(1000);

        QCOMPARE(device.harness->scenes().currentSceneName(), SceneNames::cart);
        CartScene *cart = device.cart();
        // The scene must have left its document mode, and its single line must be the article
        // still sold.
        QVERIFY(cart && !cart->isDocument());
        QCOMPARE(device.data().cartLines.size(), 1);
        QCOMPARE(device.data().cartLines.at(0).num_producto, QStringLiteral("A1"));
        const QStringList shown = device.harness->texts();
        QVERIFY(shown.contains(text("common_cart")));
        // The invoice's title from the earlier view must be gone from the stage, not merely
        // covered by a change in the scene's data.
        QVERIFY(!shown.contains(text("common_document") + QStringLiteral(" A-120")));
        // The button's label depends on a setting, so the expected text is chosen by the same
        // setting.
        const QString placeOrder = Lang::upper(
            text(device.state().settings.mostrarInfoPedidoEntrega ? "action_continue" : "action_place_order"));
        QVERIFY(shown.contains(placeOrder));
    }

    void aDocumentWithoutLinesKeepsTheCart()
    {
        HistoryDevice device;
        device.addLine(lineOf(QStringLiteral("12A")));
        QVERIFY(device.openHistory());
        device.openOptionsOf(0); // the order of the app, whose lines are not on this device
        device.harness->alerts().answerNext(0);
        device.history()->popupSelect(option(3));
        device.harness->settle();
        // Even with "yes" ready, a document without lines must not empty the cart: the error
        // shows, 12A stays and the history remains open.
        QCOMPARE(device.harness->alerts().shown().last().message, text("error_document_without_lines"));
        QCOMPARE(device.data().cartLines.size(), 1);
        QCOMPARE(device.harness->scenes().currentSceneName(), SceneNames::documentHistory);
    }

    void answeringNoKeepsTheCart()
    {
        HistoryDevice device;
        device.addLine(lineOf(QStringLiteral("12A")));
        QVERIFY(device.openHistory());
        device.openOptionsOf(2);
        // Button 1 is "no". The cart must keep 12A itself, as a count of one would also fit a
        // repeat that put A1 in its place.
        device.harness->alerts().answerNext(1);
        device.history()->popupSelect(option(3));
        device.harness->settle();
        QCOMPARE(device.data().cartLines.size(), 1);
        QCOMPARE(device.data().cartLines.at(0).num_producto, QStringLiteral("12A"));
        QCOMPARE(device.harness->scenes().currentSceneName(), SceneNames::documentHistory);
    }

    void theBackButtonGoesHome()
    {
        HistoryDevice device;
        QVERIFY(device.openHistory());
        device.harness->tap(device.history()->backButtonRect().center());
        device.harness->settle();
        QCOMPARE(device.harness->scenes().currentSceneName(), SceneNames::home);
    }
};

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
