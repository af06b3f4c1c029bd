#include "ui/transition_registry.h"

#include "engine/core/clock.h"

#include <algorithm>

TransitionRegistry::TransitionRegistry(Transitions &transitions, const Clock &clock)
    : m_transitions(transitions)
    , m_clock(clock)
{
}

TransitionRegistry::~TransitionRegistry()
{
    // The running animations call back into this registry as they end: stop them first.
    for (auto &entry : m_records)
        stop(entry.second);
}

TransitionRegistry::RecordId TransitionRegistry::add(DisplayObject *object, TransitionParams params)
{
    const RecordId id = m_nextId++;
    Record &record = m_records[id];
    record.object = object;
    record.params = std::move(params);
    record.timeStarted = m_clock.now();
    start(id, record);
    return id;
}

void TransitionRegistry::start(RecordId id, Record &record)
{
    TransitionParams params = record.params;
    // The record's own onComplete stays the caller's; the running copy also forgets the record
    // once that has run, so a resumed animation is never wrapped twice.
    params.onComplete = [this, id, userComplete = record.params.onComplete](DisplayObject *object) {
        if (userComplete)
            userComplete(object);
        remove(id);
    };
    record.transition = m_transitions.to(record.object.data(), std::move(params));
}

void TransitionRegistry::stop(Record &record)
{
    if (record.transition)
        m_transitions.cancel(*record.transition);
    record.transition.reset();
}

void TransitionRegistry::remove(RecordId id)
{
    m_records.erase(id);
}

void TransitionRegistry::cancel(RecordId id)
{
    const auto found = m_records.find(id);
    if (found == m_records.end())
        return;
    stop(found->second);
    m_records.erase(found);
}

bool TransitionRegistry::cancelAll(Records records, Pause pause)
{
    if (m_records.empty())
        return false;
    if (m_paused && pause == Pause::Respect) {
        m_paused = false;
        m_pausedSince = 0;
    } else {
        for (auto &entry : m_records)
            stop(entry.second);
    }
    if (records == Records::Forget) {
        if (pause == Pause::Force) {
            m_paused = false;
            m_pausedSince = 0;
        }
        m_records.clear();
        m_nextId = 1;
    }
    return true;
}

bool TransitionRegistry::pauseAll()
{
    if (m_paused)
        return false;
    cancelAll(Records::Keep);
    m_paused = true;
    m_pausedSince = m_clock.now();
    return true;
}

bool TransitionRegistry::resumeAll()
{
    if (!m_paused)
        return false;
    const qint64 now = m_clock.now();
    // Starting an animation of 0 ms may end it at once and erase its record: walk over ids.
    std::vector<RecordId> ids;
    for (const auto &entry : m_records)
        ids.push_back(entry.first);
    for (const RecordId id : ids) {
        const auto found = m_records.find(id);
        if (found == m_records.end())
            continue;
        Record &record = found->second;
        // What ran before the pause: first the delay, then the animation proper.
        qint64 ran = std::max<qint64>(0, m_pausedSince - record.timeStarted);
        const qint64 delayRun = std::min<qint64>(ran, record.params.delay);
        record.params.delay -= int(delayRun);
        ran -= delayRun;
        record.params.time = int(std::max<qint64>(0, record.params.time - ran));
        record.timeStarted = now;
        start(id, record);
    }
    m_paused = false;
    m_pausedSince = 0;
    return true;
}

const TransitionRegistry::Record *TransitionRegistry::record(RecordId id) const
{
    const auto found = m_records.find(id);
    return found == m_records.end() ? nullptr : &found->second;
}
