// ctest-label: screen
// The road from the splash to the home scene against a loopback edition folder: the silent
// sign-in with remembered credentials, the form, the anonymous road, the data download, and
// the bad input that must end in a clear alert with nothing lost.
#include "engine/core/stage.h"
#include "engine/display/image_object.h"
#include "engine/platform/crypto.h"
#include "engine/platform/idle_timer.h"
#include "screens/account/sign_in_overlay.h"
#include "screens/account/splash_scene.h"
#include "sync/credentials_check.h"
#include "sync/download_chain.h"
#include "sync/file_info.h"
#include "ui/icon_button.h"

#include "../sync/sync_test_support.h"
#include "screen_harness.h"
#include "shown_button.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTcpServer>

using namespace SyncTestSupport;
using namespace std::chrono_literals;

namespace {

const QString folder = QStringLiteral("Pellamo/");
const QString password = QStringLiteral("puerto2026");

// A zip archive of these entries, written by the standard library's packer.
QByteArray zipOf(const QList<QPair<QString, QByteArray>> &entries, const QString &path)
{
    QStringList arguments{
        QStringLiteral("-c"),
        QStringLiteral("import sys, zipfile\n"
                       "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                       "for i in range(2, len(sys.argv), 2): z.writestr(sys.argv[i], sys.argv[i + 1])\n"
                       "z.close()\n"),
        path};
    for (const auto &[name, content] : entries)
        arguments << name << QString::fromUtf8(content);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {};
    return readFile(path);
}

// A scene beneath the overlay that notes what the overlay reports as it closes.
class ReceivingScene
    : public StubScene
    , public SignInReceiver
{
public:
    QList<QVariantMap> results;
    void validateUser(const QVariantMap &result) override { results.append(result); }
};

// One device and its edition folder on a loopback FTP server: customer C1 with his digest
// file and a data package whose script brings his row of `clients` and one article.
struct SignInDevice
{
    FtpFixture ftp;
    bool network = true;
    std::chrono::milliseconds timeout = 5s;
    FtpFixture::Options server;
    std::unique_ptr<ScreenHarness> harness;

    const Directories &directories() const { return harness->engine().directories(); }

    bool start(QSize window, bool identification, const QString &token = {})
    {
        if (!ftp.start(server))
            return false;
        EditionSettings edition;
        useServer(edition, ftp);
        edition.ftpFolder = folder;
        edition.identification = identification;
        edition.token = SecretText(token);
        StartupHooks hooks;
        hooks.checkInternet = [this] { return network; };
        hooks.now = [] { return QDateTime(QDate(2026, 3, 16), QTime(10, 15, 0)); };
        hooks.ftpOptions.timeout = timeout;
        harness = std::make_unique<ScreenHarness>(window, edition, hooks);
        const QByteArray script =
            "INSERT INTO clients (codic_client, nom_comercial) VALUES ('C1', 'Bar El Puerto');\r\n"
            "INSERT INTO articles (codic_article, desc_article) VALUES ('A1', 'Aceite de oliva');\r\n";
        const QByteArray package =
            zipOf({{QStringLiteral("DurvelPC.dll"), script}}, cachesFile(directories(), QStringLiteral("../made.zip")));
        return !package.isEmpty() && publish(QStringLiteral("ver.dll"), "1.2.21\n")
            && publish(QStringLiteral("docs/.keep"), {})
            && publish(QStringLiteral("users/C1/C1.nd"), "C1\n" + Crypto::sha256Hex(password).toUtf8())
            && publish(QStringLiteral("users/C1/PELLAMO2.zip"), package)
            && publish(QStringLiteral("PELLAMO2.zip"), package);
    }

    bool publish(const QString &name, const QByteArray &content) { return ftp.writeFile(folder + name, content); }

    // The start-up's road to the splash, and one second on to the sign-in overlay.
    void reachSplash() const
    {
        harness->app().start();
        harness->advance(200);
        harness->settle();
    }
    void reachSignIn() const
    {
        reachSplash();
        harness->advance(SplashScene::signInDelayMs);
        harness->settle();
    }

    // The edition's FTP port pointed at a port where nothing listens.
    void takeServerDown() const
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        state().settings.ftpPort = probe.serverPort();
    }

    // Signed in silently as C1 and on the home scene, with the sign-in overlay then opened
    // in its change mode over a scene that notes what it reports.
    bool openChangeForm() const
    {
        if (!StoredCredentials::store(directories(), QStringLiteral("C1"), password))
            return false;
        reachSignIn();
        finishDownload();
        harness->scenes().registerScene<ReceivingScene>(QStringLiteral("receiving"));
        return current() == SceneNames::home && harness->open(QStringLiteral("receiving"))
            && harness->openOverlay(SceneNames::signIn, SignInParams{true, true}.toParams());
    }

