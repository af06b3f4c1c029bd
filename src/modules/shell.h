#pragma once

#include "app/screen_metrics.h"
#include "modules/app_control.h"
#include "modules/app_timers.h"
#include "modules/back_navigation.h"
#include "modules/scene_history.h"

// The shell's navigation services for one app, wired together: the screen metrics, the scene
// history, the app timers, restart and exit, and the back rules. The application object owns
// one beside its AppState and hands it to the start-up and the screens.
//
//     Shell shell(engine, state);               // or (engine, state, quitForTests)
//     shell.back().installKeyHandler();         // once the local store is ready
//     shell.appTimers().start("session", 30000, addSessionTime);
//     shell.app().showFirstScreen();
//     shell.history().pushScene(name());
class Shell
{
public:
    Shell(Engine &engine, AppState &state, AppControl::QuitFunction quit = AppControl::quitApplication);

    ScreenMetricsTracker &screen() { return m_screen; }
    SceneHistory &history() { return m_history; }
    AppTimers &appTimers() { return m_appTimers; }
    AppControl &app() { return m_app; }
    BackNavigation &back() { return m_back; }

private:
    ScreenMetricsTracker m_screen;
    SceneHistory m_history;
    AppTimers m_appTimers;
    AppControl m_app;
    BackNavigation m_back;
};
