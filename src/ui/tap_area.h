#pragma once

#include <QColor>
#include <QRectF>

#include <functional>

class GroupObject;
class RectObject;

namespace TapArea {

// A filled rectangle that takes every touch on it, so nothing beneath reacts, and acts when a
// touch ends on it: an overlay's backdrop that closes it, a bar that drops the keyboard.
RectObject *add(GroupObject &parent, const QRectF &rect, const QColor &fill, std::function<void()> action);

} // namespace TapArea
