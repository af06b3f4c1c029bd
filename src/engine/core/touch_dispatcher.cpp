/*
 * Follows each open touch by id and offers touches, taps and wheel movements to the display
 * objects under the point, topmost first. touch() updates the touch's state, delivers the event,
 * forgets the touch when it ends, and then delivers a tap if the finger stayed near its start. An
 * object that takes the focus of a touch receives the rest of it directly, without another search.
 * Handlers may remove objects or cancel touches while they run, so the code works on copies and
 * guarded pointers around those calls.
 */
#include "engine/core/touch_dispatcher.h"

#include "engine/core/clock.h"
#include "engine/core/error_hook.h"
#include "engine/display/group_object.h"

#include <QLineF>

#include <algorithm>

namespace {

// Offers an event to `objects` (topmost first) that `wants` it, until `offer` answers true.
// Objects that an earlier handler removed are passed over.
template<typename Wants, typename Offer>
void offerTopmostFirst(const std::vector<DisplayObject *> &objects, Wants wants, Offer offer)
{
    // Guarded pointers turn null if a handler deletes an object; the scene check below catches one
    // that was taken out but still exists.
    std::vector<QPointer<DisplayObject>> candidates;
    for (DisplayObject *object : objects) {
        if (wants(*object))
            candidates.emplace_back(object);
    }
    for (const QPointer<DisplayObject> &candidate : candidates) {
        DisplayObject *object = candidate.data();
        if (object && object->scene() && offer(*object))
            return;
    }
}

// Calls one object's handler for `event`. A handler that throws counts as having handled it.
template<typename Event>
bool handledBy(DisplayObject &object, Event &event, const ErrorHook &errors,
               bool (DisplayObject::*handle)(const Event &) const)
{
    event.target = &object;
    // Stays true if the handler throws before a result is assigned.
    bool handled = true;
    errors.guard([&] { handled = (object.*handle)(event); });
    return handled;
}

} // namespace

void TouchEvent::setFocus(DisplayObject *object) const
{
    if (dispatcher)
        dispatcher->setFocus(id, object);
}

TouchDispatcher::TouchDispatcher(GroupObject &root, const Clock &clock, const ErrorHook &errors)
    : m_root(root)
    , m_clock(clock)
    , m_errors(errors)
{
}

void TouchDispatcher::touch(TouchPhase phase, QPointF stagePoint, int id)
{
    if (phase == TouchPhase::Began) {
        // A new press under a known id starts afresh, without the old focus or wandering.
        m_touches[id] = Touch{stagePoint, nullptr, false};
    } else if (m_touches.find(id) == m_touches.end()) {
        return; // the rest of a touch that was cancelled or began off the stage
    }
    Touch &state = m_touches[id];
    // Wandering is never undone during a touch: a finger that leaves the slop radius and comes
    // back makes no tap.
    if (QLineF(state.start, stagePoint).length() > tapSlop)
        state.wandered = true;
    // Worked out before delivery, since a handler that calls cancelAll() erases the entry `state`
    // refers to.
    const bool tapped = phase == TouchPhase::Ended && !state.wandered;

    TouchEvent event;
    event.phase = phase;
    event.id = id;
    event.position = stagePoint;
    event.startPosition = state.start;
    event.dispatcher = this;
    deliver(event);

    // Erased after delivery, so that the focused object still gets the end of its touch.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        m_touches.erase(id);
    // The tap follows the touch's end whether or not an object handled or focused that touch.
    if (tapped)
        deliverTap(stagePoint);
}

void TouchDispatcher::cancelAll()
{
    // touch() erases entries as it cancels them, so the loop runs over a copy. A touch that a
    // handler ends meanwhile is ignored by touch().
    std::vector<std::pair<int, QPointF>> open;
    for (const auto &[id, state] : m_touches)
        open.emplace_back(id, state.start);
    for (const auto &[id, start] : open)
        touch(TouchPhase::Cancelled, start, id);
}

