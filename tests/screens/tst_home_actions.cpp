// ctest-label: net
// What the home does with the side menu's choices: web links opened only when they are web
// addresses, the scenes and overlays each row leads to (through the sign-in gate where a
// customer is needed), a server query answered by a loopback query server, the newsletter
// request that reaches a loopback FTP server, and the copy of the last order.
#include "data/readers_documents.h"
#include "engine/testing/recording_opener.h"
#include "modules/scene_params/settings_result.h"
#include "ui/selection_params.h"

#include "../fixtures/ftp_fixture.h"
#include "../fixtures/http_fixture.h"
#include "../fixtures/http_settled.h"
#include "../sync/sync_test_support.h"
#include "home_test_support.h"

#include <QDir>

using namespace HomeTestSupport;

namespace {

// The path the query server answers in these tests. It has to equal the path the home asks for
// under hostNdController. Despite its ending, the reply served there is plain text.
const QString kQueryPath = QStringLiteral("/SYNC/DISP1/durvelpc.zip");

struct ActionsDevice : HomeDevice
{
    explicit ActionsDevice()
        : HomeDevice(QSize(375, 667))
    {
        harness->standInFor({SceneNames::customerData, SceneNames::queries, SceneNames::contact, SceneNames::aboutPanes,
                             SceneNames::questionForm, SceneNames::languageSelector, SceneNames::signIn,
                             SceneNames::selection});
    }

    // Acts as the side menu closing on a row: it passes the result straight to the home and lets
    // the scenes settle. The home must already be open. Replies from the network may still be on
    // their way when it returns, so tests that need them wait with QTRY_.
    void choose(const QString &tipo, const QString &codi = {}) const
    {
        home()->resumeSettings(SettingsResult{tipo, codi});
        harness->settle();
    }
    // Gives all the alerts shown so far and not just the open one, so the counts grow through a
    // test and last() is the latest.
    QList<Alert> alerts() const { return harness->alerts().shown(); }
};

} // namespace

