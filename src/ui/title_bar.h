#pragma once

#include <QColor>
#include <QRectF>

#include <optional>

class GroupObject;

namespace TitleBar {

// A scene's title bar: a filled rectangle that takes every touch on it, so nothing beneath
// reacts, with a one-unit rule of `rule` along its foot when given. The bar's buttons and
// title are drawn over it by the scene.
void add(GroupObject &parent, const QRectF &bar, const QColor &fill, std::optional<QColor> rule);

} // namespace TitleBar
