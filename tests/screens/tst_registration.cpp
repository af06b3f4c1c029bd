// ctest-label: screen
// The registration tab of the sign-in overlay against a loopback edition folder: the form
// with its fixed and extra fields, the list popup, the checks, and the files that reach the
// server.
#include "engine/widgets/scroll_view.h"
#include "modules/scene_params/about_params.h"
#include "screens/account/sign_in_overlay.h"

#include "../sync/sync_test_support.h"
#include "screen_harness.h"

#include <QDir>

using namespace SyncTestSupport;
using namespace std::chrono_literals;

namespace {

// Ends in a slash because file names are appended to it directly.
const QString folder = QStringLiteral("Pellamo/");
// The clock that start() fixes, 16 March 2026 at 10:15:00, written as digits. It is part of the
// uploaded files' names, so both must change together.
const QString stamp = QStringLiteral("20260316101500");

// The extra fields of the edition's "cliente.json": a required list, a caption, a type the
// app does not know, an id that is no column name, and a tax number.
const char *extraFields = R"({"fields":[
    {"id":"tipo_negocio","text":"Business type","type":"selectable","required":true,"values":["Bar","Hotel"]},
    {"type":"blanc","text":"About you"},
    {"id":"web","text":"Web","type":"url"},
    {"id":"x); DROP TABLE","text":"Hostile","type":"text","insertable":true},
    {"id":"nif2","text":"Other tax ID","type":"nif"}]})";
// The nine fixed inputs take 0 to 8. The extras follow as 9 the list, 10 the web address, 11 the
// field with the odd id and 12 the other tax ID. The caption has no input but does hold a place in
// form().extras, so the web field is input 10 and yet extras.at(2).
constexpr int firstExtraInput = 9;

// Lies beneath the overlay and collects what the sign-in hands over, so a test can see how often
// it was called and with what.
class ReceivingScene
    : public StubScene
    , public SignInReceiver
{
public:
    QList<QVariantMap> results;
    void validateUser(const QVariantMap &result) override { results.append(result); }
};

// A loopback server and a screen harness whose edition points at it. The harness is null until
// start() has run, so the other helpers may be used only after it returned true. The server is
// declared first and is therefore destroyed last, after the screens that may still be talking to
// it.
struct RegistrationDevice
{
    FtpFixture ftp;
    std::unique_ptr<ScreenHarness> harness;

    // The folders on the server are made under "Pellamo/" whatever is passed as ftpFolder. Passing
    // another name therefore points the edition at a folder that does not exist, which makes the
    // upload fail.
    bool start(QSize window, bool consumer = false, const QString &ftpFolder = folder)
    {
        if (!ftp.start() || !QDir(ftp.rootPath()).mkpath(folder + QStringLiteral("actions"))
            || !QDir(ftp.rootPath()).mkpath(folder + QStringLiteral("docs")))
            return false;
        EditionSettings edition;
        useServer(edition, ftp);
        // Set after useServer, so this folder is the one that counts.
        edition.ftpFolder = ftpFolder;
        edition.registration = true;
        edition.b2c = consumer;
        edition.regExtraFields = QString::fromUtf8(extraFields);
        edition.nomEmpresa = QStringLiteral("DISTRIBUTOR");
        StartupHooks hooks;
        hooks.checkInternet = [] { return true; };
        // A fixed clock makes the uploaded names predictable.
        hooks.now = [] { return QDateTime(QDate(2026, 3, 16), QTime(10, 15, 0)); };
        hooks.ftpOptions.timeout = 5s;
        harness = std::make_unique<ScreenHarness>(window, edition, hooks);
        harness->app().app().state().settings = edition; // as the start-up would set them
        harness->standInFor({SceneNames::aboutPanes});
        harness->scenes().registerScene<ReceivingScene>(QStringLiteral("receiving"));
        // The receiving scene must be there before the overlay is laid over it. The last term
        // makes sure the overlay really is the sign-in one.
        return harness->open(QStringLiteral("receiving"))
            && harness->openOverlay(SceneNames::signIn, SignInParams{true, false}.toParams()) && overlay();
    }

