#pragma once

#include "app/app_state.h"
#include "data/data_state.h"
#include "modules/app_control.h"
#include "sales/coupon_context.h"
#include "sales/sales_context.h"
#include "startup/startup_context.h"
#include "startup/statistics_upload.h"

#include <QObject>

#include <memory>

class CouponUsageOnline;
class DownloadChain;
class SceneFileTransfer;
class Engine;
class ResumeCheck;
class Shell;

// The application object: owns the engine, the shared state (AppState, DataState), the sales
// engine's and the coupon rules' contexts, the shell's navigation services and the start-up's
// own, and runs the start-up load once. It gives the readers their hooks (DataHooks): the
// order totals, the coupon usage query and the remote settings query.
//
//     Application app(Engine::forApp(window), edition);
//     registerKitOverlays(app.engine().scenes(), app.state(), app.data());   // layers above
//     app.start();   // modules, state, timers, version gate, start-up files, migrations;
//                    // 150 ms later, with a valid version, the store and the splash
//
// Tests hand in a TestEngine, an edition pointing at loopback servers and hooks.
class Application
{
public:
    static constexpr int sessionTimerMs = 30000;
    static constexpr int statisticsTimerMs = 600000;
    static constexpr int handOverDelayMs = 150;

    Application(std::unique_ptr<Engine> engine, EditionSettings edition, StartupHooks hooks = {},
                AppControl::QuitFunction quit = AppControl::quitApplication);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // The start-up load; returns once the version gate and the start-up files are done.
    void start();
    // Instead of start() when the run has no back office (EditionSettings::ftpHost empty):
    // one alert, in the user's language, says so and how to name one, and its button ends
    // the app. Returns the alert's text, for the terminal.
    QString reportNoBackOffice();

    // EnviaStatS and UserStat, as the screens reach them.
    Result<StatisticsUpload::Delivery> sendStatistics();
    void recordUsage(const QString &article, const QString &kind, const QString &code);
    // DecryptFile of a package in the caches directory with the edition's PackageKey.
    Status decryptPackage(const QString &fileName);
    // fetchUserScript for the signed-in user, handing the script to the hooks' importScript.
    void fetchUserScript();

    Engine &engine() const { return *m_engine; }
    AppState &state() { return m_state; }
    DataState &data() { return m_data; }
    SalesContext &sales() { return m_sales; }
    CouponContext &coupons() { return m_coupons; }
    CouponUsageOnline &couponUsage() const { return *m_couponUsage; }
    Shell &shell() const { return *m_shell; }
    StartupContext &startup() { return m_context; }
    ResumeCheck &resumeCheck() const { return *m_resumeCheck; }
    // BaixaFitxers and DescargarSN, for any screen that downloads the packages itself.
    DownloadChain &downloadChain() const { return *m_downloadChain; }
    // GetFile and PutFile for the scenes, with the edition's account.
    SceneFileTransfer &fileTransfer() const { return *m_fileTransfer; }

private:
    void loadLanguages();
    void connectDataHooks();
    // The synchronisation's data-update check and device file for the hooks left unset.
    void connectSyncDefaults();
    void startTimers();
    void sendWaitingReceiptPayments();
    void runMigrations();

    std::unique_ptr<Engine> m_engine;
    AppState m_state;
    DataState m_data;
    SalesContext m_sales;
    CouponContext m_coupons;
    std::unique_ptr<CouponUsageOnline> m_couponUsage;
    std::unique_ptr<Shell> m_shell;
    StartupContext m_context;
    std::unique_ptr<ResumeCheck> m_resumeCheck;
    std::unique_ptr<DownloadChain> m_downloadChain;
    std::unique_ptr<SceneFileTransfer> m_fileTransfer;
    EditionSettings m_edition;
    // Owns the application's requests in flight (remote settings, the user's script). Declared
    // last so it goes first: its requests are aborted and never call back into members that
    // are already gone.
    QObject m_requests;
};