// Every test starts from a fresh ActionsDevice with no customer signed in. Those that need a
// server start one on the loopback address first and point the edition's settings at it.
class TestHomeActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The last three rows are refused for different reasons: no address at all, a scheme that is
    // not of the web, and a web scheme with no host behind it.
    void linksOpenOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("catalogue") << "catalogo"
                                   << "https://example.com/catalogue.pdf" << true;
        QTest::newRow("manual") << "manual"
                                << "http://example.com/manual" << true;
        QTest::newRow("social") << "instagram"
                                << "https://photos.example.com/shop" << true;
        QTest::newRow("empty link") << "facebook"
                                    << "" << false;
        QTest::newRow("not a web address") << "twitter"
                                           << "javascript:alert(1)" << false;
        QTest::newRow("malformed") << "linkedin"
                                   << "http://" << false;
    }
    // Neither outcome may leave the home: an accepted link goes to the opener and a refused one
    // does nothing.
    void linksOpenOnlyWebAddresses()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, address);
        QFETCH(bool, opens);
        ActionsDevice device;
        EditionSettings &settings = device.state().settings;
        // All seven links get the same address, so a row needs only the menu's choice and not the
        // setting that belongs to it.
        for (QString *link : {&settings.urlCatalogo, &settings.urlManual, &settings.urlFacebook, &settings.urlTwitter,
                              &settings.urlYoutube, &settings.urlInstagram, &settings.urlLinkedin})
            *link = address;
        QVERIFY(device.openHome());
        device.choose(tipo);
        // The recording opener notes the addresses in place of starting a browser. Comparing the
        // full list also catches a link that was opened twice.
        const QList<QUrl> opened = device.harness->engine().recordingOpener().opened;
        QCOMPARE(opened, opens ? QList<QUrl>{QUrl(address)} : QList<QUrl>());
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);
    }

    // Customer data and queries come twice, because without a customer they lead to the sign-in
    // instead. The other rows are open to everybody.
    void rowsLeadToTheirScenes_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QVariantMap>("params");
        // The parameters with which the question form and the language selector are opened.
        const QVariantMap hidden{{"amagarSN", true}};
        QTest::newRow("customer data") << "misdatos" << true << "fichausuario" << QVariantMap();
        QTest::newRow("customer data, nobody signed in") << "misdatos" << false << "validateuser" << QVariantMap();
        QTest::newRow("queries") << "consultas" << true << "consultas" << QVariantMap();
        QTest::newRow("queries, nobody signed in") << "consultas" << false << "validateuser" << QVariantMap();
        QTest::newRow("contact") << "contacto" << false << "contacto" << QVariantMap();
        QTest::newRow("information") << "about" << false << "about2" << QVariantMap{{"tipo", "about"}};
        QTest::newRow("question") << "pregunta" << false << "pregunta" << hidden;
        QTest::newRow("language") << "idioma" << false << "lang.lang_selector" << hidden;
    }
    void rowsLeadToTheirScenes()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, signedIn);
        QFETCH(QString, opened);
        QFETCH(QVariantMap, params);
        ActionsDevice device;
        if (signedIn)
            device.signIn();
        QVERIFY(device.openHome());
        device.choose(tipo);
        // A row may lead to a scene or to an overlay, so either is accepted under the expected
        // name. Which one it was decides whether the home's overlay flag is checked at the end.
        const bool overlay = device.scenes().overlayName() == opened;
        QVERIFY2(overlay || device.scenes().currentSceneName() == opened,
                 qPrintable(device.scenes().currentSceneName()));
        // The sign-in is opened by the gate with parameters of its own, which the row's empty map
        // does not describe.
        if (opened != SceneNames::signIn)
            QCOMPARE(device.openings(opened), QList<QVariantMap>{params});
        if (overlay)
            QVERIFY(device.home()->homeOverlayOpen());
    }

    // In a reply, "@@" separates records, ";" separates fields and "#" parts a field's name from
    // its value. A single field is short enough for an alert, so "Saldo#125,40" becomes "Saldo
    // 125,40"; anything longer goes to the list.
    void aServerQueryShowsItsAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("alert"); // the alert's message, "" for none
        QTest::addColumn<bool>("listShown");
        QTest::newRow("one field") << 200 << "Saldo#125,40"
                                   << "Saldo 125,40" << false;
        // Empty records and empty fields do not count: with the outer "@@" and the last ";" left
        // out, one field remains and the alert is the same as above.
        QTest::newRow("one field between separators") << 200 << "@@Saldo#125,40;@@"
                                                      << "Saldo 125,40" << false;
        QTest::newRow("one record of two fields") << 200 << "Pedido#P1;Importe#12"
                                                  << "" << true;
        QTest::newRow("two records") << 200 << "Pedido#P1;Importe#12@@Pedido#P2;Importe#30"
                                     << "" << true;
        QTest::newRow("empty answer") << 200 << "" << text("online_inquiry_no_data") << false;
        // The body of a failed reply is never shown; the status alone leads to the general
        // message.
        QTest::newRow("server error") << 500 << "<html>error</html>" << text("error_online_inquiry_failed") << false;
    }
    // Covers the whole way of a query: its parameters are read from the database, sent in a
    // request header, and the reply is shown as an alert or as a list.
    void aServerQueryShowsItsAnswer()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, alert);
        QFETCH(bool, listShown);
        HttpFixture http;
        QVERIFY2(http.start({HttpFixture::route(kQueryPath, status, reply)}), qPrintable(http.errorString()));
        ActionsDevice device;
        device.signIn();
        // The fixture's port is known only once it has started, so the host is set after start()
        // and before the query is chosen.
        device.state().settings.hostNdController = QStringLiteral("http://127.0.0.1:%1").arg(http.port());
        QVERIFY(device.run(QStringLiteral("INSERT INTO QUERY (ID, CODE, NAME, TYPE_QUERY) VALUES (7, 'SALDO', "
                                          "'Balance', 'Pellamo')")));
        // The parameters are inserted with number 2 before number 1 on purpose. The request must
        // follow NUMPARAM and not the order of insertion: first the customer, then the date.
        QVERIFY(device.run(QStringLiteral("INSERT INTO QUERY_PARAMS (IDQUERY, NUMPARAM, TYPE) VALUES (7, 2, 'FEC'), "
                                          "(7, 1, 'CLI')")));
        QVERIFY(device.openHome());
        device.choose(QStringLiteral("query"), QStringLiteral("SALDO"));
        // The request travels over a real socket, so the test keeps the event loop turning until
        // it arrives.
        QTRY_COMPARE(http.requests().size(), 1);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        // The header joins the query's code and its parameter values with semicolons: "SALDO",
        // then "C1" for the CLI parameter, then today's date for FEC.
        QCOMPARE(QString::fromUtf8(http.requests().first().header("response_query")), "SALDO;C1;" + today);

        if (!alert.isEmpty()) {
            QTRY_COMPARE(device.alerts().size(), 1);
            QCOMPARE(device.alerts().first().title, text("nav_online_inquiry"));
            QCOMPARE(device.alerts().first().message, alert);
            QCOMPARE(device.alerts().first().buttons, QStringList{text("action_accept")});
        } else if (listShown) {
            QTRY_COMPARE(device.scenes().overlayName(), SceneNames::selection);
            // value(0) gives an empty map if nothing was opened, so a failure shows up in the
            // comparisons below and not as an access out of range.
            const PopupParams params = PopupParams::fromParams(device.openings(SceneNames::selection).value(0));
            QCOMPARE(params.tipo, "query");
            // The list receives the reply as the server sent it, separators included; the home
            // splits it only to choose between alert and list.
            QCOMPARE(params.valores, reply);
            QVERIFY(device.home()->homeOverlayOpen());
        } else {
            QTRY_VERIFY(httpRequestsSettled());
            QCoreApplication::processEvents();
            QVERIFY(device.alerts().isEmpty());
            QVERIFY(!device.scenes().isOverlayShowing());
        }
    }

    // Refuses the request once and accepts it once on the same device, so that the file on the
    // server can only come from the acceptance.
    void theNewsletterRequestReachesTheBackOffice()
    {
        FtpFixture ftp;
        QVERIFY(ftp.start());
        // Creates the folder the request is uploaded to; the file itself matches neither of the
        // mail_ patterns.
        QVERIFY(ftp.writeFile(QStringLiteral("Pellamo/actions/.keep"), {}));
        ActionsDevice device;
        SyncTestSupport::useServer(device.state().settings, ftp);
        device.state().settings.ftpFolder = QStringLiteral("Pellamo/");
        device.state().settings.emailNewsLetter = QStringLiteral("news@example.com");
        device.signIn();
        QVERIFY(device.openHome());

        device.harness->alerts().answerNext(1); // no: nothing is sent
        device.choose(QStringLiteral("newsletter"));
        QCOMPARE(device.alerts().size(), 1);
        QCOMPARE(device.alerts().first().message, text("request_confirmation_to_newsletter_registration"));
        const QDir actions(QDir(ftp.rootPath()).filePath(QStringLiteral("Pellamo/actions")));
        // The upload folder is looked at right after the refusal, before the second attempt could
        // put anything there.
        QCOMPARE(actions.entryList({QStringLiteral("mail_*")}, QDir::Files).size(), 0);

        device.harness->alerts().answerNext(0);
        device.choose(QStringLiteral("newsletter"));
        const QStringList sent = actions.entryList({QStringLiteral("mail_*_C1.dll")}, QDir::Files);
        // The name is built from the time and the customer's code. The time can be compared
        // exactly because the test device runs on a set clock.
        QCOMPARE(sent, QStringList{"mail_20260316101500_C1.dll"});
        QCOMPARE(sent.size(), 1);
        QCOMPARE(ftp.readFile(QStringLiteral("Pellamo/actions/") + sent.first()), "news@example.com;NEWSLETTER;C1");
        // Three in all: the question that was refused, the question that was accepted, and the
        // confirmation that follows the upload.
        QCOMPARE(device.alerts().size(), 3);
        QCOMPARE(device.alerts().last().title, text("common_newsletter"));
        QCOMPARE(device.alerts().last().message, text("confirmation_request_processed"));
        // The scratch copy holding the customer's code is gone.
        const QDir scratch(QDir(device.state().cacheDirectory).filePath(QStringLiteral("Tmp")));
        QCOMPARE(scratch.entryList({QStringLiteral("mail_*")}, QDir::Files).size(), 0);
    }

    // Two failures that the user must be able to tell apart: a server that does not answer, and no
    // network at all. No customer is signed in, so the request does not depend on one.
    void theNewsletterNeedsTheNetworkAndSaysWhenItFails()
    {
        ActionsDevice device;
        device.state().settings.emailNewsLetter = QStringLiteral("news@example.com");
        device.state().settings.ftpHost = QStringLiteral("127.0.0.1");
        // Nothing listens on this port, so the connection is refused on the machine itself and the
        // upload fails without waiting for a timeout.
        device.state().settings.ftpPort = HttpFixture::closedPort();
        QVERIFY(device.openHome());
        device.harness->alerts().answerNext(0);
        device.choose(QStringLiteral("newsletter"));
        // The confirmation question comes first in the list of alerts, which is why the failure is
        // read from last().
        QCOMPARE(device.alerts().last().message, text("error_file"));

        // Replaces the start-up's test for a connection, so the home believes it is offline while
        // the machine's network stays as it is.
        device.harness->app().app().startup().hooks.checkInternet = [] { return false; };
        // The failure's alert is still open. It has to be closed before an answer is queued, so
        // that the queued answer goes to the new question.
        QVERIFY(device.harness->alerts().answer(0)); // the failure's alert
        device.harness->alerts().answerNext(0);
        device.choose(QStringLiteral("newsletter"));
        QCOMPARE(device.alerts().last().title, text("error_network"));
        QCOMPARE(device.alerts().last().message, text("error_network_required"));
    }

    // A newsletter address that is a web page that answers opens in the browser, unasked.
    void aNewsletterPageOpensInTheBrowser()
    {
        // The address must really answer before it is opened, hence a server with this one page.
        HttpFixture http;
        QVERIFY2(http.start({HttpFixture::route(QStringLiteral("/news"), 200, QStringLiteral("<html/>"))}),
                 qPrintable(http.errorString()));
        ActionsDevice device;
        device.state().settings.emailNewsLetter = http.url(QStringLiteral("/news")).toString();
        QVERIFY(device.openHome());
        device.choose(QStringLiteral("newsletter"));
        // The page is asked for over the network first, so the opening comes some time after
        // choose() has returned.
        QTRY_COMPARE(device.harness->engine().recordingOpener().opened.size(), 1);
        QCOMPARE(device.harness->engine().recordingOpener().opened.first(), http.url(QStringLiteral("/news")));
        QVERIFY(device.alerts().isEmpty());
    }

    // An order made on the device goes before those in the imported documents. Each step adds rows
    // to the same database and reads again, so the result moves from none to the documents and
    // then to the device.
    void theLastOrderComesFromTheDeviceThenFromTheDocuments()
    {
        ActionsDevice device;
        device.signIn();
        QVERIFY(!readLastOrder(device.state(), device.data()));
        // All three have the same date, so the number decides. "10" must win over "9", which it
        // would not do if the numbers were compared as text, and "11" is passed over because its
        // type is F and not P.
        QVERIFY(device.run(QStringLiteral("INSERT INTO capdocs (serie, num_pedido, fecha, tipo) VALUES "
                                          "('D', '9', '20260301', 'P'), ('D', '10', '20260301', 'P'), "
                                          "('D', '11', '20260301', 'F')")));
        std::optional<LastOrder> order = readLastOrder(device.state(), device.data());
        QVERIFY(order);
        QCOMPARE(order->number, "10");
        // Tells the caller which of the two sources the order came from, the documents in this
        // case.
        QVERIFY(!order->ownOrder);
        // The latest sent order, when it lacks a series, leaves the choice to the documents.
        QVERIFY(device.run(QStringLiteral("INSERT INTO capventa (serie, num_pedido, fecha) VALUES ('', '3', "
                                          "'20260310')")));
        QCOMPARE(readLastOrder(device.state(), device.data())->number, "10");
        // Now the latest order on the device has a series, so it is taken even though its number 2
        // is lower than the 10 among the documents.
        QVERIFY(device.run(QStringLiteral("INSERT INTO capventa (serie, num_pedido, fecha) VALUES ('A', '2', "
                                          "'20260312')")));
        order = readLastOrder(device.state(), device.data());
        QCOMPARE(order->series, "A");
        QCOMPARE(order->number, "2");
        QVERIFY(order->ownOrder);
    }

    // The same choice is made without any order and then with one: first an alert and no change of
    // scene, then the cart.
    void copyingTheLastOrderOpensTheCart()
    {
        ActionsDevice device;
        device.harness->standInFor({SceneNames::cart});
        device.signIn();
        QVERIFY(device.openHome());
        device.choose(QStringLiteral("copiar"));
        QCOMPARE(device.alerts().size(), 1);
        QCOMPARE(device.alerts().first().title, text("settings_nav_copy_last_document"));
        QCOMPARE(device.alerts().first().message, text("error_no_documents_found"));
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::home);

        // The order has a header but no lines, and that is enough for the cart to open.
        QVERIFY(device.run(QStringLiteral("INSERT INTO capventa (serie, num_pedido, fecha) VALUES ('A', '2', "
                                          "'20260305')")));
        device.choose(QStringLiteral("copiar"));
        // Still the one alert from the first attempt: a copy that succeeds says nothing and goes
        // straight to the cart.
        QCOMPARE(device.alerts().size(), 1);
        QCOMPARE(device.scenes().currentSceneName(), SceneNames::cart);
    }
};

QTEST_MAIN(TestHomeActions)
#include "tst_home_actions.moc"