    // Null when no overlay shows or another kind does; the tests use that to see that it has
    // closed.
    SignInOverlay *overlay() const { return dynamic_cast<SignInOverlay *>(harness->scenes().overlay()); }
    // Looks the panel up on each call, since reopening the overlay makes a new one. Valid only
    // while the sign-in overlay is showing; a reference kept across its closing would dangle.
    RegistrationPanel &panel() const { return overlay()->registration(); }
    ReceivingScene *beneath() const { return dynamic_cast<ReceivingScene *>(harness->scenes().currentScene()); }

    void openRegistration() const { harness->tap(overlay()->registrationTabRect().center()); }
    void type(int input, const QString &value) const { harness->textInput().fields().at(input)->type(value); }
    void fillFixedFields(const QString &suffix = {}) const
    {
        // In the order of the inputs on the form, which is not the order of the uploaded line: the
        // e-mail is input 0 here but comes third there, after the name and the company.
        const QStringList values{"ana@sol.es", "Bar Sol", "Ana",   "12345678Z", "600",
                                 "Mar 1",      "Vigo",    "36201", "Pontevedra"};
        for (int input = 0; input < values.size(); ++input)
            type(input, values.at(input) + suffix);
    }
    void chooseBusinessType(int row) const
    {
        // Focusing this input opens the list popup instead of waiting for typed text; a moment
        // later its rows can be tapped. Row 0 is Bar, row 1 Hotel.
        harness->textInput().fields().at(firstExtraInput)->focus();
        harness->advance(1);
        harness->tap(panel().listValueRect(row).center());
    }
    // The rows at the form's end, scrolled into sight.
    void tapAtTheEnd(QRectF (RegistrationPanel::*rect)() const) const
    {
        // The rectangle is passed as a member function and not as a value because scrolling moves
        // it; it is read only once the form has come to rest at the bottom.
        panel().scrollView()->scrollToBottom();
        harness->advance(1);
        harness->tap((panel().*rect)().center());
    }
    // The upload runs once the busy box is on screen.
    void acceptTermsAndSend() const
    {
        // The terms go first: without them the send button just brings an alert and no upload
        // starts.
        tapAtTheEnd(&RegistrationPanel::termsRect);
        tapAtTheEnd(&RegistrationPanel::sendButtonRect);
        QVERIFY(harness->texts().contains(text("timmer_loading_progress")));
        // Up to this point the upload is only scheduled. Passing the delay runs it, and by the end
        // of the step the busy box has to be gone.
        harness->advance(BusyWork::delayMs + 10);
        QVERIFY(!harness->texts().contains(text("timmer_loading_progress")));
    }

    QStringList alertTexts() const { return harness->alerts().shownMessages(); }
    // Picks out the two files a registration can produce and ignores anything else on the server.
    QStringList uploads() const
    {
        QStringList names;
        for (const QString &name : ftp.files()) {
            if (name.contains(QLatin1String("newuser_")) || name.contains(QLatin1String("Durvel_")))
                names.append(name);
        }
        return names;
    }
};

} // namespace