    SignInOverlay *overlay() const { return dynamic_cast<SignInOverlay *>(harness->scenes().overlay()); }

    ScriptedTextField *field(int index) const { return harness->textInput().fields().value(index); }

    void typeAndLogIn(const QString &user, const QString &typed) const
    {
        if (ScriptedTextField *userField = field(0))
            userField->type(user);
        if (ScriptedTextField *passField = field(1))
            passField->type(typed);
        if (SignInOverlay *signIn = overlay())
            harness->tap(signIn->loginButtonRect().center());
    }

    // Lets the busy delay, the download and the change of scene run.
    void finishDownload() const
    {
        harness->advance(SignInOverlay::busyDelayMs + 10);
        harness->settle();
        harness->advance(SignInOverlay::busyHideDelayMs + 10);
    }

    QStringList alertTexts() const { return harness->alerts().shownMessages(); }

    QString current() const { return harness->scenes().currentSceneName(); }
    AppState &state() const { return harness->app().app().state(); }
    DataState &data() const { return harness->app().app().data(); }
};

} // namespace

class TestSignIn : public QObject
{
    Q_OBJECT

private slots:
    // The splash and the form at every size, then the typed road to the home scene.
    void formSignsInAndDownloads_data() { ScreenHarness::addWindowSizes(); }
    void formSignsInAndDownloads()
    {
        QFETCH(QSize, window);
        SignInDevice device;
        QVERIFY(device.start(window, true));
        device.harness->app().start();
        device.harness->advance(200);
        device.harness->settle();
        QCOMPARE(device.current(), SceneNames::splash);
        QVERIFY(device.harness->texts().contains(text("common_version") + QStringLiteral(": 1.2.21")));
        QVERIFY(device.harness->saveScreen(SceneNames::splash));

        device.harness->advance(SplashScene::signInDelayMs);
        device.harness->settle();
        QVERIFY(device.overlay());
        QVERIFY(device.harness->texts().contains(text("common_user")));
        QVERIFY(device.harness->texts().contains(Lang::upper(text("button_remmember_password"))));
        QVERIFY(device.harness->saveScreen(SceneNames::signIn));
        QVERIFY(!device.harness->pressBack()); // over the splash there is no way back
        QVERIFY(device.overlay());

        device.harness->alerts().answerNext(1); // remember me
        const quint64 readingsBefore = device.data().articlesRevision;
        device.typeAndLogIn(QStringLiteral("C1"), password);
        device.harness->advance(10);
        QVERIFY(device.harness->texts().contains(text("timmer_loading_progress"))); // the download's busy box
        QVERIFY(device.harness->saveScreen(SceneNames::signIn + QStringLiteral("-downloading")));
        device.finishDownload();
        // The package's import read the catalogue; the sign-in takes that reading as it is.
        QVERIFY(device.harness->app().app().downloadChain().dataImported());
        QCOMPARE(device.data().articlesRevision, readingsBefore + 1);

        QCOMPARE(device.alertTexts(), QStringList{text("request_confirmation_remmember_password")});
        QCOMPARE(device.current(), SceneNames::home);
        QVERIFY(!device.harness->scenes().overlay());
        QCOMPARE(device.state().user, QStringLiteral("C1"));
        QCOMPARE(device.data().customer.codic_client, QStringLiteral("C1"));
        QCOMPARE(device.data().articles.size(), qsizetype(1));
        QCOMPARE(device.state().session, QStringLiteral("20260316101500"));
        QCOMPARE(StoredCredentials::read(device.directories())->userCode, QStringLiteral("C1"));
        QCOMPARE(FileInfo::lastUser(device.directories()), QStringLiteral("C1"));
        QVERIFY(!device.state().overlayShown);
        // Kept awake for the download, let sleep again once it ended.
        QCOMPARE(device.harness->engine().idleTimer().changes(), (QList<bool>{true, false}));
    }

