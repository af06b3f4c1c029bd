#pragma once

#include <QColor>
#include <QRectF>

#include <functional>

class Engine;
class GroupObject;
class RectObject;

namespace TapArea {

// A filled rectangle that takes every touch on it, so nothing beneath reacts, and acts when a
// touch ends on it: an overlay's backdrop that closes it, a bar that drops the keyboard.
RectObject *add(GroupObject &parent, const QRectF &rect, const QColor &fill, std::function<void()> action);

// A header's picture button: a square of `side` around `centre` that acts when a touch ends on
// it, with the resource picture `image` at 70 % of its size. Returns the square.
QRectF addIcon(GroupObject &parent, Engine &engine, const QString &image, QPointF centre, double side,
               std::function<void()> action);

} // namespace TapArea
