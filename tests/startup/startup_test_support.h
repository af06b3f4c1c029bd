#pragma once

// One launch of the app's start-up for a test: the directories rooted in a fresh folder, a
// real FTP server holding the edition folder, the engine's virtual clock and scripted alerts,
// and a splash that records how it was opened.

#include "app/app_state.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/device_info.h"
#include "engine/platform/directories.h"
#include "engine/testing/scripted_alerts.h"
#include "engine/testing/test_engine.h"
#include "modules/scene_names.h"
#include "startup/application.h"

#include "../sync/sync_test_support.h"
#include "ftp_fixture.h"
#include "test_root.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace StartupTestSupport {

using namespace std::chrono_literals;

// The splash as the start-up sees it: a scene named "identify"; it notes each opening's
// parameters.
struct SplashRecord
{
    QList<QVariantMap> openings;
};

class RecordingSplash : public Scene
{
public:
    explicit RecordingSplash(SplashRecord &record)
        : m_record(record)
    {
    }
    void create(const SceneEvent &event) override { m_record.openings << event.params; }

private:
    SplashRecord &m_record;
};

using SyncTestSupport::cachesFile;
using SyncTestSupport::readFile;
using SyncTestSupport::writeFile;

// A device that has never run the app, an edition folder "Pellamo/" on a loopback server.
class Launch
{
public:
    bool network = true;
    int quitCount = 0;
    SplashRecord splash;
    QDateTime now = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    std::function<bool()> dataUpdate;
    std::function<void(const QString &)> importScript;
    std::chrono::milliseconds ftpBudget = StartupHooks().ftpBudget;

    explicit Launch(QString platform = QStringLiteral("ios"))
    {
        QDir().mkpath(m_root.filePath(QStringLiteral("resources")));
        m_root.useResources(m_root.filePath(QStringLiteral("resources")));
        m_device.platform = std::move(platform);
        m_device.model = QStringLiteral("test phone");
        m_device.deviceId = QStringLiteral("device-1");
        m_device.pixelSize = QSize(320, 480);
    }
    ~Launch() { m_app.reset(); }
    Launch(const Launch &) = delete;
    Launch &operator=(const Launch &) = delete;

    // The server with the edition folder's layout, as a back office keeps it.
    bool startServer()
    {
        if (!m_server.start())
            return false;
        for (const char *folder : {"Pellamo/actions", "Pellamo/docs", "Pellamo/users"})
            QDir().mkpath(QDir(m_server.rootPath()).filePath(QString::fromLatin1(folder)));
        return true;
    }
    FtpFixture &server() { return m_server; }
    QString rootPath(const QString &name) const { return m_root.filePath(name); }
    const Directories &directories() const { return m_root.directories(); }

    // The edition as deployed against the loopback server.
    EditionSettings edition() const
    {
        EditionSettings settings;
        settings.ftpHost = m_server.host();
        settings.ftpUser = m_server.options().user;
        settings.ftpPass = SecretText(m_server.options().password);
        settings.ftpPort = m_server.port();
        settings.ftpFolder = QStringLiteral("Pellamo/");
        settings.packageKey = SecretText(QStringLiteral("K3yOfTheP4ckage"));
        return settings;
    }

    // Makes the application without starting it.
    Application &make(EditionSettings settings)
    {
        StartupHooks hooks;
        hooks.checkInternet = [this] { return network; };
        hooks.checkDataUpdate = [this] { return dataUpdate ? dataUpdate() : false; };
        hooks.importScript = [this](const QString &path) {
            if (importScript)
                importScript(path);
        };
        hooks.now = [this] { return now; };
        hooks.ftpOptions.timeout = 5s;
        hooks.ftpBudget = ftpBudget;
        m_engine = new TestEngine(m_root.directories());
        m_engine->setDevice(m_device);
        m_app = std::make_unique<Application>(std::unique_ptr<Engine>(m_engine), std::move(settings), hooks,
                                              [this] { ++quitCount; });
        m_engine->scenes().registerScene(SceneNames::splash,
                                         [this] { return std::make_unique<RecordingSplash>(splash); });
        return *m_app;
    }
    Application &make() { return make(edition()); }

    // The load, then the clock past the hand-over.
    Application &launch(EditionSettings settings)
    {
        make(std::move(settings)).start();
        m_engine->advance(Application::handOverDelayMs + 10);
        return *m_app;
    }
    Application &launch() { return launch(edition()); }

    // A launch that ended: the app object goes, the files stay.
    void end()
    {
        m_app.reset();
        m_engine = nullptr;
    }

    Application &app() { return *m_app; }
    TestEngine &engine() { return *m_engine; }
    ScriptedAlerts &alerts() { return m_engine->scriptedAlerts(); }

private:
    TestRoot m_root;
    FtpFixture m_server;
    DeviceInfo m_device;
    TestEngine *m_engine = nullptr;
    std::unique_ptr<Application> m_app;
};

} // namespace StartupTestSupport
