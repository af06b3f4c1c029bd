/*
 * Keeps one repeating engine timer per name, together with the interval and action needed to
 * create it again. start() and rearm() both cancel before they create, so a name never has two
 * timers running.
 */
#include "modules/app_timers.h"

AppTimers::AppTimers(Timers &timers)
    : m_timers(timers)
{
}

AppTimers::~AppTimers()
{
    for (const auto &[name, timer] : m_registered)
        m_timers.cancel(timer.running);
}

void AppTimers::start(const QString &name, int intervalMs, Timers::Action action)
{
    stop(name);
    Registered &timer = m_registered[name];
    timer.intervalMs = intervalMs;
    timer.action = std::move(action);
    timer.running = m_timers.performWithDelay(intervalMs, timer.action, Timers::Forever);
}

void AppTimers::stop(const QString &name)
{
    const auto found = m_registered.find(name);
    if (found == m_registered.end())
        return;
    // Erasing the entry alone would leave the engine timer firing, since the entry holds only its
    // id.
    m_timers.cancel(found->second.running);
    m_registered.erase(found);
}

bool AppTimers::isRunning(const QString &name) const
{
    const auto found = m_registered.find(name);
    // A registered name can still answer false: once the engine has cancelled its timers, the
    // entry stays until rearm() gives it a new one.
    return found != m_registered.end() && m_timers.isActive(found->second.running);
}

void AppTimers::rearm()
{
    for (auto &[name, timer] : m_registered) {
        m_timers.cancel(timer.running);
        timer.running = m_timers.performWithDelay(timer.intervalMs, timer.action, Timers::Forever);
    }
}
