#pragma once

#include "engine/core/transitions.h"
#include "engine/display/display_object.h"

#include <QPointer>

#include <map>
#include <optional>

class Clock;

// A registry of running property animations (transitionManager), so that a screen can pause
// all of its animations, resume each for the time it still had to run, or cancel them all.
//
//     TransitionRegistry animations(engine.transitions(), engine.clock());
//     animations.add(banner, {.x = 0, .time = 800});
//     animations.pauseAll();   // e.g. as the app goes to the background
//     animations.resumeAll();  // each runs on for what it had left, from where it stands
//
// A record leaves the registry when its animation ends by itself, after the animation's own
// onComplete has run. Destroying the registry stops what it still runs.
class TransitionRegistry
{
public:
    using RecordId = quint64;

    enum class Records { Forget, Keep };
    enum class Pause { Respect, Force };

    struct Record
    {
        QPointer<DisplayObject> object;
        TransitionParams params;                // time shrinks at each resume to what was left
        qint64 timeStarted = 0;                 // when it started or last resumed, on the engine clock
        std::optional<TransitionId> transition; // none while stopped
    };

    TransitionRegistry(Transitions &transitions, const Clock &clock);
    ~TransitionRegistry();
    TransitionRegistry(const TransitionRegistry &) = delete;
    TransitionRegistry &operator=(const TransitionRegistry &) = delete;

    // Starts the animation and records it; returns its id.
    RecordId add(DisplayObject *object, TransitionParams params);
    // remove forgets a record; cancel stops its animation first.
    void remove(RecordId id);
    void cancel(RecordId id);

    // Stops the animations and, with Records::Forget, empties the registry (ids start again at
    // 1). While paused, only Pause::Force ends the pause as well; otherwise the call only ends
    // the pause (the animations stand stopped already). False when nothing is recorded.
    bool cancelAll(Records records = Records::Forget, Pause pause = Pause::Respect);
    // Stops every animation and keeps the records; false when already paused.
    bool pauseAll();
    // Restarts every record for its remaining time; false when not paused.
    bool resumeAll();

    int goingOn() const { return int(m_records.size()); }
    RecordId nextId() const { return m_nextId; }
    bool isPaused() const { return m_paused; }
    qint64 pausedSince() const { return m_pausedSince; }
    const Record *record(RecordId id) const;

private:
    void start(RecordId id, Record &record);
    void stop(Record &record);

    Transitions &m_transitions;
    const Clock &m_clock;
    std::map<RecordId, Record> m_records;
    RecordId m_nextId = 1;
    bool m_paused = false;
    qint64 m_pausedSince = 0;
};
