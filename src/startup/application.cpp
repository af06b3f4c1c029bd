#include "startup/application.h"

#include "app/edition_configuration.h"
#include "app/log.h"
#include "app/screen_metrics.h"
#include "data/db/db_version.h"
#include "data/remote_query/remote_settings.h"
#include "data/shared_connection.h"
#include "data/store_file.h"
#include "data/user_stat.h"
#include "engine/core/engine.h"
#include "engine/core/error_hook.h"
#include "engine/core/scene_manager.h"
#include "engine/core/timers.h"
#include "engine/platform/alerts.h"
#include "engine/platform/idle_timer.h"
#include "lang/lang.h"
#include "modules/network_alert.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "sales/coupon_usage_online.h"
#include "sales/order_totals.h"
#include "startup/resume_check.h"
#include "startup/start_up_files.h"
#include "startup/statistics_upload.h"
#include "startup/store_preparation.h"
#include "startup/unhandled_errors.h"
#include "startup/user_script.h"
#include "startup/version_gate.h"
#include "sync/download_chain.h"
#include "sync/file_info.h"
#include "sync/ftp_connection.h"
#include "sync/import_script.h"
#include "sync/package_decryption.h"
#include "sync/package_merge.h"
#include "sync/receipt_outbox.h"
#include "sync/scene_file_transfer.h"
#include "sync/update_check.h"

#include <QDate>
#include <QFile>

Application::Application(std::unique_ptr<Engine> engine, EditionSettings edition, StartupHooks hooks,
                         AppControl::QuitFunction quit)
    : m_engine(std::move(engine))
    // The sales engine reads the start-up's clock, so a pinned clock holds for both.
    , m_sales{m_state, m_data, [this] { return m_context.now(); }}
    , m_coupons{m_sales, *m_engine}
    , m_couponUsage(std::make_unique<CouponUsageOnline>(m_coupons))
    , m_shell(std::make_unique<Shell>(*m_engine, m_state, std::move(quit)))
    , m_context{*m_engine, m_state, m_data, *m_shell, std::move(hooks)}
    , m_resumeCheck(std::make_unique<ResumeCheck>(m_context))
    , m_edition(std::move(edition))
{
    // Where files go is known with the engine, before anything starts.
    applyStorageLocations(m_state, m_engine->directories());
    if (!m_context.hooks.importScript) {
        m_context.hooks.importScript = [this](const QString &scriptPath) {
            ImportScript::importScript(m_state, m_data, scriptPath);
        };
    }
    if (!m_context.hooks.mergePackageDatabase)
        m_context.hooks.mergePackageDatabase = [this] { return PackageMerge::importPackage(m_state, m_data); };
    connectDataHooks();
    connectSyncDefaults();
}

Application::~Application()
{
    // The hooks reach members that go before the DataState does.
    m_data.hooks = {};
}

void Application::connectDataHooks()
{
    connectOrderTotals(m_sales);
    m_data.hooks.requestCouponUsage = [this](const QString &couponCode) { m_couponUsage->requestUsage(couponCode); };
    // Whatever screen shows when a coupon query fails: the notice's answer is its dismissal.
    QObject::connect(m_couponUsage.get(), &CouponUsageOnline::networkFailed, m_couponUsage.get(),
                     [this] { m_engine->alerts().show(CouponUsageOnline::networkNotice(), [](int) {}); });
    m_data.hooks.requestRemoteSettings = [this](const QString &user) {
        RemoteSettings::updateMyAppDataByUser(m_state, &m_requests, user);
    };
}

void Application::connectSyncDefaults()
{
    StartupHooks &hooks = m_context.hooks;
    if (!hooks.checkDataUpdate) {
        hooks.checkDataUpdate = [this] {
            const UpdateCheck::Services services{
                m_context.ftp(),
                [this] { return m_context.checkInternet(); },
                [this] { return m_engine->scenes().currentSceneName() == SceneNames::splash; },
                [this] { showAlertNetworkExitApplication(m_shell->app()); },
                [this] { m_resumeCheck->updateCheckUpdateDate(); },
            };
            const Result<UpdateCheck::Updates> updates = UpdateCheck::checkDataUpdate(m_state, services);
            if (!updates)
                AppLog::debugPrint(QStringLiteral("main"), QStringLiteral("checkDataUpdate"), updates.failure().text);
            return updates.ok() && *updates == UpdateCheck::Updates::Pending;
        };
    }
    if (!hooks.initFileInfo)
        hooks.initFileInfo = [this] {
            FileInfo::initFileInfo(m_state.directories, m_state.user, m_state.settings.dateinit);
        };

    DownloadChain::Services chain;
    chain.ftp = [this] { return m_context.ftp(); };
    chain.checkInternet = [this] { return m_context.checkInternet(); };
    chain.recordCheckTime = [this] { m_resumeCheck->updateCheckUpdateDate(); };
    chain.mergePackageDatabase = [this] {
        return m_context.hooks.mergePackageDatabase ? m_context.hooks.mergePackageDatabase() : Status();
    };
    chain.importScript = [this](const QString &path) {
        if (m_context.hooks.importScript)
            m_context.hooks.importScript(path);
    };
    chain.fetchUserScript = [this] { fetchUserScript(); };
    chain.keepAwake = [this](bool awake) { m_engine->idleTimer().keepAwake(awake); };
    m_downloadChain = std::make_unique<DownloadChain>(m_sales, std::move(chain));
    m_fileTransfer = std::make_unique<SceneFileTransfer>(SceneFileTransfer::Services{
        *m_engine, [this] { return m_context.ftp(); }, [this] { return m_context.checkInternet(); }, {}});
}

