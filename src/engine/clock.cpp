#include "engine/clock.h"

#include <algorithm>

namespace {
constexpr int frameMilliseconds = 16; // 60 frames a second
}

Clock::Clock(Mode mode, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
{
    m_elapsed.start();
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    m_frameTimer.setInterval(frameMilliseconds);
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
    if (m_mode == Mode::Real && !m_frameTimer.isActive())
        m_frameTimer.start();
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
    if (!hasWork())
        m_frameTimer.stop();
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

bool Clock::hasWork() const
{
    return std::any_of(m_clients.begin(), m_clients.end(), [](const ClockClient *client) {
        return client->isAnimating() || client->nextEventTime().has_value();
    });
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
