// ctest-label: screen
// The home's side menu: which rows the edition and the sign-in state offer, what each row, the
// social buttons, the bottom button and the backdrop hand the home, server queries from the
// data, a rotation while it shows, what remains of it once a row's overlay has replaced it, and
// its pictures.
#include "engine/testing/recording_opener.h"
#include "engine/widgets/table_view.h"
#include "screens/account/account_screens.h"
#include "screens/account/settings_overlay.h"
#include "screens/account/settings_rows.h"

#include "home_test_support.h"
#include "shown_button.h"

using namespace HomeTestSupport;

namespace {

using Switches = std::function<void(EditionSettings &)>;

// Reduces rows to their kinds in the order given, so comparing two results checks order and
// duplicates as well as presence.
QStringList kindsOf(const QList<SettingsRows::Row> &rows)
{
    QStringList kinds;
    for (const SettingsRows::Row &row : rows)
        kinds << row.kind;
    return kinds;
}

// The home with the real side menu in place of its stand-in.
struct MenuDevice : HomeDevice
{
    explicit MenuDevice(QSize window)
        : HomeDevice(window)
    {
        AccountScreens::registerScreens(harness->app().screenContext());
        harness->standInFor({SceneNames::customerData, SceneNames::signIn});
    }

    // Gives nullptr both when no overlay shows and when the overlay is another one, so the tests
    // also use it to ask whether the menu is open.
    SettingsOverlay *menu() const { return dynamic_cast<SettingsOverlay *>(scenes().overlay()); }

    // Goes through the header's user button as a user would. Settings, queries and the sign-in
    // have to be in place beforehand, because the tests read the rows as soon as this returns.
    bool openMenu() const
    {
        if (!openHome())
            return false;
        tapButton(HomeHeader::user);
        // The opening has to finish before the tests read positions from the menu and tap them.
        harness->settle();
        return menu() != nullptr;
    }

    // Turns a row of the table into a point on the stage. With the column's top at 20, a row top
    // of 88 and a height of 44, y is 20 + 88 + 22 = 130. The menu must be open and the index
    // valid.
    QPointF rowCentre(int index) const
    {
        const QRectF column = menu()->columnRect();
        const TableView *table = menu()->table();
        return {column.center().x(), column.top() + table->rowTop(index) + table->rowOptions(index).height / 2};
    }
    // Gives -1 for a kind that is not offered, and the first match when several rows share a kind,
    // as query rows do.
    int rowIndex(const QString &kind) const { return int(kindsOf(menu()->rows()).indexOf(kind)); }

    // The texts the menu shows and the places a finger could find it: every row, the backdrop
    // beside the column, the bottom button.
    QStringList menuTexts() const
    {
        QStringList texts{menu()->bottomLabel()};
        // Rows without text are left out, since an empty string in the list would make shownOf()
        // report any empty text on the stage.
        for (const SettingsRows::Row &row : menu()->rows())
            if (!row.text.isEmpty())
                texts << row.text;
        return texts;
    }
    // Must be called while the menu is open. The points are plain coordinates, so they can still
    // be tapped after the menu is gone.
    QList<QPointF> menuPlaces() const
    {
        QList<QPointF> places;
        for (int index = 0; index < menu()->rows().size(); ++index)
            places << rowCentre(index);
        // Half of the column's left edge is the middle of the strip beside it: a column starting
        // at 188 gives x = 94.
        places << QPointF(menu()->columnRect().left() / 2, menu()->columnRect().center().y())
               << menu()->bottomRect().center();
        return places;
    }
    // Takes a list gathered earlier because menu() is null once the menu has been replaced. An
    // empty result means that none of those texts is on the stage.
    QStringList shownOf(const QStringList &texts) const
    {
        QStringList shown;
        for (const QString &text : harness->texts())
            if (texts.contains(text))
                shown << text;
        return shown;
    }
};

} // namespace