class TestRegistration : public QObject
{
    Q_OBJECT

private slots:
    // The form and its list popup at every size.
    void theFormAndItsList_data() { ScreenHarness::addWindowSizes(); }
    void theFormAndItsList()
    {
        QFETCH(QSize, window);
        RegistrationDevice device;
        QVERIFY(device.start(window));
        device.openRegistration();
        QVERIFY(device.overlay()->showsRegistration());
        const QStringList texts = device.harness->texts();
        QCOMPARE(texts.count(Lang::upper(text("action_register"))), 2); // the tab and the button
        QVERIFY(texts.contains(QStringLiteral("About you")));
        QVERIFY(texts.contains(QStringLiteral("(*) ") + text("common_required_field")));
        // The label must be the translated text and not its key.
        QVERIFY(!texts.contains(QStringLiteral("common_email")));
        // Four extra inputs beside the nine fixed ones: the caption has none.
        QCOMPARE(device.harness->textInput().fields().size(), qsizetype(firstExtraInput + 4));
        QVERIFY(device.harness->saveScreen(SceneNames::signIn + QStringLiteral("-registration")));
        device.panel().scrollView()->scrollToBottom();
        device.harness->advance(1);
        QVERIFY(device.harness->saveScreen(SceneNames::signIn + QStringLiteral("-registration-end")));
        device.panel().scrollView()->scrollToTop();

        device.harness->textInput().fields().at(firstExtraInput)->focus();
        device.harness->advance(1);
        QVERIFY(device.panel().isListOpen());
        QVERIFY(device.harness->texts().contains(text("common_selection_of") + QStringLiteral(" Business type")));
        // While the list is open every text input is hidden, the fixed ones included.
        for (const ScriptedTextField *field : device.harness->textInput().fields())
            QVERIFY(!field->isVisible());
        QVERIFY(device.harness->saveScreen(SceneNames::signIn + QStringLiteral("-registration-list")));
        device.harness->tap(device.panel().listValueRect(1).center());
        QVERIFY(!device.panel().isListOpen());
        // The choice has to arrive twice: in the form that will be uploaded and in the input the
        // user sees.
        QCOMPARE(device.panel().form().extras.at(0).value, QStringLiteral("Hotel"));
        QCOMPARE(device.harness->textInput().fields().at(firstExtraInput)->text(), QStringLiteral("Hotel"));
    }

    // Quotes, ";" and line breaks in every field reach the server as one line of the fields
    // in their places; a consumer edition's statement quotes every value and leaves out the
    // column that is not a plain name. The scratch files are gone.
    void aRegistrationReachesTheServer_data()
    {
        QTest::addColumn<bool>("consumer");
        QTest::newRow("business edition") << false;
        QTest::newRow("consumer edition") << true;
    }
    void aRegistrationReachesTheServer()
    {
        QFETCH(bool, consumer);
        RegistrationDevice device;
        QVERIFY(device.start(QSize(375, 667), consumer));
        device.openRegistration();
        // Holds the characters that could break either file: the quote ends an SQL text, the
        // semicolon parts the fields of the line and the line break ends it.
        const QString hostile = QStringLiteral("'; x\r\ny");
        device.fillFixedFields(hostile);
        device.chooseBusinessType(0);
        // Input 11, the field whose id is no column name. Its value may reach the plain line but
        // not the statement.
        device.type(firstExtraInput + 2, QStringLiteral("it's; bad"));
        device.acceptTermsAndSend();

        const QString confirmation = consumer ? text("confirmation_registration_email_with_credentials")
                                              : text("confirmation_registration_email_with_validation");
        QCOMPARE(device.alertTexts(), QStringList{confirmation});
        QCOMPARE(device.harness->alerts().shown().first().title, QStringLiteral("DISTRIBUTOR"));
        // Semicolons become a space and the line break one more, so "Ana'; x\r\ny" arrives as
        // "Ana'  x y" with the quote untouched. After the 1 come the four extras: Bar, the empty
        // web address, "it's  bad" and the empty tax ID. An empty value keeps its place, and the
        // caption has none.
        QCOMPARE(device.ftp.readFile(folder + QStringLiteral("actions/newuser_") + stamp + QStringLiteral(".dll")),
                 QByteArray("Ana'  x y;Bar Sol'  x y;ana@sol.es'  x y;600'  x y;12345678Z'  x y;Mar 1'  x y;"
                            "Vigo'  x y;36201'  x y;Pontevedra'  x y;1;Bar;;it's  bad;\n"));
        const QByteArray record =
            device.ftp.readFile(folder + QStringLiteral("docs/Durvel_") + stamp + QStringLiteral(".dll"));
        // Inside quotes the semicolon can stay and the quote is doubled: "Ana'; x\r\ny" becomes
        // 'Ana''; x y'. The extra field is marked insertable, yet its id is missing from the
        // columns and its value from the list.
        if (consumer)
            QCOMPARE(record,
                     QByteArray("INSERT INTO clients (codic_client, nom_client, nom_comercial, email, nif, "
                                "telefon, domicili, ciutat, cp, provincia) VALUES ('PELLAMO', 'Ana''; x y', "
                                "'Bar Sol''; x y', 'ana@sol.es''; x y', '12345678Z''; x y', '600''; x y', "
                                "'Mar 1''; x y', 'Vigo''; x y', '36201''; x y', 'Pontevedra''; x y')"));
        else
            QVERIFY(record.isEmpty());
        QVERIFY(QDir(device.harness->engine().directories().filePath(Directories::Base::Caches, QStringLiteral("Tmp")))
                    .entryList(QDir::Files)
                    .isEmpty());
        device.harness->settle();
        QVERIFY(!device.harness->scenes().overlay()); // over another scene than the splash it closes
        // One call with an empty map: the scene beneath is told that the overlay is done, but gets
        // no user data.
        QCOMPARE(device.beneath()->results, QList<QVariantMap>{QVariantMap()});
    }

