#pragma once

#include <QColor>

#include <functional>

class ShapeObject;

// Makes a shape behave as a push button of the language selector: it takes the colour
// `pressed` while a touch that began on it is down over it, and calls `released` when that
// touch ends over it. A touch that slides off and ends elsewhere does nothing, and so does one
// that began elsewhere and ends on it. The shape swallows its touches either way, so nothing
// beneath it reacts.
//
// With `dragged` set, a touch that wanders further than a tap may becomes a drag instead: the
// button lets go of its pressed look, hands each vertical step (content units, down positive)
// to `dragged` and calls nothing on release, as a row of a scrolling list does.
struct SelectorButtonActions
{
    std::function<void()> released;
    std::function<void(double dy)> dragged;
};
void makeSelectorButton(ShapeObject *shape, const QColor &normal, const QColor &pressed, SelectorButtonActions actions);
