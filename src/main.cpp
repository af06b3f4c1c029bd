#include "engine/core/engine.h"
#include "engine/core/error_hook.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/core/stage_view.h"
#include "engine/core/system_events.h"
#include "lang/language_selector.h"
#include "modules/scene_names.h"
#include "screens/placeholder_scene.h"
#include "startup/application.h"
#include "startup/deployment_file.h"
#include "startup/guarded_application.h"
#include "ui/activity_indicator.h"
#include "ui/selection_overlay.h"

#include <QScreen>

int main(int argc, char *argv[])
{
    GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pellamo"));

    const Deployment::Reading deployment = Deployment::read();
    for (const QString &problem : deployment.problems)
        qWarning("%s", qPrintable(problem));

    // A phone fills its screen; the desktop gets a phone-sized window. The stage picks its
    // content area from the pixels of either.
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    const QSize window = QGuiApplication::primaryScreen()->size();
#else
    const QSize window(360, 640);
#endif
    Application app(Engine::forApp(window), deployment.edition);
    Engine &engine = app.engine();

    // The layers above the start-up: the kit's overlays, the language selector and the busy
    // indicator, all sharing the application's state.
    registerKitOverlays(engine.scenes(), app.state(), app.data());
    registerLanguageSelector(engine.scenes(), app.state());
    ActivityIndicator activityIndicator(engine, app.state());

    // Until the splash exists, the start-up hands over to the first scene under its name.
    if (!engine.scenes().isRegistered(SceneNames::identify))
        engine.scenes().registerScene<PlaceholderScene>(SceneNames::identify);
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
