#pragma once

#include <functional>

struct AppState;
class Engine;
class HelpTour;
class ScreenCallbacks;

// The questions the home asks each time it has been shown: first, until the policies are
// accepted on this device, whether the user accepts them (or wants to read them first); then,
// a second later and at most once a run, whether an anonymous user wants to sign in. The help
// tour is made pending by the policies question and starts once both are answered.
//
//     policies missing -> "read": the information scene; the tour waits for the next show
//                      -> "yes":  marker written, 1 s, sign-in question
//     policies present -> 1 s, sign-in question
//     sign-in question (nobody signed in, not yet declined) -> "later": tour; "yes": sign-in,
//                      whose answer starts the tour (HomeScene::validateUser)
//     otherwise        -> tour, when pending
class FirstRunPrompts
{
public:
    static constexpr int signInQuestionDelayMs = 1000;

    struct Actions
    {
        std::function<void()> hideBusy;     // the home's busy indicator goes before a question
        std::function<void()> readPolicies; // to the information scene
        std::function<void()> openSignIn;   // the sign-in overlay, as the gate opens it
        std::function<void()> startTour;    // the pending tour, at its current step
    };

    // The questions and their wait are the home's callbacks: once the home hides, a question
    // not yet asked is not asked and the answer to one on screen is ignored.
    FirstRunPrompts(Engine &engine, const ScreenCallbacks &callbacks, AppState &app, HelpTour &tour, Actions actions);
    FirstRunPrompts(const FirstRunPrompts &) = delete;
    FirstRunPrompts &operator=(const FirstRunPrompts &) = delete;

    // At every show of the home, once it is on screen.
    void run();

private:
    void askPolicies();
    void askSignInLater();
    void askSignIn();
    void startPendingTour();

    Engine &m_engine;
    const ScreenCallbacks &m_callbacks;
    AppState &m_app;
    HelpTour &m_tour;
    Actions m_actions;
};
