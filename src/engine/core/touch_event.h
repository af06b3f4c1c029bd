#pragma once

#include <QPointF>

class DisplayObject;
class TouchDispatcher;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One step of one touch (finger or mouse), in stage content coordinates.
struct TouchEvent
{
    TouchPhase phase = TouchPhase::Began;
    int id = 0; // tells simultaneous touches apart
    QPointF position;
    QPointF startPosition;
    DisplayObject *target = nullptr; // the object whose handler is being called

    // Sends the rest of this touch to `object` alone (nullptr: back to hit testing).
    void setFocus(DisplayObject *object) const;

    TouchDispatcher *dispatcher = nullptr;
};

// A turn of the mouse wheel or a swipe on a touchpad over a stage point, in content units:
// a positive y brings what lies above into sight, as a finger dragging down does.
struct WheelEvent
{
    QPointF position;
    QPointF delta;
};

// A finished tap: press and release close together. Taps in quick succession at one place
// count up (2 for a double tap).
struct TapEvent
{
    int tapCount = 1;
    QPointF position;
    DisplayObject *target = nullptr;
};
