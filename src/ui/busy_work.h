#pragma once

#include "ui/activity_indicator.h"
#include "ui/screen_callbacks.h"

#include <functional>

// A blocking step (an upload) with the busy box on screen: the box shows first, the step runs
// a moment later so the box is drawn before the thread blocks, and the box goes when it ends.
// While it runs, isRunning() tells the screen to ignore touches. The wait is one of the
// screen's callbacks: a screen that closes meanwhile runs no step, and its box goes with it.
//
//     BusyWork m_busyWork{context.busy, callbacks()};
//     m_busyWork.run([this] { upload(); });
class BusyWork
{
public:
    static constexpr int delayMs = 100;

    BusyWork(ActivityIndicator &indicator, const ScreenCallbacks &callbacks);
    BusyWork(const BusyWork &) = delete;
    BusyWork &operator=(const BusyWork &) = delete;

    bool isRunning() const { return m_running; }
    void run(std::function<void()> step);

private:
    SceneBusyIndicator m_indicator;
    const ScreenCallbacks &m_callbacks;
    bool m_running = false;
};
