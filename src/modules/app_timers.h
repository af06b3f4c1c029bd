#pragma once

#include "engine/core/timers.h"

#include <QString>

#include <map>

// The timers that belong to the app rather than to a scene (the session clock, the
// statistics upload...): each runs for the app's whole life, and a restart, which cancels
// every timer of the engine, starts them again.
//
//     appTimers.start("session", 30000, [&](const TimerEvent &) { addConnectionTime(); });
//
// Starting a name again replaces its timer. The registry stops its timers when it goes.
class AppTimers
{
public:
    explicit AppTimers(Timers &timers);
    ~AppTimers();
    AppTimers(const AppTimers &) = delete;
    AppTimers &operator=(const AppTimers &) = delete;

    // Runs `action` every `intervalMs` from now on, until stopped.
    void start(const QString &name, int intervalMs, Timers::Action action);
    void stop(const QString &name);
    bool isRunning(const QString &name) const;

    // Starts every registered timer afresh, its first interval counted from now (after the
    // engine's timers were all cancelled; a timer still running is replaced, not doubled).
    void rearm();

private:
    struct Registered
    {
        int intervalMs = 0;
        Timers::Action action;
        TimerId running = 0;
    };

    Timers &m_timers;
    std::map<QString, Registered> m_registered;
};