    // Bad input gets one alert titled as the registration, uploads nothing and keeps the form.
    void badInputIsRefused_data()
    {
        // The index of the fixed input to empty. -1 leaves them all filled, and 0 stands for the
        // e-mail, which the next column already empties.
        QTest::addColumn<int>("emptied");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("chooseType");
        QTest::addColumn<bool>("terms");
        QTest::addColumn<QString>("expected");
        const QString request = text("request_field") + QLatin1Char(' ');
        QTest::newRow("e-mail empty") << 0 << "" << true << true << request + text("common_email").toLower();
        QTest::newRow("e-mail without @") << -1 << "ana.sol.es" << true << true << text("error_login_invalid_email");
        QTest::newRow("name empty") << 2 << "ana@sol.es" << true << true << request + text("common_name").toLower();
        QTest::newRow("province empty") << 8 << "ana@sol.es" << true << true
                                        << request + text("common_province").toLower();
        // An extra field's message has two spaces before its label and keeps the label's capitals,
        // while the fixed labels are put in lower case after a single space.
        QTest::newRow("required list not chosen")
            << -1 << "ana@sol.es" << false << true << text("request_field") + QStringLiteral("  Business type");
        QTest::newRow("terms not accepted")
            << -1 << "ana@sol.es" << true << false << text("information_accept_policies_required");
    }
    void badInputIsRefused()
    {
        QFETCH(int, emptied);
        QFETCH(QString, email);
        QFETCH(bool, chooseType);
        QFETCH(bool, terms);
        QFETCH(QString, expected);
        RegistrationDevice device;
        QVERIFY(device.start(QSize(768, 1024)));
        device.openRegistration();
        device.fillFixedFields();
        // Runs for every case, so the e-mail column decides what is tested even when it is a good
        // address.
        device.harness->textInput().fields().at(0)->replaceText(email);
        // Leaves out 0 as well as -1, since the line above has dealt with the e-mail.
        if (emptied > 0)
            device.harness->textInput().fields().at(emptied)->replaceText(QString());
        if (chooseType)
            device.chooseBusinessType(0);
        if (terms)
            device.tapAtTheEnd(&RegistrationPanel::termsRect);
        // A copy taken before sending, to compare with the form after the refusal.
        const RegistrationForm::Form before = device.panel().form();
        device.tapAtTheEnd(&RegistrationPanel::sendButtonRect);

        QCOMPARE(device.alertTexts(), QStringList{expected});
        QCOMPARE(device.harness->alerts().shown().first().title, text("common_registration"));
        // Neither of the two files may exist: the checks come before any transfer.
        QCOMPARE(device.uploads(), QStringList());
        QVERIFY(device.overlay());
        QCOMPARE(device.panel().form().nom, before.nom);
        QCOMPARE(device.panel().form().extras.at(0).value, before.extras.at(0).value);
    }

