#include "ui/busy_work.h"

BusyWork::BusyWork(ActivityIndicator &indicator, const ScreenCallbacks &callbacks)
    : m_indicator(indicator)
    , m_callbacks(callbacks)
{
}

void BusyWork::run(std::function<void()> step)
{
    if (m_running)
        return;
    m_running = true;
    m_indicator.show();
    m_callbacks.later(delayMs, [this, step = std::move(step)] {
        // The step may close the screen that owns this: the screen is only deleted at the
        // engine's next safe point, so what follows still finds it.
        step();
        m_running = false;
        m_indicator.handle(false);
    });
}
