#include "app/settings_registry.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/stage.h"
#include "engine/stage_demo_scene.h"
#include "engine/stage_view.h"
#include "engine/system_events.h"
#include "modules/scene_names.h"
#include "engine/error_hook.h"
#include "startup/application.h"
#include "startup/guarded_application.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

namespace {

// The deployment values (FTP account, web addresses, keys) of this run: the JSON file named
// by PELLAMO_DEPLOYMENT, when set. No secret is compiled in.
EditionSettings deployedEdition()
{
    EditionSettings edition;
    const QString path = qEnvironmentVariable("PELLAMO_DEPLOYMENT");
    if (path.isEmpty())
        return edition;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        SettingsRegistry::applyDeploymentValues(edition, QJsonDocument::fromJson(file.readAll()).object());
    else
        qWarning("PELLAMO_DEPLOYMENT: %s cannot be read", qPrintable(path));
    return edition;
}

} // namespace

int main(int argc, char *argv[])
{
    GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pellamo"));

    // A phone fills its screen; the desktop gets a phone-sized window. The stage picks its
    // content area from the pixels of either.
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    const QSize window = QGuiApplication::primaryScreen()->size();
#else
    const QSize window(360, 640);
#endif
    Application app(Engine::forApp(window), deployedEdition());
    Engine &engine = app.engine();
    // Until the splash exists, the start-up hands over to the first scene under its name.
    if (!engine.scenes().isRegistered(SceneNames::identify))
        engine.scenes().registerScene<StageDemoScene>(SceneNames::identify);
    engine.stage().view().setWindowTitle(QStringLiteral("pellamo"));
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    engine.stage().view().showFullScreen();
#else
    engine.stage().view().show();
#endif
    engine.system().post(SystemEvent::ApplicationStart);
    application.setErrorHook(&engine.errors());
    app.start();

    const int result = application.exec();
    application.setErrorHook(nullptr);
    return result;
}