void Application::loadLanguages()
{
    // The language last in force for the view captions, the edition configuration, then the
    // languages it offers.
    const Preferences &preferences = m_engine->preferences();
    Lang::setLanguage(preferences);
    loadEditionConfiguration(
        m_state, preferences, [](const QString &key) { return Lang::text(key); }, m_edition);
    Lang::setAvailableLanguages(preferences, m_state.settings.supportedClientLanguages);
    Lang::setLanguage(preferences);
}

void Application::start()
{
    loadLanguages();

    // State defaults, device facts, storage, debug output.
    m_state.validVersion = false;
    m_state.offerSignIn = true;
    m_state.existHighlights = true;
    initialiseAppState(m_state, m_engine->device(), m_engine->directories(), m_context.now().date().year());
    m_state.checkUpdatesMaxSeconds = 300;
    m_state.user.clear();
    m_state.session.clear();

    UnhandledErrors::install(m_engine->errors(), m_state);
    m_resumeCheck->installResumeHandler();
    setCoordinatesOrigin(m_state, m_shell->screen());

    startTimers();
    {
        // The version list and the start-up files come one after the other from the same server.
        const std::shared_ptr<FtpSharedSession> oneSession = m_context.shareFtpSession();
        // Without network the gate has shown the alert that ends the app; the rest still loads.
        static_cast<void>(VersionGate::checkVersion(m_context));
        m_engine->timers().performWithDelay(handOverDelayMs, [this](const TimerEvent &) {
            if (m_state.validVersion) {
                StorePreparation::checkDatabase(m_context);
                sendWaitingReceiptPayments();
            }
            // What follows (sign-in, downloads, uploads, the statistics) runs on its own time-outs.
            m_context.endLaunch();
        });
        StartUpFiles::loadRegistrationForm(m_context);
        StartUpFiles::updateReviewVersions(m_context);
    }
    runMigrations();
}

QString Application::reportNoBackOffice()
{
    loadLanguages();
    // Without a server every step of the load would fail on its own and blame the network;
    // the one thing to tell is what is missing.
    const QString text = Lang::text(QStringLiteral("error_no_back_office"));
    AppControl &control = m_shell->app();
    m_engine->alerts().show({QString(), text, {Lang::text(QStringLiteral("action_exit"))}},
                            [&control](int) { control.exit(); });
    return text;
}

Result<StatisticsUpload::Delivery> Application::sendStatistics()
{
    return StatisticsUpload::send(m_context);
}

void Application::recordUsage(const QString &article, const QString &kind, const QString &code)
{
    UserStat::record(m_state, m_data, article, kind, code, m_context.now());
}

Status Application::decryptPackage(const QString &fileName)
{
    const Status decrypted = PackageDecryption::decryptFile(
        m_state.directories.filePath(Directories::Base::Caches, fileName), m_state.settings.packageKey.reveal());
    if (!decrypted)
        AppLog::debugPrint(QStringLiteral("main"), QStringLiteral("DecryptFile"),
                           fileName + QStringLiteral(": ") + decrypted.failure().text);
    return decrypted;
}

void Application::fetchUserScript()
{
    UserScript::fetchUserScript(m_state.settings.url, m_state.user, ImportScript::defaultPath(m_state.directories),
                                m_context.hooks.importScript, m_engine->errors(), &m_requests);
}

// Receipts paid by card whose scripts did not reach the back office go again at each start;
// a failure is logged and they wait for the receipts scene or the next start.
void Application::sendWaitingReceiptPayments()
{
    ReceiptOutbox outbox(m_state.directories);
    if (outbox.entries().isEmpty())
        return;
    const ReceiptOutbox::Report report = outbox.sendAll(m_context.ftp(), m_state.settings.ftpFolder);
    if (report.failed > 0)
        AppLog::debugPrint(QStringLiteral("main"), QStringLiteral("Cobrar"), report.error);
}

void Application::startTimers()
{
    // Statistics are off in the simulator and in the one edition that asked for it.
    if (!UserStat::isEnabled(m_state))
        return;
    m_shell->appTimers().start(QStringLiteral("session"), sessionTimerMs, [this](const TimerEvent &) {
        UserStat::addConnectionTime(m_state, m_data, sessionTimerMs / 1000);
    });
    m_shell->appTimers().start(QStringLiteral("statistics"), statisticsTimerMs, [this](const TimerEvent &) {
        // A failure is logged and its rows wait for the next period.
        static_cast<void>(sendStatistics());
    });
}

void Application::runMigrations()
{
    // Only on a usable store: opening a missing file would create it empty, and another app's
    // database or a broken file would get our table of versions planted in it before the
    // store preparation puts it aside.
    if (!StoreFile::isUsable(m_state.databasePath))
        return;
    m_context.storeFoundUsable = true;
    if (checkDbConn(m_state, m_data, QStringLiteral("db_version")))
        DbVersion::update(m_data.dbConn, AppLog::logFilePath(m_state.directories));
}
