#include "engine/core/clock.h"

#include <algorithm>
#include <limits>

namespace {
constexpr int frameMilliseconds = 16; // 60 frames a second
}

Clock::Clock(Mode mode, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
{
    m_elapsed.start();
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    m_frameTimer.setSingleShot(true);
    connect(&m_frameTimer, &QTimer::timeout, this, &Clock::tick);
}

Clock::~Clock() = default;

qint64 Clock::now() const
{
    return m_mode == Mode::Virtual ? m_virtualNow : m_elapsed.elapsed();
}

void Clock::addClient(ClockClient *client)
{
    m_clients.push_back(client);
}

void Clock::removeClient(ClockClient *client)
{
    m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), client), m_clients.end());
}

void Clock::wake()
{
    if (m_mode == Mode::Real)
        reschedule();
}

void Clock::advance(qint64 milliseconds)
{
    Q_ASSERT(m_mode == Mode::Virtual);
    const qint64 target = m_virtualNow + std::max<qint64>(0, milliseconds);
    // Step from event to event so that each one sees the clock at its own instant, and what
    // one event schedules inside the window still runs before the window ends.
    for (std::optional<qint64> next = nextEventTime(); next && *next <= target; next = nextEventTime()) {
        m_virtualNow = std::max(m_virtualNow, *next);
        advanceClientsTo(m_virtualNow);
    }
    m_virtualNow = target;
    advanceClientsTo(m_virtualNow);
}

void Clock::tick()
{
    advanceClientsTo(now());
    reschedule();
}

void Clock::reschedule()
{
    const bool animating = std::any_of(m_clients.begin(), m_clients.end(),
                                       [](const ClockClient *client) { return client->isAnimating(); });
    std::optional<qint64> wait;
    if (animating)
        wait = frameMilliseconds;
    if (const std::optional<qint64> next = nextEventTime()) {
        const qint64 untilNext = std::max<qint64>(0, *next - now());
        wait = wait ? std::min(*wait, untilNext) : untilNext;
    }
    if (!wait) {
        m_frameTimer.stop();
        return;
    }
    // Never put off a tick that is already due sooner.
    const int interval = int(std::min<qint64>(*wait, std::numeric_limits<int>::max()));
    if (!m_frameTimer.isActive() || m_frameTimer.remainingTime() > interval)
        m_frameTimer.start(interval);
}

std::optional<qint64> Clock::nextEventTime() const
{
    std::optional<qint64> earliest;
    for (const ClockClient *client : m_clients) {
        const std::optional<qint64> next = client->nextEventTime();
        if (next && (!earliest || *next < *earliest))
            earliest = next;
    }
    return earliest;
}

void Clock::advanceClientsTo(qint64 instant)
{
    // A client may remove itself while running (the engine shutting down); walk a copy.
    const std::vector<ClockClient *> clients = m_clients;
    for (ClockClient *client : clients) {
        if (std::find(m_clients.begin(), m_clients.end(), client) != m_clients.end())
            client->advanceTo(instant);
    }
}