// The tests of the edition's rows and of the bottom button's label work on a bare AppState without
// a window. The others drive the real menu through MenuDevice.
class TestSettingsMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each case stores a function that changes the default settings, so a case names only what
    // differs from them. The first one changes nothing and therefore pins the defaults.
    void rowsFollowTheEdition_data()
    {
        QTest::addColumn<Switches>("switches");
        QTest::addColumn<bool>("contactPage");
        QTest::addColumn<QStringList>("kinds");
        // Starts the expected list in each case. As order is compared, these two rows must also
        // come first.
        const QStringList always{"about", "ficha"};
        QTest::newRow("this edition") << Switches([](EditionSettings &) {}) << false
                                      << always + QStringList{"historico", "pregunta"};
        QTest::newRow("nothing optional") << Switches([](EditionSettings &s) {
            s.showHistorico = false;
            s.showAskQuestions = false;
        }) << false << always;
        // With separarHistorico the single history row gives way to three, historicoP, historicoF
        // and historicoA, in the same place.
        QTest::newRow("history by kind, copy, receipts, queries") << Switches([](EditionSettings &s) {
            s.separarHistorico = true;
            s.showCopyLastDoc = true;
            s.showPagos = true;
            s.showConsultas = true;
            s.showAskQuestions = false;
        }) << false << always + QStringList{"historicoP", "historicoF", "historicoA", "copiar", "pagos", "consultas"};
        // The switch alone gives no row: contactPage must be true as well, as the next case shows.
        QTest::newRow("contact without its page") << Switches([](EditionSettings &s) {
            s.showContacto = true;
            s.showHistorico = false;
            s.showAskQuestions = false;
        }) << false << always;
        QTest::newRow("contact with its page") << Switches([](EditionSettings &s) {
            s.showContacto = true;
            s.showHistorico = false;
            s.showAskQuestions = false;
        }) << true << always + QStringList{"contacto"};
        // One social address brings two rows, the caption redestitulo and the row of buttons
        // redes.
        QTest::newRow("links, languages, only YouTube, newsletter") << Switches([](EditionSettings &s) {
            s.showHistorico = false;
            s.showAskQuestions = false;
            s.urlManual = QStringLiteral("https://example.com/manual");
            s.urlCatalogo = QStringLiteral("https://example.com/catalogue");
            s.supportedClientLanguages = {QStringLiteral("es"), QStringLiteral("en")};
            s.urlYoutube = QStringLiteral("https://video.example.com/c");
            s.emailNewsLetter = QStringLiteral("news@example.com");
        }) << false << always + QStringList{"manual", "catalogo", "idioma", "redestitulo", "redes", "newsletter"};
    }
    void rowsFollowTheEdition()
    {
        QFETCH(Switches, switches);
        QFETCH(bool, contactPage);
        QFETCH(QStringList, kinds);
        AppState app;
        switches(app.settings);
        const QList<SettingsRows::Row> rows = SettingsRows::rows(app, {{}, contactPage});
        // A mismatch ends the test here, so the lookups below can use positions in the expected
        // list as positions in the rows.
        QCOMPARE(kindsOf(rows), kinds);
        QCOMPARE(rows.first().text, text("settings_nav_about"));
        if (kinds.contains(QStringLiteral("redes"))) {
            QCOMPARE(rows.at(kinds.indexOf(QStringLiteral("redestitulo"))).text, text("action_follow_us_on") + ":");
            // A button is made only for an address that is set: with just YouTube filled in there
            // is one.
            QCOMPARE(SettingsRows::socialButtons(app).size(), 1);
            QCOMPARE(SettingsRows::socialButtons(app).first().tipo, "youtube");
        }
    }

    // Label and kind both follow app.user and have to change together, or the button would say one
    // thing and do another.
    void bottomButtonFollowsTheSignIn()
    {
        AppState app;
        QCOMPARE(SettingsRows::bottomLabel(app), Lang::upper(text("action_login")));
        QCOMPARE(SettingsRows::bottomButtonKind(app), "identify");
        app.user = QStringLiteral("C1");
        QCOMPARE(SettingsRows::bottomLabel(app), Lang::upper(text("action_logout")));
        QCOMPARE(SettingsRows::bottomButtonKind(app), "exit");
    }

    // Only the app's own server queries are listed, each returning its code.
    void serverQueriesBecomeRows()
    {
        MenuDevice device(QSize(375, 667));
        // The second query has another TYPE_QUERY and must be left out, so Q3 moves up to index 1.
        QVERIFY(device.run(QStringLiteral("INSERT INTO QUERY (ID, CODE, NAME, TYPE_QUERY) VALUES "
                                          "(1, 'Q1', 'Pending orders', 'Pellamo'), (2, 'Q2', 'Other app', 'Other'), "
                                          "(3, 'Q3', 'Balance', 'Pellamo')")));
        QVERIFY(device.openMenu());
        QList<SettingsRows::Row> queries;
        for (const SettingsRows::Row &row : device.menu()->rows())
            if (row.kind == QLatin1String("query"))
                queries << row;
        QCOMPARE(queries.size(), 2);
        QCOMPARE(queries.at(0).text, "Pending orders");
        QCOMPARE(queries.at(0).codi, "Q1");
        QCOMPARE(queries.at(1).codi, "Q3");
        // Checks the stage too, because a row in the list doesn't prove that its text was drawn.
        QVERIFY(device.harness->texts().contains(QStringLiteral("Balance")));
    }

    // A row hands its choice to the home, which carries it out once the menu fades.
    void aRowTellsTheHomeWhatWasChosen()
    {
        MenuDevice device(QSize(375, 667));
        device.signIn();
        QVERIFY(device.openMenu());
        // The home waits for an answer as long as the menu is open. The same flag must be down
        // after the tap, which shows that the choice arrived.
        QVERIFY(device.home()->awaitsOverlayAnswer());
        device.harness->tap(device.rowCentre(device.rowIndex(QStringLiteral("ficha"))));
        device.harness->settle();
        QVERIFY(!device.scenes().isOverlayShowing());
        QVERIFY(!device.home()->awaitsOverlayAnswer());
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::customerData);
    }

    // The question form opens from the menu's own row, so the menu is replaced from inside its
    // row's touch: once the form is left by its back button, nothing of the menu is on the
    // stage, and what a finger does where the menu was reaches the home alone.
    void theMenuReplacedByTheQuestionFormLeavesNothingBehind()
    {
        MenuDevice device(QSize(375, 667));
        device.signIn();
        QVERIFY(device.openMenu());
        // Texts, places and column are gathered now, since the menu can't be asked once the form
        // has taken its place.
        const QStringList menuTexts = device.menuTexts();
        const QList<QPointF> places = device.menuPlaces();
        const QRectF column = device.menu()->columnRect();
        const int row = device.rowIndex(QStringLiteral("pregunta"));
        // A kind that is not offered would give -1, which is no valid index for the lookup that
        // follows.
        QVERIFY(row >= 0);
        QCOMPARE(device.menu()->rows().at(row).text, text("settings_send_ask_question"));
        QVERIFY(device.harness->texts().contains(text("settings_send_ask_question")));

        device.harness->tap(device.rowCentre(row));
        device.harness->settle();
        QCOMPARE(device.scenes().overlayName(), SceneNames::questionForm);
        // The form must belong to the home and not to the menu that opened it, as the menu is gone
        // by then. The cast gives both sides of the comparison the same type.
        QCOMPARE(device.scenes().overlay()->parentScene(), static_cast<Scene *>(device.home()));
        QVERIFY(!device.home()->awaitsOverlayAnswer()); // the menu's answer reached the home
        QVERIFY(device.harness->texts().contains(Lang::upper(text("your_inquiry"))));
        QCOMPARE(device.shownOf(menuTexts), QStringList());

        ButtonObject *back = shownButton(device.scenes().overlay()->view(), QStringLiteral("back"));
        QVERIFY(back);
        device.harness->tap(back->stageBounds().center());
        device.harness->settle();
        QVERIFY(!device.scenes().overlay());
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);
        QCOMPARE(device.shownOf(menuTexts), QStringList());

        // Taps each former place in turn and settles after each, so that a leftover handler has
        // time to act before the checks.
        for (const QPointF &place : places) {
            device.harness->tap(place);
            device.harness->settle();
        }
        // A slanted drag follows the taps, in case something of the menu's table still scrolls. It
        // starts 10 below the column's top, and the tenth step is at 10 + 400 = 410 below it and
        // 80 left of its centre.
        device.harness->touch(TouchPhase::Began, QPointF(column.center().x(), column.top() + 10));
        for (int step = 1; step <= 10; ++step) {
            device.harness->touch(TouchPhase::Moved,
                                  QPointF(column.center().x() - 8 * step, column.top() + 10 + 40 * step));
            // Lets the engine run between the moves, so they are handled one after another and not
            // as a single jump.
            device.harness->advance(16);
        }
        // The finger lifts at the height of the last move but outside the column, 70 left of its
        // edge.
        device.harness->touch(TouchPhase::Ended, QPointF(column.left() - 70, column.top() + 410));
        device.harness->settle();
        // None of the menu's rows, nor its bottom button (a sign-out), nor its backdrop answered.
        QVERIFY(!device.scenes().overlay());
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);
        // Looks at the recorded openings as well as the current scene, so a customer screen that
        // opened and was left again would still be noticed.
        QVERIFY(device.openings(SceneNames::customerData).isEmpty());
        // A tap that reached the old bottom button would have signed the customer out and emptied
        // this.
        QCOMPARE(device.state().user, "C1");
        QVERIFY(!device.home()->awaitsOverlayAnswer());
        QCOMPARE(device.shownOf(menuTexts), QStringList());

        // The home's own user button still opens a menu of its own.
        device.tapButton(HomeHeader::user);
        device.harness->settle();
        QVERIFY(device.menu());
        QVERIFY(device.harness->texts().contains(text("settings_send_ask_question")));
    }

    void theCaptionRowAndTheSocialRowsGapDoNothing()
    {
        MenuDevice device(QSize(375, 667));
        // Set before the menu opens, so that the caption and the button row are among its rows.
        device.state().settings.urlYoutube = QStringLiteral("https://video.example.com/c");
        QVERIFY(device.openMenu());
        device.harness->tap(device.rowCentre(device.rowIndex(QStringLiteral("redestitulo"))));
        device.harness->settle();
        QVERIFY(device.menu());
        const QPointF socialRow = device.rowCentre(device.rowIndex(QStringLiteral("redes")));
        // With one button at the left of the row, a point 5 inside the right edge lies in the
        // empty part.
        device.harness->tap(QPointF(device.menu()->columnRect().right() - 5, socialRow.y()));
        device.harness->settle();
        QVERIFY(device.menu());

        // The button itself answers: the home opens the link in the system's browser.
        const QRectF column = device.menu()->columnRect();
        // Works out the button's side, the smaller of 0.8 of a row's height and 1.2 of the button
        // size. For a height of 50 and a button size of 44 that is min(40, 52.8) = 40, so the tap
        // lands 12 + 20 = 32 from the column's left edge. It has to agree with the menu's own
        // layout.
        const double side =
            std::min(device.menu()->table()->rowOptions(0).height * 0.8, device.state().buttonSize * 1.2);
        device.harness->tap(QPointF(column.left() + 12 + side / 2, socialRow.y()));
        device.harness->settle();
        QVERIFY(!device.scenes().isOverlayShowing());
        // The opener records addresses instead of launching a browser. Exactly one entry also
        // shows that the two earlier taps opened nothing.
        QCOMPARE(device.harness->engine().recordingOpener().opened,
                 QList<QUrl>{QUrl(QStringLiteral("https://video.example.com/c"))});
    }

    // Closing without a choice must still end the home's wait for an answer, while scene and
    // customer stay as they were.
    void theBackdropClosesWithoutAChoice()
    {
        MenuDevice device(QSize(375, 667));
        device.signIn();
        QVERIFY(device.openMenu());
        device.harness->tap(QPointF(device.menu()->columnRect().left() / 2, 300));
        device.harness->settle();
        QVERIFY(!device.scenes().isOverlayShowing());
        QVERIFY(!device.home()->awaitsOverlayAnswer());
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);
        QCOMPARE(device.state().user, "C1");
    }

    void theBottomButtonSignsInOrOut_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("nobody signed in") << false;
        QTest::newRow("a customer signed in") << true;
    }
    void theBottomButtonSignsInOrOut()
    {
        QFETCH(bool, signedIn);
        MenuDevice device(QSize(375, 667));
        if (signedIn)
            device.signIn();
        QVERIFY(device.openMenu());
        QCOMPARE(device.menu()->bottomLabel(), Lang::upper(text(signedIn ? "action_logout" : "action_login")));
        device.harness->tap(device.menu()->bottomRect().center());
        device.harness->settle();
        QVERIFY(device.state().user.isEmpty());
        if (signedIn)
            QCOMPARE(device.scenes().currentSceneName(), SceneNames::home); // signed out, the home stays
        else
            QCOMPARE(device.scenes().overlayName(), SceneNames::signIn);
    }

    // The menu must survive the resize with the same rows, and its column must take half of the
    // new safe area.
    void aRotationDrawsTheSameRowsAnew()
    {
        MenuDevice device(QSize(375, 667));
        device.state().settings.showPagos = true;
        QVERIFY(device.openMenu());
        const QStringList kinds = kindsOf(device.menu()->rows());
        device.harness->stage().resizeWindow(QSize(667, 375));
        device.harness->settle();
        QVERIFY(device.menu());
        QCOMPARE(kindsOf(device.menu()->rows()), kinds);
        QCOMPARE(device.menu()->columnRect().width(), device.harness->stage().safeArea().width() / 2);
        // The table has to be filled afresh: rows added to the earlier ones would make this count
        // too high.
        QCOMPARE(device.menu()->table()->rowCount(), kinds.size());
    }

    void picturesOfEveryRow_data() { ScreenHarness::addWindowSizes(); }
    // Turns on many optional rows together and signs a customer in, so that one picture for each
    // window size shows a long menu with the sign-out button.
    void picturesOfEveryRow()
    {
        QFETCH(QSize, window);
        MenuDevice device(window);
        device.signIn();
        EditionSettings &settings = device.state().settings;
        settings.showCopyLastDoc = true;
        settings.showPagos = true;
        settings.showConsultas = true;
        settings.urlManual = QStringLiteral("https://example.com/manual");
        // The chained assignment gives five networks the same address, so the social row is drawn
        // with several buttons side by side.
        settings.urlFacebook = settings.urlTwitter = settings.urlYoutube = settings.urlInstagram =
            settings.urlLinkedin = QStringLiteral("https://example.com/");
        settings.emailNewsLetter = QStringLiteral("news@example.com");
        QVERIFY(device.run(QStringLiteral("INSERT INTO QUERY (ID, CODE, NAME, TYPE_QUERY) VALUES "
                                          "(1, 'Q1', 'Outstanding balance of the account', 'Pellamo')")));
        QVERIFY(device.openMenu());
        QVERIFY(device.harness->saveScreen(SceneNames::sideMenu));
    }
};

QTEST_MAIN(TestSettingsMenu)
#include "tst_settings_menu.moc"
