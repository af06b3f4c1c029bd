// ctest-label: screen
// The home's first-run questions and help tour: the policies question and its marker, the
// sign-in question once a run, the tour's steps by the header's buttons, the header kept still
// while it shows, and a resize drawing the current step again.
#include "screens/home/help_tour.h"

#include "home_test_support.h"
#include "read_file.h"

using namespace HomeTestSupport;

namespace {

struct FirstRunDevice : HomeDevice
{
    // The edition is taken by value and moved on to the base, so a caller can set its fields
    // before the home exists, as the pictures do with the company's name.
    explicit FirstRunDevice(QSize window = QSize(375, 667), EditionSettings edition = {})
        : HomeDevice(window, std::move(edition))
    {
        harness->standInFor({SceneNames::signIn, SceneNames::aboutPanes});
        firstRun();
    }

    const QList<Alert> &alerts() const { return harness->alerts().shown(); }
    // Returns whether there was an alert to answer. The clock then moves by 1 ms, which lets
    // whatever the answer left to the next tick run before the test looks.
    bool answer(int button) const
    {
        const bool answered = harness->alerts().answer(button);
        harness->advance(1);
        return answered;
    }
    const HelpTour &tour() const { return home()->helpTour(); }
    // The file that records the acceptance, under the caches directory. Tests read it after "yes"
    // and check that it is absent after "read".
    QString marker() const
    {
        return harness->engine().directories().filePath(Directories::Base::Caches, PoliciesMarker::fileName());
    }
    // The policies accepted and, a second later, the sign-in question answered "later" when asked.
    void acceptAndDecline() const
    {
        // Button 1 is "yes" in the policies question. In the sign-in question button 0 is "later",
        // so the two answers below differ in number.
        answer(1);
        harness->advance(FirstRunPrompts::signInQuestionDelayMs + 1);
        // A signed-in customer gets no second question, so there may be nothing to answer here.
        if (harness->alerts().pendingCount() > 0)
            answer(0);
    }
    // The button's place is asked for at each tap, since a step or a resize can move it.
    void tapNext() const { harness->tap(tour().nextButtonRect().center()); }
};

} // namespace

class TestFirstRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Follows a start with nobody signed in: policies, delay, sign-in question, then the tour once
    // that question is declined.
    void firstStartAsksForThePoliciesThenTheSignIn()
    {
        FirstRunDevice device;
        QVERIFY(device.openHome());
        QCOMPARE(device.alerts().size(), 1);
        QCOMPARE(device.alerts().first().title, text("common_policies"));
        QCOMPARE(device.alerts().first().message, text("request_policies"));
        QCOMPARE(device.alerts().first().buttons, (QStringList{text("action_read"), text("action_yes")}));
        // The tour is already waiting while the question shows, but it must not start before both
        // questions are settled.
        QVERIFY(device.tour().isPending());

        QVERIFY(device.answer(1));
        // Nobody signed in: an empty first line, then "1".
        QCOMPARE(readFile(device.marker()).value_or(QByteArray()), QByteArray("\n1\n"));
        // The two advances stand on both sides of the delay. With the 1 ms spent in answer(), the
        // first ends 9 ms before it and the second 11 ms after it, so a question that comes early
        // or late fails.
        device.harness->advance(FirstRunPrompts::signInQuestionDelayMs - 10);
        QCOMPARE(device.alerts().size(), 1);
        device.harness->advance(20);
        QCOMPARE(device.alerts().size(), 2);
        QCOMPARE(device.alerts().last().title, text("common_login"));
        QCOMPARE(device.alerts().last().message, text("request_login"));
        QCOMPARE(device.alerts().last().buttons, (QStringList{text("action_later"), text("action_yes")}));

        QVERIFY(device.answer(0));
        // Declining clears the offer held in the state, and the tour starts at once, with no
        // further delay.
        QVERIFY(!device.state().offerSignIn);
        QVERIFY(device.tour().isActive());
        QCOMPARE(device.tour().step(), 1);
        // The welcome carries the company's name in capitals, so the expected text is built from
        // the same setting.
        QCOMPARE(device.tour().shownText(),
                 Lang::format(QStringLiteral("help_message_welcome_with_params"),
                              {Lang::upper(device.state().settings.nomEmpresa)}));
    }

    void readingThePoliciesOpensTheInformationScene()
    {
        FirstRunDevice device;
        QVERIFY(device.openHome());
        // Button 0 is "read". It leads to the information scene and does not count as an
        // acceptance, so no marker may be written.
        QVERIFY(device.answer(0));
        device.harness->settle();
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::aboutPanes);
        // Compares the whole list, so a second opening or another parameter would fail too.
        QCOMPARE(device.openings(SceneNames::aboutPanes),
                 (QList<QVariantMap>{{{QStringLiteral("tipo"), QStringLiteral("about")}}}));
        QVERIFY(!QFileInfo::exists(device.marker()));
        // No sign-in question behind the information scene.
        device.harness->advance(3000);
        QCOMPARE(device.alerts().size(), 1);
        // Back home, still not accepted: asked again.
        QVERIFY(device.openHome());
        QCOMPARE(device.alerts().size(), 2);
        QCOMPARE(device.alerts().last().title, text("common_policies"));
    }

    // Answering "yes" to the sign-in question must hold the tour back while the overlay covers the
    // home.
    void signingInStartsTheTourWhenTheOverlayCloses()
    {
        FirstRunDevice device;
        QVERIFY(device.openHome());
        device.answer(1);
        device.harness->advance(FirstRunPrompts::signInQuestionDelayMs + 1);
        QVERIFY(device.answer(1));
        device.harness->settle();
        QCOMPARE(device.scenes().overlayName(), SceneNames::signIn);
        QVERIFY(!device.tour().isActive());
        device.scenes().hideOverlay();
        // The order matters: the overlay goes, the customer is set, and only then is the home told
        // of the sign-in through validateUser(), which is what starts the tour.
        device.signIn();
        device.home()->validateUser({{QStringLiteral("tipo"), QStringLiteral("val")}});
        QVERIFY(device.tour().isActive());
        QVERIFY(!device.tour().isPending());
    }

    void signInQuestionOnlyOnceARun()
    {
        FirstRunDevice device;
        QVERIFY(device.openHome());
        device.acceptAndDecline();
        const qsizetype asked = device.alerts().size();
        // The policies and the sign-in make two. Coming back from the catalogue and waiting must
        // leave the count there.
        QCOMPARE(asked, 2);
        device.harness->open(SceneNames::catalogue);
        QVERIFY(device.openHome());
        device.harness->advance(3000);
        QCOMPARE(device.alerts().size(), asked);
    }

    void leavingBeforeTheSignInQuestionPutsItOffToTheNextShow()
    {
        FirstRunDevice device;
        QVERIFY(device.openHome());
        device.answer(1);
        // Leaves halfway through the delay. The question must not come up over the catalogue,
        // however long the customer stays there.
        device.harness->advance(FirstRunPrompts::signInQuestionDelayMs / 2);
        QVERIFY(device.harness->open(SceneNames::catalogue));
        device.harness->advance(3000);
        QCOMPARE(device.alerts().size(), 1);

        QVERIFY(device.openHome());
        // The delay runs again in full from the new show, and only the sign-in question is left,
        // as the policies were accepted before leaving.
        device.harness->advance(FirstRunPrompts::signInQuestionDelayMs + 1);
        QCOMPARE(device.alerts().size(), 2);
        QCOMPARE(device.alerts().last().title, text("common_login"));
    }

    void signedInCustomerGetsTheTourASecondAfterAccepting()
    {
        FirstRunDevice device;
        device.signIn();
        QVERIFY(device.openHome());
        device.answer(1);
        // The marker's first line is the customer, here C1, and the second is the acceptance. With
        // nobody signed in the first line stays empty.
        QCOMPARE(readFile(device.marker()).value_or(QByteArray()), QByteArray("C1\n1\n"));
        device.harness->advance(FirstRunPrompts::signInQuestionDelayMs + 1);
        // The single alert is the policies question. When the delay ends, the tour takes the place
        // of the sign-in question.
        QCOMPARE(device.alerts().size(), 1);
        QVERIFY(device.tour().isActive());
    }

    void acceptedPoliciesAskNothing()
    {
        FirstRunDevice device;
        device.signIn();
        // Written before the home opens and for the customer signed in above. With the acceptance
        // found there, neither a question nor the tour shows.
        QVERIFY(PoliciesMarker::write(device.harness->engine().directories(), QStringLiteral("C1")));
        QVERIFY(device.openHome());
        device.harness->advance(3000);
        QVERIFY(device.alerts().isEmpty());
        QVERIFY(!device.tour().isActive());
    }

    // Each row gives two settings and the texts the tour must go through in order, ending with its
    // close.
    void tourStepsFollowTheHeader_data()
    {
        QTest::addColumn<bool>("favourites");
        QTest::addColumn<bool>("hideCatalogue");
        QTest::addColumn<QStringList>("texts");
        const QString welcome = QStringLiteral("welcome");
        QTest::newRow("every button") << true << false
                                      << QStringList{welcome,
                                                     text("help_message_search_and_filter"),
                                                     text("help_message_regular_products"),
                                                     text("help_message_favorites"),
                                                     text("help_message_cart"),
                                                     text("help_message_settings_menu")};
        // The favourites step is skipped but keeps its number, so the tour goes from step 3 to 5
        // and shows five texts instead of six.
        QTest::newRow("no favourites: step 3 to 5")
            << false << false
            << QStringList{welcome, text("help_message_search_and_filter"), text("help_message_regular_products"),
                           text("help_message_cart"), text("help_message_settings_menu")};
        // Favourites are on here, yet the tour still ends after the welcome once the catalogue's
        // access is hidden.
        QTest::newRow("no search button: the welcome only") << true << true << QStringList{welcome};
    }
    void tourStepsFollowTheHeader()
    {
        QFETCH(bool, favourites);
        QFETCH(bool, hideCatalogue);
        QFETCH(QStringList, texts);
        FirstRunDevice device;
        // The settings go in before the home opens, because the tour follows the buttons its
        // header has.
        device.state().settings.showFavoritos = favourites;
        device.state().settings.ocultarAccesoCatalogoEntero = hideCatalogue;
        device.state().habitualFilter = false;
        QVERIFY(device.openHome());
        device.acceptAndDecline();
        QStringList shown;
        // The longest tour has six steps, so the limit of ten makes one that never ends fail the
        // comparison instead of hanging the test. The welcome is noted by a plain word because its
        // text depends on the company's name.
        for (int step = 0; step < 10 && device.tour().isActive(); ++step) {
            shown.append(device.tour().step() == 1 ? QStringLiteral("welcome") : device.tour().shownText());
            device.tapNext();
        }
        QCOMPARE(shown, texts);
        QVERIFY(!device.tour().isActive());
        QVERIFY(device.tour().shownText().isEmpty());
    }

    void headerTakesNoTapsDuringTheTour()
    {
        FirstRunDevice device;
        device.signIn();
        QVERIFY(device.openHome());
        device.answer(1);
        device.harness->advance(FirstRunPrompts::signInQuestionDelayMs + 1);
        QVERIFY(device.tour().isActive());
        // The cart's button is tapped during the tour, and the 500 ms give a wrongly accepted tap
        // time to open the scene.
        device.tapButton(HomeHeader::carro);
        device.harness->advance(500);
        QVERIFY(device.openings(SceneNames::cart).isEmpty());
        while (device.tour().isActive())
            device.tapNext();
        device.tapButton(HomeHeader::carro);
        device.harness->settle();
        // One opening shows both that the header takes taps again and that the earlier tap was not
        // kept for later.
        QCOMPARE(device.openings(SceneNames::cart).size(), 1);
    }

    void resizeDrawsTheStepAgain()
    {
        FirstRunDevice device;
        QVERIFY(device.openHome());
        device.acceptAndDecline();
        // Two taps take the tour from step 1 to step 3, far enough to tell a redrawn step from a
        // tour started over.
        device.tapNext();
        device.tapNext();
        QCOMPARE(device.tour().step(), 3);
        const QRectF before = device.tour().nextButtonRect();
        // Turns the default 375 by 667 window on its side.
        device.harness->stage().resizeWindow(QSize(667, 375));
        device.harness->settle();
        QVERIFY(device.tour().isActive());
        QCOMPARE(device.tour().step(), 3);
        QCOMPARE(device.tour().shownText(), text("help_message_regular_products"));
        // A changed rectangle shows that the step was laid out anew, and the next check that the
        // button can still be reached in the lower window.
        QVERIFY(device.tour().nextButtonRect() != before);
        QVERIFY(device.harness->stage().safeArea().contains(device.tour().nextButtonRect()));
    }

    void pictures_data() { ScreenHarness::addWindowSizes(); }
    void pictures()
    {
        QFETCH(QSize, window);
        EditionSettings edition;
        // Sets the name that the welcome shows, so that the first picture has a company in it.
        edition.nomEmpresa = QStringLiteral("Distribuciones Demo");
        FirstRunDevice device(window, edition);
        QVERIFY(device.openHome());
        device.acceptAndDecline();
        QVERIFY(device.harness->saveScreen(QStringLiteral("menu-help-1")));
        device.tapNext();
        QVERIFY(device.harness->saveScreen(QStringLiteral("menu-help-2")));
    }
};

QTEST_MAIN(TestFirstRun)
#include "tst_first_run.moc"
