#pragma once

#include <functional>

class AppTimers;
class Engine;
struct AppState;

// Opening the splash, restarting the app at it and ending the app.
//
//     AppControl app(engine, state, appTimers);               // quits through Qt
//     AppControl app(engine, state, appTimers, [&] { quitAsked = true; });  // a test
//
// The splash is the scene "identify"; it is opened by name and given {validVersion}.
class AppControl
{
public:
    using QuitFunction = std::function<void()>;

    AppControl(Engine &engine, AppState &state, AppTimers &appTimers, QuitFunction quit = quitApplication);

    Engine &engine() const { return m_engine; }

    // showScreen1: removes every hidden scene, then goes to the splash with a cross-fade of
    // 250 ms. False only when no splash is registered.
    bool showFirstScreen();

    // Starts the app again at a new splash: every scene but the current one is removed (the
    // splash too, when it is the current one), every timer of the engine is cancelled and the
    // app timers are started again, then the splash comes in as in showFirstScreen(). The state
    // is kept as it is; only scenes and timers start over.
    void restart();

    // Asks the platform to end the app.
    void exit();

    // Ends the app through Qt once control is back in the event loop.
    static void quitApplication();

private:
    bool gotoSplash();

    Engine &m_engine;
    AppState &m_state;
    AppTimers &m_appTimers;
    QuitFunction m_quit;
};