    // The server refuses the upload: the alert names the transfer's error, the form keeps its
    // values and a second try can go.
    void aRefusedUploadKeepsTheForm()
    {
        RegistrationDevice device;
        // This folder was never created on the server, so the transfer starts and is then turned
        // down, unlike bad input, which is stopped before it.
        QVERIFY(device.start(QSize(375, 667), false, QStringLiteral("Missing/")));
        device.openRegistration();
        device.fillFixedFields();
        device.chooseBusinessType(0);
        device.acceptTermsAndSend();

        QCOMPARE(device.alertTexts().size(), 1);
        QVERIFY(device.alertTexts().first().startsWith(text("error_file") + QLatin1Char(' ')));
        // Longer than the prefix and its space, so some error text really follows.
        QVERIFY(device.alertTexts().first().size() > text("error_file").size() + 1);
        QVERIFY(device.overlay());
        QVERIFY(device.overlay()->showsRegistration());
        QCOMPARE(device.panel().form().nom, QStringLiteral("Ana"));
        // The tick survives too, so another try needs just the send button.
        QVERIFY(device.panel().termsAccepted());
    }

    // Turning the device rebuilds the form on its tab, with the typed values and the list
    // popup closed.
    void aRotationKeepsWhatWasTyped()
    {
        RegistrationDevice device;
        QVERIFY(device.start(QSize(375, 667)));
        device.openRegistration();
        device.type(2, QStringLiteral("Ana"));
        device.harness->textInput().fields().at(firstExtraInput)->focus();
        device.harness->advance(1);
        // Makes sure the popup was open before the turn; otherwise finding it closed afterwards
        // would prove nothing.
        QVERIFY(device.panel().isListOpen());
        device.harness->stage().resizeWindow(QSize(667, 375));
        device.harness->settle();
        QVERIFY(device.overlay()->showsRegistration());
        QVERIFY(!device.panel().isListOpen());
        // Checked in the input and in the form, because a rebuilt input could show the text while
        // the form had lost it, or the reverse.
        QCOMPARE(device.harness->textInput().fields().at(2)->text(), QStringLiteral("Ana"));
        QCOMPARE(device.panel().form().nom, QStringLiteral("Ana"));
    }

    // The extra fields' values last the run: closing the overlay and coming back to the tab
    // finds them, while the fixed fields start empty with the new overlay.
    void extraValuesLastTheRun()
    {
        RegistrationDevice device;
        QVERIFY(device.start(QSize(375, 667)));
        device.openRegistration();
        device.type(2, QStringLiteral("Ana"));
        device.chooseBusinessType(1);
        device.type(firstExtraInput + 1, QStringLiteral("sol.es"));
        // The back key closes the overlay without sending anything, so the extras are kept without
        // an upload.
        QVERIFY(device.harness->pressBack());
        device.harness->settle();
        QVERIFY(!device.overlay());

        QVERIFY(device.harness->openOverlay(SceneNames::signIn, SignInParams{true, false}.toParams()));
        QVERIFY(device.overlay());
        device.openRegistration();
        QCOMPARE(device.panel().form().extras.at(0).value, QStringLiteral("Hotel"));
        // Typed into the second extra input but found at index 2, because the caption takes index
        // 1.
        QCOMPARE(device.panel().form().extras.at(2).value, QStringLiteral("sol.es"));
        QCOMPARE(device.harness->textInput().fields().at(firstExtraInput)->text(), QStringLiteral("Hotel"));
        QCOMPARE(device.harness->textInput().fields().at(firstExtraInput + 1)->text(), QStringLiteral("sol.es"));
        // The name was typed in the first overlay and must not come back with the extras.
        QCOMPARE(device.panel().form().nom, QString());
    }

    // The conditions button leaves for the privacy page in place of the scene beneath.
    void theConditionsOpenThePrivacyPage()
    {
        RegistrationDevice device;
        QVERIFY(device.start(QSize(375, 667)));
        device.openRegistration();
        device.tapAtTheEnd(&RegistrationPanel::conditionsRect);
        device.harness->settle();
        QCOMPARE(device.harness->scenes().currentSceneName(), SceneNames::aboutPanes);
        QVERIFY(!device.harness->scenes().overlay());
        // The whole list is compared, so the page must have been opened exactly once and with
        // these parameters.
        QCOMPARE(device.harness->stub(SceneNames::aboutPanes)->openings,
                 QList<QVariantMap>{AboutParams{QStringLiteral("about")}.toParams()});
    }
};

QTEST_MAIN(TestRegistration)
#include "tst_registration.moc"
