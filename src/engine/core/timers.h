#pragma once

#include "engine/core/callback_owner.h"
#include "engine/core/clock.h"

#include <QtGlobal>

#include <functional>
#include <map>
#include <optional>

class ErrorHook;

using TimerId = quint64;

struct TimerEvent
{
    TimerId id = 0;
    int count = 0; // how many times this timer has fired, this time included
};

// Delayed and repeated actions on the engine clock.
//
//     const TimerId id = timers.performWithDelay(1000, [](const TimerEvent &) { ... });
//     timers.performWithDelay(30000, tick, Timers::Forever);
//
// An action may cancel its own timer (or any other) while it runs. The delay of a repeating
// timer counts from the moment it last fired. A timer made for an owner (a scene, say) goes
// with the owner's other callbacks: cancelOwnedBy() ends every timer of that owner.
class Timers : public ClockClient
{
public:
    using Action = std::function<void(const TimerEvent &)>;
    static constexpr int Forever = 0;

    Timers(Clock &clock, const ErrorHook &errors);
    ~Timers() override;

    // Runs `action` after `delayMs`, `iterations` times (Forever: until cancelled).
    TimerId performWithDelay(int delayMs, Action action, int iterations = 1, CallbackOwner owner = nullptr);

    bool cancel(TimerId id); // false when it had already ended
    void cancelOwnedBy(CallbackOwner owner);
    void cancelAll();
    // Stops the countdown; returns the time that was left, empty for an unknown or paused timer.
    std::optional<qint64> pause(TimerId id);
    // Resumes a paused timer with the time it had left; returns that time.
    std::optional<qint64> resume(TimerId id);

    bool isActive(TimerId id) const;
    bool isPaused(TimerId id) const;

    std::optional<qint64> nextEventTime() const override;
    void advanceTo(qint64 now) override;
    bool isAnimating() const override { return false; }

private:
    struct Entry
    {
        Action action;
        qint64 dueAt = 0;
        qint64 delay = 0;
        int iterationsLeft = 1; // 0 = forever
        int count = 0;
        std::optional<qint64> pausedRemaining;
        CallbackOwner owner = nullptr;
    };

    Clock &m_clock;
    const ErrorHook &m_errors;
    std::map<TimerId, Entry> m_entries;
    TimerId m_nextId = 1;
};
