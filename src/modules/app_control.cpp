#include "modules/app_control.h"

#include "app/app_state.h"
#include "app/log.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/timers.h"
#include "modules/app_timers.h"
#include "modules/scene_names.h"

#include <QCoreApplication>
#include <QMetaObject>

AppControl::AppControl(Engine &engine, AppState &state, AppTimers &appTimers, QuitFunction quit)
    : m_engine(engine)
    , m_state(state)
    , m_appTimers(appTimers)
    , m_quit(std::move(quit))
{
}

bool AppControl::showFirstScreen()
{
    m_engine.scenes().removeHiddenScenes();
    return gotoSplash();
}

void AppControl::restart()
{
    AppLog::debugPrint(QStringLiteral("modules.app"), QStringLiteral("restart"), QStringLiteral("back to the splash"));
    SceneManager &scenes = m_engine.scenes();
    // Removed, not hidden: the splash must be made anew, or it would only be shown again.
    if (scenes.currentSceneName() == SceneNames::splash)
        scenes.removeScene(SceneNames::splash);
    scenes.removeHiddenScenes();
    // At once rather than a moment later, so that no timer the new splash starts as it is
    // made can be caught by the cancelling; the scenes removed above have had their say.
    m_engine.timers().cancelAll();
    m_appTimers.rearm();
    gotoSplash();
}

void AppControl::exit()
{
    AppLog::debugPrint(QStringLiteral("modules.app"), QStringLiteral("exit"), QStringLiteral("ending the app"));
    if (m_quit)
        m_quit();
}

void AppControl::quitApplication()
{
    // Queued: the caller (an alert's answer, a key handler) finishes its step first. On every
    // platform Qt closes the app's windows and ends the process in its own order.
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool AppControl::gotoSplash()
{
    GotoOptions options;
    options.effect = SceneEffect::CrossFade;
    options.time = 250;
    options.params = {{QStringLiteral("validVersion"), m_state.validVersion}};
    return m_engine.scenes().gotoScene(SceneNames::splash, options);
}
