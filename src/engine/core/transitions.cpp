/*
 * Moves display object properties over time, driven by the clock this object registers with as a
 * client. Both to() and from() end in add(), which stores an entry in m_running with an absolute
 * start time and wakes the clock. The clock asks nextEventTime() and isAnimating() what is still
 * due and calls advanceTo() with the current time, which sets the properties and then runs
 * callbacks. Start values are read at the first step after the delay, so whatever changed the
 * object during the delay is taken into account.
 */
#include "engine/core/transitions.h"

#include "engine/core/error_hook.h"
#include "engine/display/display_object.h"

#include <algorithm>
#include <vector>

Transitions::Transitions(Clock &clock, const ErrorHook &errors)
    : m_clock(clock)
    , m_errors(errors)
{
    m_clock.addClient(this);
}

// The clock holds a plain pointer to this object, so it has to be unregistered here, and the clock
// must outlive it. Entries still running are dropped without onComplete.
Transitions::~Transitions()
{
    m_clock.removeClient(this);
}

TransitionId Transitions::to(DisplayObject *object, TransitionParams params)
{
    return add(object, std::move(params));
}

// Dereferences `object` at once, so it must not be null. The present values are read before
// apply() overwrites them. With x at 200 and params.x = 50, the object jumps to 50 immediately,
// even when there is a delay, and `back` then heads for 200 with the same time, delay, easing and
// onComplete.
TransitionId Transitions::from(DisplayObject *object, TransitionParams params)
{
    // Jump to the given values and head back to the present ones.
    const Values present = valuesOf(*object, params);
    TransitionParams back = params;
    back.x = present.x;
    back.y = present.y;
    back.alpha = present.alpha;
    back.scale = present.scale;
    back.rotation = present.rotation;
    apply(*object, {}, params, 1.0);
    return add(object, std::move(back));
}

TransitionId Transitions::add(DisplayObject *object, TransitionParams params)
{
    const TransitionId id = m_nextId++;
    Running running;
    running.object = object;
    // Negative times count as 0; a time of 0 reaches the end values on the first step.
    params.time = std::max(0, params.time);
    params.delay = std::max(0, params.delay);
    running.startAt = m_clock.now() + params.delay;
    running.params = std::move(params);
    m_running.emplace(id, std::move(running));
    m_clock.wake();
    return id;
}

bool Transitions::cancel(TransitionId id)
{
    return m_running.erase(id) > 0;
}

void Transitions::cancel(DisplayObject *object)
{
    std::erase_if(m_running, [object](const auto &entry) { return entry.second.object == object; });
}

void Transitions::cancelAll()
{
    m_running.clear();
}

bool Transitions::pause(TransitionId id)
{
    const auto found = m_running.find(id);
    if (found == m_running.end() || found->second.pausedAt)
        return false;
    found->second.pausedAt = m_clock.now();
    return true;
}

// With startAt 1100, a pause at 1200 and a resume at 1700 move startAt to 1600, so 100 ms still
// count as elapsed. A pause during the delay preserves the rest of the delay in the same way.
bool Transitions::resume(TransitionId id)
{
    const auto found = m_running.find(id);
    if (found == m_running.end() || !found->second.pausedAt)
        return false;
    Running &running = found->second;
    // Shift the whole schedule by the time spent paused; elapsed time is kept as it was.
    running.startAt += m_clock.now() - *running.pausedAt;
    running.pausedAt.reset();
    m_clock.wake();
    return true;
}

bool Transitions::isRunning(TransitionId id) const
{
    return m_running.count(id) > 0;
}

// Gives the next start or end, not the steps between them; isAnimating() reports that those are
// wanted. Paused entries have no due time, and the result is empty when nothing else is left.
std::optional<qint64> Transitions::nextEventTime() const
{
    std::optional<qint64> earliest;
    for (const auto &[id, running] : m_running) {
        if (running.pausedAt)
            continue;
        const qint64 next = running.started ? running.startAt + running.params.time : running.startAt;
        if (!earliest || next < *earliest)
            earliest = next;
    }
    return earliest;
}

bool Transitions::isAnimating() const
{
    return std::any_of(m_running.begin(), m_running.end(), [](const auto &entry) { return !entry.second.pausedAt; });
}

void Transitions::advanceTo(qint64 now)
{
    // Ids are collected first and handled after the loop, because an onComplete may add or cancel
    // transitions and so change m_running while it is being walked.
    std::vector<TransitionId> finished;
    for (auto &[id, running] : m_running) {
        if (running.pausedAt || now < running.startAt)
            continue;
        DisplayObject *object = running.object.data();
        if (!object || object->isRemoved()) {
            running.object = nullptr; // ends without onComplete
            finished.push_back(id);
            continue;
        }
        if (!running.started) {
            running.from = valuesOf(*object, running.params);
            running.started = true;
        }
        const qint64 elapsed = now - running.startAt;
        // With startAt 1100 and time 300, now = 1250 gives linear 0.5; OutQuad makes that 0.75, so
        // alpha going from 1 to 0.5 is set to 0.625. The time check avoids a division by zero, and
        // the last step uses exactly 1.0 whatever the curve yields there.
        const double linear = running.params.time > 0 ? std::min(1.0, double(elapsed) / running.params.time) : 1.0;
        const double progress = linear >= 1.0 ? 1.0 : running.params.easing.valueForProgress(linear);
        apply(*object, running.from, running.params, progress);
        if (linear >= 1.0)
            finished.push_back(id);
    }
    for (const TransitionId id : finished) {
        const auto found = m_running.find(id);
        if (found == m_running.end())
            continue; // cancelled by an earlier onComplete
        // Object and callback are taken out before the entry is erased, so inside onComplete the
        // id is no longer running. The QPointer turns null if an earlier callback deleted the
        // object.
        const QPointer<DisplayObject> object = found->second.object;
        const std::function<void(DisplayObject *)> onComplete = std::move(found->second.params.onComplete);
        m_running.erase(found);
        if (object && onComplete)
            m_errors.guard([&] { onComplete(object.data()); });
    }
}

Transitions::Values Transitions::valuesOf(const DisplayObject &object, const TransitionParams &wanted)
{
    Values values;
    if (wanted.x)
        values.x = object.x();
    if (wanted.y)
        values.y = object.y();
    if (wanted.alpha)
        values.alpha = object.opacity();
    if (wanted.scale)
        values.scale = object.scale();
    if (wanted.rotation)
        values.rotation = object.rotation();
    return values;
}

// `to` selects the properties and `from` supplies their starts. A property without a start goes
// straight to its end value, which from() uses for its initial jump.
void Transitions::apply(DisplayObject &object, const Values &from, const TransitionParams &to, double progress)
{
    const auto between = [progress](const std::optional<double> &start, double end) {
        return start ? *start + (end - *start) * progress : end;
    };
    if (to.x)
        object.setX(between(from.x, *to.x));
    if (to.y)
        object.setY(between(from.y, *to.y));
    if (to.alpha)
        object.setOpacity(between(from.alpha, *to.alpha));
    if (to.scale)
        object.setScale(between(from.scale, *to.scale));
    if (to.rotation)
        object.setRotation(between(from.rotation, *to.rotation));
}
