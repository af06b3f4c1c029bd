// ctest-label: screen
// The home scene: its header at phone and tablet sizes, the sign-in gate, where each control
// leads, the toggles of the search and settings overlays, the back key, the history and
// receipts while a download runs, the sign-out, a resize and the download chain's release of
// the pictures.
#include "data/records_cart.h"
#include "data/records_catalogue.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_params/catalogue_params.h"
#include "modules/scene_params/search_panel_params.h"
#include "sync/credentials_check.h"
#include "sync/download_chain.h"

#include "screens/account/sign_in_overlay.h"
#include "screens/placeholder_overlay.h"

#include "../sync/sync_test_support.h"
#include "home_test_support.h"

using namespace HomeTestSupport;

namespace {

// Fills the cart in memory only; no row reaches the database. Lines are numbered from 1 on each
// call, so a second call on the same data would repeat the idlinea values.
void addCartLines(DataState &data, int count)
{
    // The quantity of 5 is kept different from the line counts the tests use, so a badge that
    // summed units would show: three lines must read "3", not "15".
    for (int line = 0; line < count; ++line) {
        CartLine cartLine;
        cartLine.idlinea = line + 1;
        cartLine.Cantidad = 5;
        data.cartLines.append(cartLine);
    }
}

} // namespace

// Qt Test runs each private slot, once per row where a slot of the same name ending in _data
// supplies rows. Every test builds its own HomeDevice, so settings, database, scenes and alerts
// never carry over from one test or row to the next. Time passes through harness->advance(), which
// is why the tests can check the state just before and just after a delay.
class TestHome : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows give the customer's state and the header ids expected from left to right in the list.
    // The columns must be declared in the order in which the rows stream their values, since
    // QFETCH finds them by name but the rows are filled by position.
    void headerShowsTheAreasOpenToTheCustomer_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("hideCatalogue");
        QTest::addColumn<bool>("habitualFilter");
        QTest::addColumn<bool>("favourites");
        QTest::addColumn<bool>("promotions");
        QTest::addColumn<bool>("documents");
        QTest::addColumn<QStringList>("ids");
        // The cart and the user button close the expected list in every row, signed in or not, so
        // the rows spell out only what comes before them.
        const QStringList tail{"carro", "user"};
        // Coupons are enabled in the settings and a promotion exists in this row, yet neither
        // button is expected, because nobody has signed in. The habitual products and favourites
        // buttons do appear; the gate stops them only when they are tapped.
        QTest::newRow("anonymous") << false << false << false << true << true << false
                                   << QStringList{"config", "habituales", "favorito"} + tail;
        QTest::newRow("signed in, everything")
            << true << false << false << true << true << true
            << QStringList{"config", "habituales", "favorito", "cupones", "promociones", "doccom"} + tail;
        // Hiding the whole catalogue takes away the search button "config", while favourites and
        // coupons stay.
        QTest::newRow("whole catalogue hidden") << true << true << false << true << false << false
                                                << QStringList{"habituales", "favorito", "cupones"} + tail;
        // With the same setting, an active habitual filter brings "config" back. Favourites are
        // switched off here, so "favorito" is the button that goes.
        QTest::newRow("hidden but habitual filter on")
            << true << true << true << false << false << false << QStringList{"config", "habituales", "cupones"} + tail;
    }
    // Everything the header depends on is set before openHome(), so the first drawing is the one
    // under test. The comparison is of whole lists: a wrong order fails just as a missing or extra
    // button does.
    void headerShowsTheAreasOpenToTheCustomer()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, hideCatalogue);
        QFETCH(bool, habitualFilter);
        QFETCH(bool, favourites);
        QFETCH(bool, promotions);
        QFETCH(bool, documents);
        QFETCH(QStringList, ids);
        HomeDevice device(QSize(375, 667));
        AppState &app = device.state();
        app.settings.ocultarAccesoCatalogoEntero = hideCatalogue;
        app.habitualFilter = habitualFilter;
        app.settings.showFavoritos = favourites;
        // Coupons are enabled in all the rows, so whether "cupones" is expected depends on the
        // sign-in alone.
        app.settings.showCupones = true;
        app.hasCommercialDocuments = documents;
        // An empty record will do, since the header's decision needs a promotion to exist and not
        // its contents.
        if (promotions)
            device.data().promotionHeaders.append(PromotionHeader{});
        if (signedIn)
            device.signIn();
        QVERIFY(device.openHome());
        QCOMPARE(device.headerIds(), ids);
    }

    void headerButtonsFitAtEverySize_data() { ScreenHarness::addWindowSizes(); }
    // Uses the fullest header, with every optional area open and a customer signed in, because
    // that is the case in which the buttons have the least room at the narrow sizes.
    void headerButtonsFitAtEverySize()
    {
        QFETCH(QSize, window);
        HomeDevice device(window);
        device.state().hasCommercialDocuments = true;
        device.state().settings.showCupones = true;
        device.data().promotionHeaders.append(PromotionHeader{});
        device.signIn();
        // The cart needs lines for the badge to be drawn; its rectangle is measured at the end.
        addCartLines(device.data(), 2);
        QVERIFY(device.openHome());
        const QStringList ids = device.headerIds();
        // Eight is the full set: config, habituales, favorito, cupones, promociones, doccom, carro
        // and user. Without this check a header that lost buttons would pass the overlap loop more
        // easily.
        QCOMPARE(ids.size(), 8);
        const QRectF safe = device.harness->stage().safeArea();
        // Each button must lie inside the safe area and touch none of the later ones. Starting the
        // inner loop at one + 1 compares each pair once: 7 + 6 + ... + 1 = 28 pairs for eight
        // buttons.
        for (qsizetype one = 0; one < ids.size(); ++one) {
            const QRectF rect = device.buttonRect(ids[one]);
            QVERIFY2(safe.contains(rect), qPrintable(ids[one]));
            for (qsizetype other = one + 1; other < ids.size(); ++other)
                QVERIFY2(!rect.intersects(device.buttonRect(ids[other])), qPrintable(ids[one] + " " + ids[other]));
        }
        // The badge is not among the header ids, so the loop above has not covered it. It is held
        // against the user button only; its position over the cart button is left free.
        QVERIFY(safe.contains(device.buttonRect(HomeHeader::globoCarro)));
        QVERIFY(!device.buttonRect(HomeHeader::globoCarro).intersects(device.buttonRect(HomeHeader::user)));
    }

    // These are the controls an anonymous user can see but not follow. The header offers them to
    // everybody, so the sign-in has to be asked for at the tap.
    void gateAsksAnonymousUsersToSignIn_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("habitual products") << "habituales";
        QTest::newRow("favourites") << "favorito";
        QTest::newRow("cart") << "carro";
    }
    // Follows one tap through the gate: the sign-in overlay opens in place of the target, nothing
    // else happens while it is up, and the answer redraws the home for the customer.
    void gateAsksAnonymousUsersToSignIn()
    {
        QFETCH(QString, control);
        HomeDevice device(QSize(375, 667));
        // The promotion and the three cart lines are there from the start but must stay out of
        // sight until the sign-in. That makes their later appearance the effect of the redraw and
        // not of new data.
        device.data().promotionHeaders.append(PromotionHeader{});
        addCartLines(device.data(), 3);
        QVERIFY(device.openHome());
        QVERIFY(!device.home()->showsBadge());
        QVERIFY(!device.headerIds().contains(HomeHeader::promociones));

        device.tapButton(control);
        device.harness->settle();
        QCOMPARE(device.scenes().overlayName(), SceneNames::signIn);
        // The sign-in asks for its form (amagarSN), which keeps the overlay flag up.
        QVERIFY(dynamic_cast<SignInOverlay *>(device.scenes().overlay()));
        QVERIFY(device.state().overlayShown);
        QVERIFY(device.home()->homeOverlayOpen());
        // Some controls change scene after a delay of 150 ms. Waiting a full second shows that no
        // such change was left pending behind the overlay.
        device.harness->advance(1000);
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);
        // The habitual products button turns this filter on when it leads to the catalogue. A tap
        // stopped at the gate must leave it off, or the next catalogue opened would be filtered.
        QVERIFY(!device.state().habitualFilter);

        // The sign-in answers: the header is drawn again for the customer.
        device.scenes().hideOverlay();
        // The customer has to be in the state before validateUser() is called, because the call
        // redraws the header and badge from that state. It also lowers the home's own overlay
        // flag, which hiding the overlay is not relied on to do.
        device.signIn();
        device.home()->validateUser({{QStringLiteral("tipo"), QStringLiteral("val")}});
        QVERIFY(!device.home()->homeOverlayOpen());
        QVERIFY(device.home()->showsBadge());
        QCOMPARE(device.home()->badgeText(), "3");
        QVERIFY(device.headerIds().contains(HomeHeader::promociones));
    }

    // Each row names a control, the scene it opens with its exact parameters, the delay in
    // milliseconds before it opens, and whether the habitual filter is on afterwards.
    void controlsLeadToTheirScenes_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<int>("delay");
        QTest::addColumn<bool>("habitualAfter");
        // Builds the expected map through the same CatalogueParams type as the scene parameters
        // use, so fields left at their defaults are encoded alike on both sides. Only tipofiltro
        // differs between the rows.
        const auto catalogue = [](const char *filter) {
            CatalogueParams params;
            params.tipofiltro = QString::fromLatin1(filter);
            return params.toParams();
        };
        // The only row that ends with the habitual filter on: this button sets it, whereas the
        // rest must leave it off.
        QTest::newRow("habitual products") << "habituales"
                                           << "catalogo" << catalogue("habituales") << 150 << true;
        QTest::newRow("favourites") << "favorito"
                                    << "catalogo" << catalogue("favoritos") << 150 << false;
        QTest::newRow("coupons") << "cupones"
                                 << "cuponList" << QVariantMap() << 150 << false;
        QTest::newRow("promotions") << "promociones"
                                    << "catalogo" << catalogue("promociones") << 150 << false;
        // The documents and the cart open with no delay, so the test skips its timing check for
        // them.
        QTest::newRow("documents") << "doccom"
                                   << "docscomerciales" << QVariantMap() << 0 << false;
        QTest::newRow("cart") << "carro"
                              << "finpedido" << QVariantMap() << 0 << false;
        // The badge takes taps of its own and must lead where the cart button does, or part of the
        // cart would not react as expected.
        QTest::newRow("cart badge") << "globoCarro"
                                    << "finpedido" << QVariantMap() << 0 << false;
    }
    void controlsLeadToTheirScenes()
    {
        QFETCH(QString, control);
        QFETCH(QString, scene);
        QFETCH(QVariantMap, params);
        QFETCH(int, delay);
        QFETCH(bool, habitualAfter);
        HomeDevice device(QSize(768, 1024));
        device.state().hasCommercialDocuments = true;
        device.state().settings.showCupones = true;
        device.state().habitualFilter = true;
        device.data().promotionHeaders.append(PromotionHeader{});
        addCartLines(device.data(), 1);
        device.signIn();
        // A hidden scene from before (the home's show discards only the previous one), which
        // every control discards.
        QVERIFY(device.openHome());
        // The product sheet is opened before the coupon sheet so that it is not the scene just
        // before the home. The home's show drops the coupon sheet and leaves the product sheet
        // hidden, which gives the control something to discard.
        QVERIFY(device.harness->open(SceneNames::productSheet));
        QVERIFY(device.harness->open(SceneNames::couponInfo));
        QVERIFY(device.openHome());
        // The filter starts on only for the coupons, which have to clear it. For the habitual
        // products it starts off, so that finding it on afterwards proves the button set it.
        device.state().habitualFilter = control == HomeHeader::cupones;
        // Confirms that the hidden scene really survived up to this point; otherwise its absence
        // after the tap would prove nothing.
        QVERIFY(device.scenes().sceneNames().contains(SceneNames::productSheet));

        device.tapButton(control);
        // Brackets the delay from both sides: with 150, the home is still current at 130 ms and
        // the change is due at 150 ms.
        if (delay > 0) {
            device.harness->advance(delay - 20);
            QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);
            device.harness->advance(20);
        }
        device.harness->settle();
        QCOMPARE(device.scenes().currentSceneName(), scene);
        // A list holding a single map checks two things at once, the parameters and that the scene
        // was opened exactly once.
        QCOMPARE(device.openings(scene), QList<QVariantMap>{params});
        QVERIFY(!device.scenes().sceneNames().contains(SceneNames::productSheet));
        QCOMPARE(device.state().habitualFilter, habitualAfter);
    }

    // The search takes one of two overlays: the panel when the catalogue is open to the customer,
    // the bar when the whole catalogue is hidden.
    void searchAndUserButtonsToggle_data()
    {
        QTest::addColumn<bool>("hideCatalogue");
        QTest::addColumn<QString>("overlay");
        QTest::newRow("search panel") << false << "searchmenu";
        QTest::newRow("search bar") << true << "searchmenu2";
    }
    // Checks the flag by which the home remembers that an overlay still owes it an answer, first
    // for the search and then for the side menu.
    void searchAndUserButtonsToggle()
    {
        QFETCH(bool, hideCatalogue);
        QFETCH(QString, overlay);
        HomeDevice device(QSize(375, 667));
        device.state().settings.ocultarAccesoCatalogoEntero = hideCatalogue;
        // Needed by the second row: with the catalogue hidden, the "config" button exists only
        // while the habitual filter is on.
        device.state().habitualFilter = true;
        device.state().settings.filtroDefectoCategoria = QStringLiteral("marcas");
        QVERIFY(device.openHome());

        device.tapButton(HomeHeader::config);
        device.harness->settle();
        QCOMPARE(device.scenes().overlayName(), overlay);
        // The search opens on the category set as default in the settings, here "marcas", and its
        // second parameter stays unset.
        const SearchPanelParams search{QStringLiteral("marcas"), std::nullopt};
        QCOMPARE(device.openings(overlay), QList<QVariantMap>{search.toParams()});
        QVERIFY(device.home()->awaitsOverlayAnswer());

        // The search stays open beside the home: a second tap only clears the flag.
        device.tapButton(HomeHeader::config);
        device.harness->settle();
        QVERIFY(!device.home()->awaitsOverlayAnswer());
        QCOMPARE(device.openings(overlay).size(), 1);
        // The second tap left the overlay on the screen, so it is closed by hand before the user
        // button is tried.
        device.scenes().hideOverlay();
        device.harness->settle();

        device.tapButton(HomeHeader::user);
        device.harness->settle();
        QCOMPARE(device.scenes().overlayName(), SceneNames::sideMenu);
        QVERIFY(device.home()->awaitsOverlayAnswer());
        // An empty result is how the menu reports that it closed without a choice. It must still
        // clear the flag, or the next tap on the button would be taken for the closing one.
        device.home()->resumeSettings(std::nullopt);
        QVERIFY(!device.home()->awaitsOverlayAnswer());
    }

    // An overlay closed with the back key must still answer the home, even with nothing to say.
    // Were it to close silently, both the home's waiting flag and the shared overlayShown would
    // stay up.
    void placeholderSearchAnswersNothingAsItCloses()
    {
        HomeDevice device(QSize(375, 667));
        // The shipped placeholder, not the harness's stub.
        device.scenes().registerScene(SceneNames::searchPanel,
                                      [&device] { return std::make_unique<PlaceholderOverlay>(device.state()); });
        QVERIFY(device.openHome());
        device.tapButton(HomeHeader::config);
        device.harness->settle();
        QVERIFY(device.home()->awaitsOverlayAnswer());
        QVERIFY(device.harness->pressBack());
        device.harness->settle();
        QVERIFY(!device.scenes().isOverlayShowing());
        QVERIFY(!device.home()->awaitsOverlayAnswer());
        QVERIFY(!device.state().overlayShown);
    }

    // The back key on the home asks before leaving, with the company's name as the title. Only the
    // refusal is followed here: the home must stay current.
    void backKeyAtHomeAsksToLeave()
    {
        HomeDevice device(QSize(375, 667));
        device.state().settings.nomEmpresa = QStringLiteral("Distribuciones Norte");
        QVERIFY(device.openHome());
        // The answer is queued before the key is pressed. Index 0 is the first button, which is
        // cancel, as the list of buttons below confirms.
        device.harness->alerts().answerNext(0);
        QVERIFY(device.harness->pressBack());
        device.harness->advance(10);
        QCOMPARE(device.harness->alerts().shown().size(), 1);
        const Alert alert = device.harness->alerts().shown().first();
        QCOMPARE(alert.title, "Distribuciones Norte");
        QCOMPARE(alert.message, text("alert_logout_confirmation_request"));
        QCOMPARE(alert.buttons, (QStringList{text("action_cancel"), text("action_accept")}));
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);
    }

    // The columns hold the menu's choice, the scene it opens once nothing is downloading, and the
    // alert shown in its place during a download. The two history rows share a scene and an alert
    // and differ only in the "tipo" parameter.
    void historyAndReceiptsWaitForTheirImport_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("codi");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("orders") << "docshistoryP"
                                << ""
                                << "docshistory" << QVariantMap{{"tipo", "P"}} << text("common_document_history")
                                << text("document_import_in_progress");
        QTest::newRow("all documents") << "docshistory"
                                       << ""
                                       << "docshistory" << QVariantMap() << text("common_document_history")
                                       << text("document_import_in_progress");
        QTest::newRow("receipts") << "cobros"
                                  << ""
                                  << "cobros" << QVariantMap() << text("document_type_receipt")
                                  << text("document_type_receipt_import_in_progress");
    }
    // Makes the same choice twice on one home, first during a download and then after it, so that
    // the download flag is the only thing that differs between the alert and the opening.
    void historyAndReceiptsWaitForTheirImport()
    {
        QFETCH(QString, row);
        QFETCH(QString, codi);
        QFETCH(QString, scene);
        QFETCH(QVariantMap, params);
        QFETCH(QString, title);
        QFETCH(QString, message);
        HomeDevice device(QSize(375, 667));
        device.signIn();
        QVERIFY(device.openHome());

        device.state().downloading = true;
        // Hands over the result the side menu would give as it closes, without opening the menu.
        device.home()->resumeSettings(SettingsResult{row, codi});
        device.harness->settle();
        QCOMPARE(device.harness->alerts().shown().size(), 1);
        QCOMPARE(device.harness->alerts().shown().first().title, title);
        QCOMPARE(device.harness->alerts().shown().first().message, message);
        QCOMPARE(device.harness->alerts().shown().first().buttons, QStringList{text("action_accept")});
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);

        // Once nothing downloads, an empty list opens all the same.
        device.state().downloading = false;
        device.home()->resumeSettings(SettingsResult{row, codi});
        device.harness->settle();
        QCOMPARE(device.scenes().currentSceneName(), scene);
        // One opening in total also shows that the blocked first attempt was dropped and not kept
        // for later.
        QCOMPARE(device.openings(scene), QList<QVariantMap>{params});
    }

    // The identification setting decides where a sign-out ends: at the home without a customer, or
    // at the splash that asks for one.
    void signOutLeavesAnAnonymousHome_data()
    {
        QTest::addColumn<bool>("identification");
        QTest::addColumn<QString>("scene");
        QTest::newRow("anonymous home") << false << "menu";
        QTest::newRow("back to the splash") << true << "identify";
    }
    // Checks what a sign-out removes (the user, the stored credentials, the cart in memory) and
    // what it keeps (the cart rows in the database).
    void signOutLeavesAnAnonymousHome()
    {
        QFETCH(bool, identification);
        QFETCH(QString, scene);
        HomeDevice device(QSize(375, 667));
        device.state().settings.identification = identification;
        device.signIn();
        addCartLines(device.data(), 2);
        // This row is independent of the two lines in memory. It is counted after the sign-out to
        // show that the database table is left alone.
        QVERIFY(device.run(QStringLiteral("INSERT INTO LinVentaTemp (idlinea) VALUES (1)")));
        QVERIFY(StoredCredentials::store(device.harness->engine().directories(), QStringLiteral("C1"),
                                         QStringLiteral("secreto")));
        // Makes sure the credentials were really written, so that their absence later is the work
        // of the sign-out.
        QVERIFY(StoredCredentials::exists(device.harness->engine().directories()));
        QVERIFY(device.openHome());
        QVERIFY(device.home()->showsBadge());

        device.home()->resumeSettings(SettingsResult{QStringLiteral("exit"), {}});
        // The indicator is up as soon as the choice is made, while the sign-out itself runs
        // signOutBusyMs later. Checking it before any time passes proves that order.
        QVERIFY(device.harness->app().busyIndicator().textItem());
        device.harness->advance(HomeScene::signOutBusyMs + 10);
        device.harness->settle();
        // The indicator goes also when the home has left for the splash.
        QVERIFY(!device.harness->app().busyIndicator().textItem());
        QCOMPARE(device.state().user, "");
        QVERIFY(!StoredCredentials::exists(device.harness->engine().directories()));
        QVERIFY(device.data().cartLines.isEmpty());
        QCOMPARE(device.scalar(QStringLiteral("SELECT COUNT(*) FROM LinVentaTemp")).toInt(), 1);
        QCOMPARE(device.scenes().currentSceneName(), scene);
        // Only in this case is the home still the current scene, redrawn without the badge and the
        // coupons although the coupon setting was never touched by the test.
        if (!identification) {
            QVERIFY(!device.home()->showsBadge());
            QVERIFY(!device.headerIds().contains(HomeHeader::cupones));
        }
    }

    // Expected parameters for each kind of search result. An empty map stands for a result that
    // must open nothing.
    void searchResultsOpenTheCatalogueOnce_data()
    {
        QTest::addColumn<QString>("tipofiltro");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QVariantMap>("params");
        const auto catalogue = [](const QString &filter, const QString &value) {
            CatalogueParams params;
            params.tipofiltro = filter;
            params.valor = value;
            return params.toParams();
        };
        // The result carries no value here: "BEB" has to come from the category filter in the
        // shared state, which the test sets before the answer.
        QTest::newRow("category") << "categoria"
                                  << "" << catalogue("categoria", "BEB");
        // The brand changes its name on the way: the search answers "marca" and the catalogue is
        // opened with "filtromarca".
        QTest::newRow("brand") << "marca"
                               << "M3" << catalogue("filtromarca", "M3");
        QTest::newRow("text") << "buscar"
                              << "aceite" << catalogue("buscar", "aceite");
        QTest::newRow("table") << "taula"
                               << "1" << QVariantMap();
    }
    // Two identical answers in a row must lead to one opening of the catalogue, after the filter
    // delay.
    void searchResultsOpenTheCatalogueOnce()
    {
        QFETCH(QString, tipofiltro);
        QFETCH(QString, valor);
        QFETCH(QVariantMap, params);
        HomeDevice device(QSize(375, 667));
        QVERIFY(device.openHome());
        // Opening the search raises the home's waiting flag. The overlay is then hidden without an
        // answer, so the answers below are the ones that lower it.
        device.tapButton(HomeHeader::config);
        device.harness->settle();
        device.scenes().hideOverlay();
        device.harness->settle();
        // The search sets the category it closes on; the panel answers in both of its closing
        // phases, so the home hears the same result twice.
        device.state().categoryFilter = QStringLiteral("BEB");
        const SearchResult result{tipofiltro, valor};
        device.home()->resumeSearch(result);
        device.home()->resumeSearch(result);
        QVERIFY(!device.home()->awaitsOverlayAnswer());
        // Stops 10 ms short of the delay to show that the catalogue does not open early, then goes
        // the rest of the way.
        device.harness->advance(HomeScene::filterDelayMs - 10);
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);
        device.harness->advance(10);
        device.harness->settle();
        // An extra second gives a duplicate opening time to happen, which the count of openings
        // would then reveal.
        device.harness->advance(1000);
        if (params.isEmpty()) {
            QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);
            return;
        }
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::catalogue);
        QCOMPARE(device.openings(SceneNames::catalogue), QList<QVariantMap>{params});
    }

    // Both a show and a resize schedule a check of the server's data after dataCheckDelayMs.
    // LastCheck::Never starts the device with no recorded check, so the first one is not skipped
    // as recent.
    void showAndResizeRunTheDataCheckHalfASecondLater()
    {
        HomeDevice device(QSize(375, 667), {}, HomeDevice::LastCheck::Never);
        QVERIFY(device.openHome());
        device.harness->advance(HomeScene::dataCheckDelayMs + 110);
        QCOMPARE(device.dataChecks, 1);
        // As if the last check were long ago again.
        device.harness->engine().preferences().remove(QStringLiteral("app"),
                                                      QStringLiteral("lastCheckRemoteDataUpdate"));

        device.harness->stage().resizeWindow(QSize(667, 375));
        // The delay counts from the resize: 10 ms before it is over the count is unchanged, and
        // 120 ms later, 110 ms past it, the second check has run.
        device.harness->advance(HomeScene::dataCheckDelayMs - 10);
        QCOMPARE(device.dataChecks, 1);
        device.harness->advance(120);
        QCOMPARE(device.dataChecks, 2);
    }

    // What happens halfway through the delay, and how many checks should have run in the end.
    void theDataCheckOfAShowOutlivesALeaving_data()
    {
        QTest::addColumn<QString>("within");
        QTest::addColumn<int>("checks");
        QTest::newRow("left for another scene: checked all the same") << "leave" << 1;
        QTest::newRow("drawn again in place: checked once") << "redraw" << 1;
        QTest::newRow("removed: not checked") << "remove" << 0;
    }
    // The pending check belongs to the home and not to its being on display: it survives a change
    // of scene, is not doubled by a redraw, and goes when the home is removed.
    void theDataCheckOfAShowOutlivesALeaving()
    {
        QFETCH(QString, within);
        QFETCH(int, checks);
        HomeDevice device(QSize(375, 667), {}, HomeDevice::LastCheck::Never);
        QVERIFY(device.openHome());
        // Half the delay is enough to have a check pending without its having run.
        device.harness->advance(HomeScene::dataCheckDelayMs / 2);
        QCOMPARE(device.dataChecks, 0);
        if (within == QLatin1String("leave"))
            QVERIFY(device.harness->open(SceneNames::catalogue));
        else if (within == QLatin1String("redraw"))
            QVERIFY(device.openHome());
        else
            device.scenes().removeScene(SceneNames::home);
        // Three times the delay covers the check of the first show and one restarted by the
        // redraw, so a doubled check would be counted as 2.
        device.harness->advance(3 * HomeScene::dataCheckDelayMs);
        QCOMPARE(device.dataChecks, checks);
    }

    // The statistics have to be sent while the customer is still known, because the user's code is
    // part of the file name and the sign-out empties it.
    void signOutUploadsTheStatisticsOfTheUserLeaving()
    {
        FtpFixture ftp;
        QVERIFY(ftp.start());
        // Writing a file creates the folder the upload goes to. Its name does not match the
        // sessions_ pattern below, so it is not counted.
        QVERIFY(ftp.writeFile(QStringLiteral("Pellamo/actions/.keep"), {}));
        HomeDevice device(QSize(375, 667));
        // The edition as the start-up would have loaded it.
        SyncTestSupport::useServer(device.state().settings, ftp);
        device.state().settings.ftpFolder = QStringLiteral("Pellamo/");
        QVERIFY(device.banner(QStringLiteral("b1"), QStringLiteral("A"), QStringLiteral("A1"), 1));
        device.signIn();
        QVERIFY(device.openHome());
        // A tap on the only banner records one "DES" entry for A1, which is what there is to
        // upload.
        device.harness->tap(device.home()->body().tileRect(0)->center());
        device.harness->advance(1000);
        device.harness->settle();
        // Goes back to the home whatever the tile opened, so that the sign-out starts from the
        // home on display.
        QVERIFY(device.openHome());

        QCOMPARE(device.userStats(QStringLiteral("DES"), QStringLiteral("A1")), 1);
        device.home()->resumeSettings(SettingsResult{QStringLiteral("exit"), {}});
        device.harness->advance(HomeScene::signOutBusyMs + 10);
        const QDir actions(QDir(ftp.rootPath()).filePath(QStringLiteral("Pellamo/actions")));
        // The pattern asks for the code C1 in the name, although the user in the state is already
        // empty when the folder is listed.
        const QStringList sent = actions.entryList({QStringLiteral("sessions_*_C1.dll")}, QDir::Files);
        QCOMPARE(sent.size(), 1);
        const QByteArray script = ftp.readFile(QStringLiteral("Pellamo/actions/") + sent.first());
        QVERIFY(script.contains("'DES'"));
        QVERIFY(script.contains("'A1'"));
        QCOMPARE(device.state().user, "");
    }

    // The number of columns follows the window's width, and the six banners are spread again at
    // each change.
    void resizeRedrawsTheGridColumns()
    {
        HomeDevice device(QSize(375, 667));
        for (int banner = 1; banner <= 6; ++banner)
            QVERIFY(device.banner(QStringLiteral("b%1").arg(banner), QStringLiteral("SC"), {}, banner));
        QVERIFY(device.openHome());
        QCOMPARE(device.home()->body().columns(), 2);
        // The table has one row besides those of the banners. Six banners in two columns take
        // three rows, 1 + 3 = 4; in three columns they take two, 1 + 2 = 3.
        QCOMPARE(device.home()->body().table()->rowCount(), 1 + 3);

        device.harness->stage().resizeWindow(QSize(667, 375));
        device.harness->settle();
        QCOMPARE(device.home()->body().columns(), 3);
        QCOMPARE(device.home()->body().table()->rowCount(), 1 + 2);

        // Going back to the first size shows that the columns are worked out anew and do not just
        // grow.
        device.harness->stage().resizeWindow(QSize(375, 667));
        device.harness->settle();
        QCOMPARE(device.home()->body().columns(), 2);
    }

    // The download chain makes the home let go of its pictures before it works on them, and with
    // them of the carousel's timer. The next drawing has to bring both back.
    void downloadReleasesThePicturesUntilTheNextDrawing()
    {
        HomeDevice device(QSize(375, 667));
        // Two highlights, so that the carousel has something to turn to and its timer runs.
        QVERIFY(device.highlight(QStringLiteral("h1"), QStringLiteral("SC"), {}, 1));
        QVERIFY(device.highlight(QStringLiteral("h2"), QStringLiteral("SC"), {}, 2));
        QVERIFY(device.openHome());
        QVERIFY(device.home()->body().hasCarousel());
        QVERIFY(device.home()->body().isTimerRunning());

        device.harness->app().app().downloadChain().checkAndDownload();
        // Checked with no time passing in between: the release happens within the call to
        // checkAndDownload(), not on a later turn of the event loop.
        QVERIFY(!device.home()->body().isBuilt());
        QVERIFY(!device.home()->body().isTimerRunning());

        // An empty answer signs nobody in but still redraws the home, which is the drawing that
        // rebuilds the body.
        device.home()->validateUser({});
        QVERIFY(device.home()->body().hasCarousel());
        QVERIFY(device.home()->body().isTimerRunning());
    }

    // Saves screens to be looked at and compares nothing. Four windows with three states each,
    // signed in, anonymous and empty, give twelve pictures.
    void pictures()
    {
        const QList<QSize> windows{QSize(375, 667), QSize(667, 375), QSize(768, 1024), QSize(1024, 768)};
        for (const QSize &window : windows) {
            for (const bool signedIn : {true, false}) {
                HomeDevice device(window);
                device.state().hasCommercialDocuments = true;
                device.state().settings.showCupones = true;
                device.data().promotionHeaders.append(PromotionHeader{});
                QVERIFY(device.highlight(QStringLiteral("h1"), QStringLiteral("W"),
                                         QStringLiteral("https://example.com/"), 1,
                                         QStringLiteral("Nueva temporada de aceites")));
                QVERIFY(device.highlight(QStringLiteral("h2"), QStringLiteral("SC"), {}, 2));
                // The captions mix short, long, accented and empty texts, so that the pictures
                // show how a tile deals with each of them.
                const QStringList captions{
                    "Aceites", "Conservas del mar", "Lácteos y quesos", "Bebidas", "Limpieza e higiene profesional",
                    ""};
                for (int banner = 0; banner < captions.size(); ++banner)
                    QVERIFY(device.banner(QStringLiteral("b%1").arg(banner), QStringLiteral("SC"), {}, banner + 1,
                                          captions[banner]));
                if (signedIn) {
                    device.signIn();
                    addCartLines(device.data(), 3);
                }
                QVERIFY(device.openHome());
                QVERIFY(
                    device.harness->saveScreen(signedIn ? QStringLiteral("menu") : QStringLiteral("menu-anonymous")));
            }
            // A device with no banners, highlights or customer shows what the home looks like
            // before there is any content.
            HomeDevice empty(window);
            QVERIFY(empty.openHome());
            QVERIFY(empty.harness->saveScreen(QStringLiteral("menu-empty")));
        }
    }
};

QTEST_MAIN(TestHome)
#include "tst_home.moc"
