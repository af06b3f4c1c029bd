#pragma once

#include "engine/core/listeners.h"

#include <QString>

class AppControl;
class Engine;
class SceneHistory;
struct AppState;
struct KeyEvent;

// What a back button tells the shared back handler: its id and the phase of its touch.
struct BackButtonEvent
{
    enum class Phase { Began, Moved, Ended, Cancelled };
    QString id; // the shared handler answers buttons whose id is "back"
    Phase phase = Phase::Began;
};

// The back rules: where the back key (a phone's back key, Escape on a desktop) and the back
// buttons of the screens lead from each scene.
//
//   an overlay is open   it closes (zoom and fade, 300 ms); over the splash nothing happens
//                        and the event is left to the platform
//   the splash           nothing
//   catalogue, commercial documents, history
//                        home, sliding right in 150 ms; the scene is removed
//   any other scene with a previous one (home excepted)
//                        the previous scene, cross-fading in 150 ms; the scene is removed.
//                        A scene come back to from another is sent on to where it was itself
//                        reached from (its opener in the scene history), never forward again
//                        to the one it was come back from.
//                        From a scene reached from the product sheet or the payment page, and
//                        from the coupon list reached from a coupon's detail or selector:
//                        home instead, and both scenes are removed
//   home, or no previous scene
//                        the question whether to leave the app; Accept ends it
//
//     BackNavigation back(engine, state, app);
//     back.installKeyHandler();
//     button.onEvent([&](auto &e) { return back.handleButtonEvent({e.id, phaseOf(e)}); });
class BackNavigation
{
public:
    BackNavigation(Engine &engine, AppState &state, AppControl &app, SceneHistory &history);
    ~BackNavigation();
    BackNavigation(const BackNavigation &) = delete;
    BackNavigation &operator=(const BackNavigation &) = delete;

    // Applies the rules now; false only when they leave the event to the platform.
    bool goBack();

    // handleButtonEvent: a "back" button applies the rules as it is released and keeps every
    // phase of its touch; other buttons are not handled here (false).
    bool handleButtonEvent(const BackButtonEvent &event);

    // onKeyEvent: the back key applies the rules as it is released; its press and every other
    // key pass on unconsumed.
    bool onKeyEvent(const KeyEvent &event);

    // Makes onKeyEvent one of the engine's key handlers, once, for the app's life.
    void installKeyHandler();

private:
    void goHomeRemoving(const QString &current, const QString &previous = {});
    QString backTarget(const QString &current) const;
    void askToLeave();

    Engine &m_engine;
    AppState &m_state;
    AppControl &m_app;
    SceneHistory &m_history;
    // The last step back taken by the generic rule: from which scene to which.
    QString m_cameBackFrom;
    QString m_cameBackTo;
    ListenerId m_keyHandler = 0;
    bool m_leaveQuestionOpen = false;
};
