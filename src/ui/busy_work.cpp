#include "ui/busy_work.h"

#include "engine/core/engine.h"
#include "engine/core/timers.h"

BusyWork::BusyWork(ActivityIndicator &indicator, Engine &engine)
    : m_indicator(indicator)
    , m_engine(engine)
{
}

BusyWork::~BusyWork()
{
    *m_alive = false;
}

void BusyWork::run(std::function<void()> step)
{
    if (m_running)
        return;
    m_running = true;
    m_indicator.show();
    m_engine.timers().performWithDelay(
        delayMs, [this, alive = std::weak_ptr<bool>(m_alive), step = std::move(step)](const TimerEvent &) {
            const std::shared_ptr<bool> living = alive.lock();
            if (!living || !*living)
                return;
            step();
            // The step may have closed the screen that owns this.
            if (!*living)
                return;
            m_running = false;
            m_indicator.handle(false);
        });
}
