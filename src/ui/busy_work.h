#pragma once

#include "ui/activity_indicator.h"

#include <functional>
#include <memory>

class Engine;

// A blocking step (an upload) with the busy box on screen: the box shows first, the step runs
// a moment later so the box is drawn before the thread blocks, and the box goes when it ends.
// While it runs, isRunning() tells the screen to ignore touches.
//
//     m_busyWork.run([this] { upload(); });
class BusyWork
{
public:
    static constexpr int delayMs = 100;

    BusyWork(ActivityIndicator &indicator, Engine &engine);
    ~BusyWork();
    BusyWork(const BusyWork &) = delete;
    BusyWork &operator=(const BusyWork &) = delete;

    bool isRunning() const { return m_running; }
    void run(std::function<void()> step);

private:
    SceneBusyIndicator m_indicator;
    Engine &m_engine;
    bool m_running = false;
    // The delayed step finds its owner gone through this.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