bool TouchDispatcher::wheel(QPointF stagePoint, QPointF delta)
{
    // The topmost object with a touch or tap handler decides where the wheel goes: it and then its
    // parent groups are asked, while objects beneath it in other groups are not.
    const std::vector<DisplayObject *> under = objectsAt(stagePoint);
    const auto touched = std::find_if(under.begin(), under.end(), [](const DisplayObject *object) {
        return object->hasTouchHandler() || object->hasTapHandler();
    });
    if (touched == under.end())
        return false;
    for (DisplayObject *object = *touched; object; object = object->parentGroup()) {
        // Unlike a touch, a handler that throws here counts as not having moved, and the next
        // parent is asked.
        bool moved = false;
        m_errors.guard([&] { moved = object->handleWheel({stagePoint, delta}); });
        if (moved)
            return true;
    }
    return false;
}

void TouchDispatcher::setFocus(int id, DisplayObject *object)
{
    // Focus can be set just for an open touch; null gives it up, and the next event searches by
    // position again.
    const auto found = m_touches.find(id);
    if (found != m_touches.end())
        found->second.focus = object;
}

DisplayObject *TouchDispatcher::focus(int id) const
{
    const auto found = m_touches.find(id);
    return found != m_touches.end() ? found->second.focus.data() : nullptr;
}

void TouchDispatcher::deliver(TouchEvent event)
{
    const auto call = [&](DisplayObject &object) {
        return handledBy(object, event, m_errors, &DisplayObject::handleTouch);
    };
    if (DisplayObject *focused = focus(event.id)) {
        // A focused object keeps the rest of its touch; once removed, nobody gets it.
        if (focused->scene())
            call(*focused);
        return;
    }
    // Taking the focus ends the search too, even if that handler returned false.
    offerTopmostFirst(
        objectsAt(event.position), [](const DisplayObject &object) { return object.hasTouchHandler(); },
        [&](DisplayObject &object) { return call(object) || focus(event.id); });
}

void TouchDispatcher::deliverTap(QPointF stagePoint)
{
    const qint64 now = m_clock.now();
    // Each tap is measured against the one before it, not the first of the row. Three quick taps
    // close together count 1, 2, 3; a late or distant fourth counts 1. A negative time means there
    // is no earlier tap.
    const bool followsLastTap = m_lastTapAt >= 0 && now - m_lastTapAt <= multiTapInterval
        && QLineF(m_lastTapPoint, stagePoint).length() <= multiTapDistance;
    m_tapCount = followsLastTap ? m_tapCount + 1 : 1;
    m_lastTapAt = now;
    m_lastTapPoint = stagePoint;

    TapEvent event;
    event.tapCount = m_tapCount;
    event.position = stagePoint;
    offerTopmostFirst(
        objectsAt(stagePoint), [](const DisplayObject &object) { return object.hasTapHandler(); },
        [&](DisplayObject &object) { return handledBy(object, event, m_errors, &DisplayObject::handleTap); });
}

std::vector<DisplayObject *> TouchDispatcher::objectsAt(QPointF stagePoint) const
{
    std::vector<DisplayObject *> found;
    collect(&m_root, stagePoint, found);
    return found;
}

void TouchDispatcher::collect(DisplayObject *object, QPointF stagePoint, std::vector<DisplayObject *> &found) const
{
    // Refusing touches shuts out the object's whole subtree, not just itself.
    if (!object->receivesTouches())
        return;
    if (auto *group = qobject_cast<GroupObject *>(object)) {
        // A group that clips its children (a scroll view) shows them only inside its own
        // bounds, and takes touches for them only there.
        const bool clipped = group->flags() & QGraphicsItem::ItemClipsChildrenToShape;
        if (clipped && !group->containsStagePoint(stagePoint))
            return;
        // Children first, top of the stack first; the group itself comes after what it holds.
        const QList<DisplayObject *> children = group->children();
        // For a group holding A and then B, all under the point, the result is B, A, group.
        // Without clipping, children outside the group's own bounds are found as well.
        for (auto child = children.crbegin(); child != children.crend(); ++child)
            collect(*child, stagePoint, found);
    }
    if (object->containsStagePoint(stagePoint))
        found.push_back(object);
}