    // Remembered credentials sign in without a form; without them and without the edition's
    // demand the road is anonymous; either way the home scene opens.
    void openingRoads_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<QString>("expectedUser");
        QTest::newRow("remembered: silent sign-in") << true << QStringLiteral("C1");
        QTest::newRow("nothing remembered: anonymous") << false << QString();
    }
    void openingRoads()
    {
        QFETCH(bool, remembered);
        QFETCH(QString, expectedUser);
        SignInDevice device;
        QVERIFY(device.start(QSize(375, 667), false));
        if (remembered)
            QVERIFY(StoredCredentials::store(device.directories(), QStringLiteral("C1"), password));

        device.reachSignIn();
        device.finishDownload();

        QCOMPARE(device.alertTexts(), QStringList());
        QCOMPARE(device.current(), SceneNames::home);
        QCOMPARE(device.state().user, expectedUser);
        QCOMPARE(device.data().articles.size(), qsizetype(1));               // from the user's or the root's package
        QCOMPARE(device.harness->textInput().fields().size(), qsizetype(0)); // no form was drawn
    }

    // Bad input ends in one clear alert over a usable form; nobody is signed in, nothing is
    // remembered and nothing was downloaded.
    void badInputKeepsTheForm_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("network");
        QTest::addColumn<QString>("expectedAlert");
        QTest::newRow("wrong password") << "C1"
                                        << "wrong" << true << text("error_login_invalid_password");
        QTest::newRow("unknown user") << "C9" << password << true << text("error_login");
        QTest::newRow("no user") << "" << password << true << text("error_login_invalid_user");
        QTest::newRow("no password") << "C1"
                                     << "" << true << text("error_login_invalid_password");
        QTest::newRow("a code that climbs out") << "../C1" << password << true << text("error_login_invalid_user");
        QTest::newRow("a hidden code") << ".C1" << password << true << text("error_login_invalid_user");
        QTest::newRow("a code with a backslash") << "C\\1" << password << true << text("error_login_invalid_user");
        QTest::newRow("no network") << "C1" << password << false << text("error_network_required");
    }
    void badInputKeepsTheForm()
    {
        QFETCH(QString, user);
        QFETCH(QString, typed);
        QFETCH(bool, network);
        QFETCH(QString, expectedAlert);
        SignInDevice device;
        QVERIFY(device.start(QSize(375, 667), true));
        device.reachSignIn();
        device.network = network;

        device.typeAndLogIn(user, typed);
        device.finishDownload();

        QCOMPARE(device.alertTexts(), QStringList{expectedAlert});
        QCOMPARE(device.current(), SceneNames::splash);
        QVERIFY(device.overlay());
        QVERIFY(!device.overlay()->isBusy());
        QCOMPARE(device.state().user, QString());
        QVERIFY(!StoredCredentials::read(device.directories()));
        QVERIFY(!QFile::exists(cachesFile(device.directories(), QStringLiteral("PELLAMO2.zip"))));
        QVERIFY(!QFile::exists(cachesFile(device.directories(), QStringLiteral("user.dll"))));
    }

    // Remembered credentials the server no longer accepts: forgotten, and the form shows.
    void aFailedSilentSignInShowsTheForm()
    {
        SignInDevice device;
        QVERIFY(device.start(QSize(375, 667), false));
        QVERIFY(
            StoredCredentials::store(device.directories(), QStringLiteral("C1"), QStringLiteral("an old password")));

        device.reachSignIn();

        QCOMPARE(device.alertTexts(), QStringList{text("error_login_invalid_password")});
        QVERIFY(!StoredCredentials::read(device.directories()));
        QVERIFY(device.overlay());
        QCOMPARE(device.harness->textInput().fields().size(), qsizetype(2));
        QCOMPARE(device.current(), SceneNames::splash);
    }

    // While the remember question waits, the login button does nothing; declining it signs in
    // all the same and remembers nothing. The back key over the splash changes nothing.
    void aSecondPressWhileBusyDoesNothing()
    {
        SignInDevice device;
        QVERIFY(device.start(QSize(375, 667), true));
        device.reachSignIn();

        device.typeAndLogIn(QStringLiteral("C1"), password);
        QVERIFY(device.overlay()->isBusy());
        device.harness->tap(device.overlay()->loginButtonRect().center());
        QCOMPARE(device.harness->alerts().pendingCount(), 1);
        QVERIFY(device.harness->alerts().answer(0)); // not on this device
        QVERIFY(!device.harness->pressBack());
        device.finishDownload();

        QCOMPARE(device.alertTexts(), QStringList{text("request_confirmation_remmember_password")});
        QCOMPARE(device.current(), SceneNames::home);
        QCOMPARE(device.state().user, QStringLiteral("C1"));
        QVERIFY(!QFile::exists(StoredCredentials::filePath(device.directories())));
    }

    // Over another scene the overlay has a way back, which reports nothing; a sign-in closes
    // it and reports {tipo "val"}, and the scene stays where it was.
    void overAnotherScene_data()
    {
        QTest::addColumn<bool>("signIn");
        QTest::addColumn<QVariantMap>("expectedResult");
        QTest::newRow("back key: nothing reported") << false << QVariantMap();
        QTest::newRow("signed in: val") << true << QVariantMap{{QStringLiteral("tipo"), QStringLiteral("val")}};
    }
    void overAnotherScene()
    {
        QFETCH(bool, signIn);
        QFETCH(QVariantMap, expectedResult);
        SignInDevice device;
        QVERIFY(device.start(QSize(375, 667), false));
        device.reachSignIn();
        device.finishDownload();
        device.harness->scenes().registerScene<ReceivingScene>(QStringLiteral("receiving"));
        QVERIFY(device.harness->open(QStringLiteral("receiving")));
        device.state().offerSignIn = true;
        QVERIFY(device.harness->openOverlay(SceneNames::signIn, SignInParams{true, false}.toParams()));
        QVERIFY(device.state().overlayShown);

        if (signIn) {
            device.harness->alerts().answerNext(0);
            device.typeAndLogIn(QStringLiteral("C1"), password);
            device.harness->advance(10);
            device.finishDownload();
        } else {
            QVERIFY(device.harness->pressBack());
        }
        device.harness->settle();

        auto *beneath = dynamic_cast<ReceivingScene *>(device.harness->scenes().currentScene());
        QVERIFY(beneath);
        QCOMPARE(beneath->results, QList<QVariantMap>{expectedResult});
        QVERIFY(!device.harness->scenes().overlay());
        QVERIFY(!device.state().overlayShown);
        // Closed either way, the sign-in has been offered: the home invites no more this run.
        QVERIFY(!device.state().offerSignIn);
        QCOMPARE(device.state().user, signIn ? QStringLiteral("C1") : QString());
    }

    // Over another scene the way back is the edition's back picture, on a disc of its own in
    // the dimmed strip above the panel, and a touch on it closes the overlay reporting nothing.
    void overAnotherSceneTheBackIsTheEditionsPicture()
    {
        SignInDevice device;
        QVERIFY(device.start(QSize(375, 667), false));
        device.reachSignIn();
        device.finishDownload();
        device.harness->scenes().registerScene<ReceivingScene>(QStringLiteral("receiving"));
        QVERIFY(device.harness->open(QStringLiteral("receiving")));
        QVERIFY(device.harness->openOverlay(SceneNames::signIn, SignInParams{true, false}.toParams()));
        device.harness->settle();

        auto *back = qobject_cast<IconButton *>(shownButton(device.overlay()->view(), QStringLiteral("back")));
        QVERIFY(back);
        QVERIFY(!back->showsFallback());
        QVERIFY2(back->picture()->sourcePath().endsWith(device.state().settings.imgBack),
                 qPrintable(back->picture()->sourcePath()));
        const Stage &stage = device.harness->stage();
        const QImage shown = stage.renderToImage();
        const QRectF bounds = back->stageBounds();
        // Just inside the disc's top, above the arrow: white, not the dimmed scene beneath.
        const QPointF edge((bounds.center().x() - stage.screen().left()) * stage.scale(),
                           (bounds.top() + bounds.height() * 0.1 - stage.screen().top()) * stage.scale());
        QVERIFY2(QColor(shown.pixel(edge.toPoint())).lightness() > 240,
                 qPrintable(QColor(shown.pixel(edge.toPoint())).name()));

        device.harness->tap(bounds.center());
        device.harness->settle();
        auto *beneath = dynamic_cast<ReceivingScene *>(device.harness->scenes().currentScene());
        QVERIFY(beneath);
        QCOMPARE(beneath->results, QList<QVariantMap>{QVariantMap()});
        QVERIFY(!device.harness->scenes().overlay());
    }

    // A device the server's settings gave a token files it under the customer at sign-in.
    void theDeviceTokenReachesTheServer()
    {
        SignInDevice device;
        QVERIFY(device.start(QSize(375, 667), false, QStringLiteral("tok'1")));
        QVERIFY(StoredCredentials::store(device.directories(), QStringLiteral("C1"), password));

        device.reachSignIn();
        device.finishDownload();

        QCOMPARE(device.current(), SceneNames::home);
        const QStringList sent = QDir(device.ftp.rootPath() + QStringLiteral("/Pellamo/docs")).entryList(QDir::Files);
        QCOMPARE(sent.size(), qsizetype(1));
        QVERIFY(sent.first().startsWith(QStringLiteral("durvel_token_")));
        QVERIFY(sent.first().endsWith(QStringLiteral("_20260316101500.dll")));
        const QByteArray script = device.ftp.readFile(QStringLiteral("Pellamo/docs/") + sent.first());
        QVERIFY(script.startsWith("DELETE FROM CLIENTS_TOKEN WHERE TOKEN='tok''1'\r\n"));
        QVERIFY(script.contains("VALUES ('C1','tok''1',"));
    }

    // Another customer signs in where C0 was the last: C0's receipts and his record go before
    // anything is downloaded, and only C1's data stays.
    void anotherCustomerWipesThePreviousOne()
    {
        SignInDevice device;
        QVERIFY(device.start(QSize(375, 667), true));
        device.reachSignIn();
        FileInfo::setLastUser(device.directories(), QStringLiteral("C0"));
        QSqlDatabase &db = device.data().dbConn;
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("INSERT INTO CapCobros DEFAULT VALUES")));
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("INSERT INTO clients (codic_client) VALUES ('C0')")));

        device.harness->alerts().answerNext(0);
        device.typeAndLogIn(QStringLiteral("C1"), password);
        device.harness->advance(10);
        device.finishDownload();

        QCOMPARE(device.current(), SceneNames::home);
        QSqlQuery cobros(db);
        QVERIFY(cobros.exec(QStringLiteral("SELECT COUNT(*) FROM CapCobros")) && cobros.next());
        QCOMPARE(cobros.value(0).toInt(), 0);
        QSqlQuery customers(db);
        QVERIFY(customers.exec(QStringLiteral("SELECT group_concat(codic_client) FROM clients")) && customers.next());
        QCOMPARE(customers.value(0).toString(), QStringLiteral("C1"));
        QCOMPARE(device.data().customer.nom_comercial, QStringLiteral("Bar El Puerto"));
    }

    // Rotated on the form: the inputs come back empty, what was typed is still what is checked.
    void aRotationKeepsWhatWasTyped()
    {
        SignInDevice device;
        QVERIFY(device.start(QSize(375, 667), true));
        device.reachSignIn();
        device.field(0)->type(QStringLiteral("C1"));
        device.field(1)->type(password);

        device.harness->stage().resizeWindow(QSize(667, 375));
        device.harness->advance(10);
        QCOMPARE(device.harness->textInput().fields().size(), qsizetype(2));
        QCOMPARE(device.field(0)->text(), QString());
        device.harness->alerts().answerNext(0);
        device.harness->tap(device.overlay()->loginButtonRect().center());
        device.harness->advance(10);
        device.finishDownload();

        QCOMPARE(device.current(), SceneNames::home);
        QCOMPARE(device.state().user, QStringLiteral("C1"));
    }

    // A version the server no longer lists: the splash stays under the version alert, and
    // no sign-in opens.
    void anInvalidVersionOpensNoSignIn()
    {
        SignInDevice device;
        QVERIFY(device.start(QSize(375, 667), true));
        QVERIFY(device.publish(QStringLiteral("ver.dll"), "1.0.0\n"));

        device.reachSignIn();
        device.harness->advance(SplashScene::signInDelayMs * 2);

        QCOMPARE(device.current(), SceneNames::splash);
        QVERIFY(!device.harness->scenes().overlay());
        QCOMPARE(device.alertTexts(), QStringList{text("error_app_version_update_required")});
        QCOMPARE(device.state().user, QString());
    }

    // A server that does not answer is not a wrong user: the network alert, the remembered
    // credentials kept, the form usable.
    void aServerThatIsDownReadsAsNoNetwork_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::newRow("typed in the form") << false;
        QTest::newRow("remembered: silent sign-in") << true;
    }
    void aServerThatIsDownReadsAsNoNetwork()
    {
        QFETCH(bool, remembered);
        SignInDevice device;
        QVERIFY(device.start(QSize(375, 667), !remembered));
        if (remembered)
            QVERIFY(StoredCredentials::store(device.directories(), QStringLiteral("C1"), password));
        device.reachSplash();
        device.takeServerDown();
        device.harness->advance(SplashScene::signInDelayMs);
        device.harness->settle();
        if (!remembered)
            device.typeAndLogIn(QStringLiteral("C1"), password);
        device.finishDownload();

        QCOMPARE(device.alertTexts(), QStringList{text("error_network_required")});
        QCOMPARE(device.current(), SceneNames::splash);
        QVERIFY(device.overlay());
        QVERIFY(!device.overlay()->isBusy());
        QCOMPARE(device.harness->textInput().fields().size(), qsizetype(2)); // the form to try again
        QCOMPARE(StoredCredentials::exists(device.directories()), remembered);
        QCOMPARE(device.state().user, QString());
    }

    // A server that hangs half way through the data package: both tries time out, the customer
    // gets in on the data the device had, is told the update failed, and no half file is left.
    void aDownloadThatHangsHalfWayLosesNothing()
    {
        SignInDevice device;
        device.server.stallingFile = QStringLiteral("PELLAMO2.zip");
        device.timeout = 1s;
        QVERIFY(device.start(QSize(375, 667), false));
        QVERIFY(StoredCredentials::store(device.directories(), QStringLiteral("C1"), password));
        QSqlDatabase &db = device.data().dbConn;
        FileInfo::setLastUser(device.directories(), QStringLiteral("C1"));

        device.reachSplash();
        QVERIFY(QSqlQuery(db).exec(
            QStringLiteral("INSERT INTO articles (codic_article, desc_article) VALUES ('A0', 'Sal marina')")));
        device.harness->advance(SplashScene::signInDelayMs);
        device.harness->settle();
        device.finishDownload();

        QCOMPARE(device.alertTexts(), QStringList{text("error_unable_to_update")});
        QCOMPARE(device.current(), SceneNames::home);
        QCOMPARE(device.state().user, QStringLiteral("C1"));
        QCOMPARE(device.data().articles.size(), qsizetype(1));
        QCOMPARE(device.data().articles.first().codic_article, QStringLiteral("A0"));
        const QStringList caches = QDir(device.directories().path(Directories::Base::Caches)).entryList(QDir::Files);
        QVERIFY2(caches.filter(QStringLiteral("PELLAMO2")).isEmpty(), qPrintable(caches.join(u' ')));
        QVERIFY(!device.harness->engine().idleTimer().isKeptAwake());
    }

    // A data package that fails at the first sign-in leaves the device without a catalogue:
    // the customer is told so, not set down on an empty home, and its time is not recorded, so
    // the next check asks for it again. A device that has data is told it was not updated.
    void aCatalogueThatFailsToArriveSaysSo_data()
    {
        QTest::addColumn<QString>("refusedFile");
        QTest::addColumn<QString>("stallingFile");
        QTest::addColumn<QString>("broken"); // the package published instead of the good one, if any
        QTest::addColumn<bool>("withData");
        QTest::addColumn<QString>("expectedAlert");
        const QString name = QStringLiteral("PELLAMO2.zip");
        const QString none;
        const QString notDownloaded = text("error_catalogue_not_downloaded");
        QTest::newRow("a 451 reply") << name << none << none << false << notDownloaded;
        QTest::newRow("a corrupt zip") << none << none << QStringLiteral("corrupt") << false << notDownloaded;
        QTest::newRow("an entry larger than it declares")
            << none << none << QStringLiteral("grown") << false << notDownloaded;
        QTest::newRow("a transfer that hangs") << none << name << none << false << notDownloaded;
        QTest::newRow("a 451 reply to a device with data")
            << name << none << none << true << text("error_unable_to_update");
    }
    void aCatalogueThatFailsToArriveSaysSo()
    {
        QFETCH(QString, refusedFile);
        QFETCH(QString, stallingFile);
        QFETCH(QString, broken);
        QFETCH(bool, withData);
        QFETCH(QString, expectedAlert);
        SignInDevice device;
        device.server.refusedFile = refusedFile;
        device.server.stallingFile = stallingFile;
        device.timeout = 1s;
        QVERIFY(device.start(QSize(375, 667), false));
        if (!broken.isEmpty()) {
            const QByteArray script = QByteArray("INSERT INTO x VALUES (1);\r\n").repeated(40);
            const QByteArray package = broken == QLatin1String("corrupt")
                ? QByteArray("PK\3\4corrupt")
                : declaringSize(zipOf({{QStringLiteral("DurvelPC.dll"), script}},
                                      cachesFile(device.directories(), QStringLiteral("../grown.zip"))),
                                16);
            QVERIFY(device.publish(QStringLiteral("users/C1/PELLAMO2.zip"), package));
            QVERIFY(device.publish(QStringLiteral("PELLAMO2.zip"), package));
        }
        QVERIFY(StoredCredentials::store(device.directories(), QStringLiteral("C1"), password));
        FileInfo::setLastUser(device.directories(), QStringLiteral("C1"));

        device.reachSplash();
        if (withData)
            QVERIFY(
                QSqlQuery(device.data().dbConn)
                    .exec(QStringLiteral("INSERT INTO articles (codic_article, desc_article) VALUES ('A0', 'Sal')")));
        device.harness->advance(SplashScene::signInDelayMs);
        device.harness->settle();
        device.finishDownload();

        QCOMPARE(device.alertTexts(), QStringList{expectedAlert});
        QCOMPARE(device.current(), SceneNames::home);
        QCOMPARE(device.state().user, QStringLiteral("C1"));
        QCOMPARE(device.data().articles.size(), qsizetype(withData ? 1 : 0));
        QCOMPARE(FileInfo::readDeviceTimes(device.directories()).line(2), qint64(0));
    }

    // The change form at every size: three hidden inputs, the eye beside the current password
    // shows and hides all three.
    void theChangeFormAndItsEye_data() { ScreenHarness::addWindowSizes(); }
    void theChangeFormAndItsEye()
    {
        QFETCH(QSize, window);
        SignInDevice device;
        QVERIFY(device.start(window, false));
        QVERIFY(device.openChangeForm());

        // A long label is shortened to its part of the row: its start is what shows.
        QVERIFY(!device.harness->texts().filter(text("common_old_password").left(8)).isEmpty());
        QVERIFY(device.harness->texts().contains(text("action_confirm_password")));
        QVERIFY(!device.harness->texts().contains(text("common_user")));
        QCOMPARE(device.harness->textInput().fields().size(), qsizetype(3));
        QVERIFY(device.harness->saveScreen(SceneNames::signIn + QStringLiteral("-change")));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(device.field(i)->inputKind(), TextInputKind::Password);

        device.harness->tap(device.overlay()->visibilityButtonRect().center());
        QVERIFY(device.overlay()->passwordsVisible());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(device.field(i)->inputKind(), TextInputKind::Default);
        QVERIFY(device.harness->saveScreen(SceneNames::signIn + QStringLiteral("-change-shown")));
        device.harness->tap(device.overlay()->visibilityButtonRect().center());
        QCOMPARE(device.field(2)->inputKind(), TextInputKind::Password);
    }

    // The change of password against the user's file in either form, and what stops it: each
    // refusal leaves the form, the server's files and the remembered password as they were.
    void changingThePassword_data()
    {
        QTest::addColumn<bool>("digestFile"); // which file the server holds for C1
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("blockedUpload"); // "", "first" or "second"
        QTest::addColumn<QString>("expectedAlert");
        const QString changed = text("confirmation_password_changed");
        QTest::newRow("digest file: changed") << true << password << "n3w"
                                              << "n3w"
                                              << "" << changed;
        QTest::newRow("password file: changed") << false << password << "n3w'x"
                                                << "n3w'x"
                                                << "" << changed;
        QTest::newRow("current password wrong") << true << "wrong"
                                                << "n3w"
                                                << "n3w"
                                                << "" << text("error_login_invalid_password");
        QTest::newRow("no current password") << true << ""
                                             << "n3w"
                                             << "n3w"
                                             << "" << text("error_login_invalid_password");
        QTest::newRow("no new password") << true << password << ""
                                         << ""
                                         << "" << text("error_login_specify_new_password");
        QTest::newRow("the two entries differ") << true << password << "n3w"
                                                << "n3W"
                                                << "" << text("error_login_password_not_match");
        QTest::newRow("a blank in the new password") << true << password << "n3 w"
                                                     << "n3 w"
                                                     << "" << text("error_login_invalid_password");
        QTest::newRow("a control character in the new password") << true << password << "n3\tw"
                                                                 << "n3\tw"
                                                                 << "" << text("error_login_invalid_password");
        QTest::newRow("the back office refuses the first upload")
            << false << password << "n3w"
            << "n3w"
            << "first" << text("error_login_password_change_failed");
        QTest::newRow("the line drops before the second upload")
            << false << password << "n3w"
            << "n3w"
            << "second" << text("error_login_password_change_failed");
    }
    void changingThePassword()
    {
        QFETCH(bool, digestFile);
        QFETCH(QString, current);
        QFETCH(QString, fresh);
        QFETCH(QString, confirmation);
        QFETCH(QString, blockedUpload);
        QFETCH(QString, expectedAlert);
        SignInDevice device;
        QVERIFY(device.start(QSize(375, 667), false));
        const QString userFile =
            folder + (digestFile ? QStringLiteral("users/C1/C1.nd") : QStringLiteral("users/C1/C1.dll"));
        if (!digestFile) {
            QVERIFY(
                QFile::remove(device.ftp.rootPath() + QStringLiteral("/") + folder + QStringLiteral("users/C1/C1.nd")));
            QVERIFY(device.publish(QStringLiteral("users/C1/C1.dll"), password.toUtf8() + "\r\n"));
        }
        // The server's times, so that no data check after the sign-in is left to ask again
        // (and tell of a missing connection) while the form is in use.
        QVERIFY(device.publish(QStringLiteral("users/C1/fileinfo.dll"), "1700000000\n"));
        const QByteArray before = device.ftp.readFile(userFile);
        QVERIFY(device.openChangeForm());
        const QString backOffice =
            QStringLiteral("docs/durvel_password") + device.state().deviceId + QStringLiteral(".dll");
        // A folder where the upload's staging name must go makes the server refuse it.
        if (blockedUpload == QLatin1String("first"))
            QVERIFY(device.publish(backOffice + QStringLiteral(".part/x"), {}));
        if (blockedUpload == QLatin1String("second"))
            QVERIFY(device.publish(QStringLiteral("users/C1/C1.dll.part/x"), {}));
        auto *beneath = dynamic_cast<ReceivingScene *>(device.harness->scenes().currentScene());
        QVERIFY(beneath);

        device.field(0)->type(current);
        device.field(1)->type(fresh);
        device.field(2)->type(confirmation);
        device.harness->tap(device.overlay()->buttonRect().center());
        device.harness->settle();

        QCOMPARE(device.alertTexts().mid(0), QStringList{expectedAlert});
        QVERIFY(
            !QFile::exists(device.directories().filePath(Directories::Base::Documents, QStringLiteral("token.dll"))));
        const bool changedAll = expectedAlert == text("confirmation_password_changed");
        const bool reachedBackOffice = changedAll || blockedUpload == QLatin1String("second");
        QCOMPARE(device.ftp.exists(folder + backOffice), reachedBackOffice);
        if (reachedBackOffice) {
            QCOMPARE(device.ftp.readFile(folder + backOffice),
                     QByteArray("UPDATE CLIENTS_NDCATALOGO SET ND_PASS='") + fresh.toUtf8().replace("'", "''")
                         + "' WHERE CODIC_CLIENT='C1'\r\n");
        }
        if (changedAll) {
            const QByteArray expected = digestFile ? "C1\n" + Crypto::sha256Hex(fresh).toUtf8() : fresh.toUtf8();
            QCOMPARE(device.ftp.readFile(userFile), expected);
            QCOMPARE(StoredCredentials::read(device.directories())->passwordDigest, Crypto::sha256Hex(fresh));
            QVERIFY(!device.harness->scenes().overlay());
            QCOMPARE(beneath->results, QList<QVariantMap>{QVariantMap()});
            return;
        }
        QCOMPARE(device.ftp.readFile(userFile), before);
        QVERIFY(device.overlay());
        QVERIFY(!device.overlay()->isBusy());
        // Only a wrong current password forgets the remembered one.
        const bool wrongCurrent = current == QLatin1String("wrong");
        QCOMPARE(StoredCredentials::exists(device.directories()), !wrongCurrent);
        if (!wrongCurrent)
            QCOMPARE(StoredCredentials::read(device.directories())->passwordDigest, Crypto::sha256Hex(password));
    }

    // A request named by a second another request already took goes under the next second.
    void aForgottenPasswordTakesTheNextFreeSecond()
    {
        SignInDevice device;
        QVERIFY(device.start(QSize(375, 667), true));
        QVERIFY(device.publish(QStringLiteral("actions/req_20260316101500.dll"), "C7\n"));
        device.reachSignIn();

        device.field(0)->type(QStringLiteral("C1"));
        device.harness->tap(device.overlay()->forgottenRect().center());

        QCOMPARE(device.alertTexts(), QStringList{text("confirmation_request_password_sended")});
        QCOMPARE(device.ftp.readFile(folder + QStringLiteral("actions/req_20260316101500.dll")), QByteArray("C7\n"));
        QCOMPARE(device.ftp.readFile(folder + QStringLiteral("actions/req_20260316101501.dll")), QByteArray("C1\n"));
    }

    // A package that does not unpack is skipped and deleted: the customer still gets in, on the
    // data the device already holds, here none, and is told the catalogue did not arrive.
    void aBrokenPackageIsSkipped()
    {
        SignInDevice device;
        QVERIFY(device.start(QSize(375, 667), false));
        QVERIFY(device.publish(QStringLiteral("PELLAMO2.zip"), "PK\x03\x04 cut short"));

        device.reachSignIn();
        device.finishDownload();

        QCOMPARE(device.alertTexts(), QStringList{text("error_catalogue_not_downloaded")});
        QCOMPARE(device.current(), SceneNames::home);
        QVERIFY(device.data().articles.isEmpty());
        QVERIFY(!QFile::exists(cachesFile(device.directories(), QStringLiteral("PELLAMO2.zip"))));
    }
};

QTEST_MAIN(TestSignIn)
#include "tst_sign_in.moc"
