/*
 * Keeps delayed and repeating actions in a map by id and fires them when the clock advances. The
 * clock reads the earliest due time from nextEventTime() and calls advanceTo(), which collects the
 * due timers first and then runs their actions. Paused timers stay in the map with their remaining
 * time but take no part in either step.
 */
#include "engine/core/timers.h"

#include "engine/core/error_hook.h"

#include <algorithm>
#include <vector>

Timers::Timers(Clock &clock, const ErrorHook &errors)
    : m_clock(clock)
    , m_errors(errors)
{
    // The clock holds this pointer until the destructor removes it, so the clock must outlive the
    // timers.
    m_clock.addClient(this);
}

Timers::~Timers()
{
    m_clock.removeClient(this);
}

TimerId Timers::performWithDelay(int delayMs, Action action, int iterations, CallbackOwner owner)
{
    const TimerId id = m_nextId++;
    Entry entry;
    entry.action = std::move(action);
    // A repeating timer needs a delay, or it would fire endlessly at one instant.
    entry.delay = iterations == 1 ? std::max(0, delayMs) : std::max(1, delayMs);
    entry.dueAt = m_clock.now() + entry.delay;
    // Zero means forever, and a negative count is treated the same way.
    entry.iterationsLeft = std::max(0, iterations);
    entry.owner = owner;
    m_entries.emplace(id, std::move(entry));
    m_clock.wake();
    return id;
}

bool Timers::cancel(TimerId id)
{
    return m_entries.erase(id) > 0;
}

void Timers::cancelOwnedBy(CallbackOwner owner)
{
    // Null marks timers without an owner; going on would cancel all of those.
    if (!owner)
        return;
    std::erase_if(m_entries, [owner](const auto &item) { return item.second.owner == owner; });
}

void Timers::cancelAll()
{
    m_entries.clear();
}

std::optional<qint64> Timers::pause(TimerId id)
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end() || found->second.pausedRemaining)
        return std::nullopt;
    Entry &entry = found->second;
    // An overdue timer keeps 0, not a negative rest. Due at 1500 and paused at 1200, it keeps 300;
    // resumed at 5000, it is due at 5300.
    entry.pausedRemaining = std::max<qint64>(0, entry.dueAt - m_clock.now());
    return entry.pausedRemaining;
}

std::optional<qint64> Timers::resume(TimerId id)
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end() || !found->second.pausedRemaining)
        return std::nullopt;
    Entry &entry = found->second;
    const qint64 remaining = *entry.pausedRemaining;
    entry.dueAt = m_clock.now() + remaining;
    entry.pausedRemaining.reset();
    m_clock.wake();
    return remaining;
}

bool Timers::isActive(TimerId id) const
{
    return m_entries.count(id) > 0;
}

bool Timers::isPaused(TimerId id) const
{
    const auto found = m_entries.find(id);
    return found != m_entries.end() && found->second.pausedRemaining.has_value();
}

std::optional<qint64> Timers::nextEventTime() const
{
    std::optional<qint64> earliest;
    for (const auto &[id, entry] : m_entries) {
        if (!entry.pausedRemaining && (!earliest || entry.dueAt < *earliest))
            earliest = entry.dueAt;
    }
    return earliest;
}

void Timers::advanceTo(qint64 now)
{
    // Fire in due order (ties in the order they were made), each at most once per step.
    std::vector<std::pair<qint64, TimerId>> due;
    for (const auto &[id, entry] : m_entries) {
        if (!entry.pausedRemaining && entry.dueAt <= now)
            due.emplace_back(entry.dueAt, id);
    }
    // Ids grow with each new timer, so comparing the pairs settles equal times by age.
    std::sort(due.begin(), due.end());

    // Timers that an action adds are not in this list and wait for a later step.
    for (const auto &[dueAt, id] : due) {
        const auto found = m_entries.find(id);
        if (found == m_entries.end() || found->second.pausedRemaining)
            continue; // cancelled or paused by an earlier action
        Entry &entry = found->second;
        ++entry.count;
        // A forever timer stays at 0 and so never reaches its last firing.
        const bool last = entry.iterationsLeft == 1;
        if (!last) {
            if (entry.iterationsLeft > 1)
                --entry.iterationsLeft;
            // Missed firings are not made up: with a delay of 30, due at 100 and advanced to 200,
            // it fires once and is next due at 230.
            entry.dueAt = now + entry.delay;
        }
        // The action may cancel timers (its own too), so keep what it needs out of the map.
        const TimerEvent event{id, entry.count};
        // A repeating action is copied, because cancelling its own timer would destroy the stored
        // one while it runs. A last firing leaves the map first, so its action already finds the
        // timer inactive.
        Action action = last ? std::move(entry.action) : entry.action;
        if (last)
            m_entries.erase(found);
        m_errors.guard([&] { action(event); });
    }
}
