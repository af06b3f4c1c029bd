#pragma once

#include "engine/core/touch_event.h"

#include <QPointer>

#include <map>
#include <vector>

class Clock;
class ErrorHook;
class GroupObject;

// Delivers touches and taps to display objects as a mobile engine does.
//
// A touch goes to the objects under it that have a touch handler, topmost first, until one
// answers true. A handler may take the focus of its touch (TouchEvent::setFocus): the rest of
// that touch then goes to it alone, wherever the finger moves. Each simultaneous touch has its
// own focus. A press and release close together is also a tap, delivered the same way to tap
// handlers; taps in quick succession at one place count up.
class TouchDispatcher
{
public:
    TouchDispatcher(GroupObject &root, const Clock &clock, const ErrorHook &errors);

    // Feeds one step of touch `id` at a stage (content) point: from the view, or from a test.
    void touch(TouchPhase phase, QPointF stagePoint, int id = 0);
    // A wheel's turn at a stage point goes to what a touch there would reach first, and from
    // it outwards to the first object that moves by it: the list a row lies in, not a list
    // under a panel. False when nothing moved.
    bool wheel(QPointF stagePoint, QPointF delta);
    // Ends every touch in progress with a cancelled phase (a scene change, a lost window).
    void cancelAll();

    void setFocus(int id, DisplayObject *object);
    DisplayObject *focus(int id) const;

    // The objects under a stage point that take touches, topmost first.
    std::vector<DisplayObject *> objectsAt(QPointF stagePoint) const;

    // The touch the mouse stands in for: apart from any finger's id.
    static constexpr int mouseTouchId = -1;
    static constexpr double tapSlop = 10.0;         // content units a tap may wander
    static constexpr qint64 multiTapInterval = 350; // ms between taps that count up
    static constexpr double multiTapDistance = 20.0;

private:
    struct Touch
    {
        QPointF start;
        QPointer<DisplayObject> focus;
        bool wandered = false;
    };

    void deliver(TouchEvent event);
    void deliverTap(QPointF stagePoint);
    void collect(DisplayObject *object, QPointF stagePoint, std::vector<DisplayObject *> &found) const;

    GroupObject &m_root;
    const Clock &m_clock;
    const ErrorHook &m_errors;
    std::map<int, Touch> m_touches;
    qint64 m_lastTapAt = -1;
    QPointF m_lastTapPoint;
    int m_tapCount = 0;
};
