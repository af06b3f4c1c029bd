#include "ui/tap_area.h"

#include "engine/core/engine.h"
#include "engine/core/touch_event.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/platform/directories.h"

namespace TapArea {

RectObject *add(GroupObject &parent, const QRectF &rect, const QColor &fill, std::function<void()> action)
{
    auto *area = new RectObject(&parent, rect.size());
    area->setAnchor(0, 0);
    area->setPos(rect.topLeft());
    area->setFillColor(fill);
    area->setTouchHandler([action = std::move(action)](const TouchEvent &event) {
        if (event.phase == TouchPhase::Ended && action)
            action();
        return true;
    });
    return area;
}

QRectF addIcon(GroupObject &parent, Engine &engine, const QString &image, QPointF centre, double side,
               std::function<void()> action)
{
    const QRectF place(centre.x() - side / 2, centre.y() - side / 2, side, side);
    add(parent, place, Qt::transparent, std::move(action));
    auto *icon = new ImageObject(&parent, engine.directories().filePath(Directories::Base::Resource, image));
    icon->setSize(place.size() * 0.7);
    icon->setPos(centre);
    return place;
}

} // namespace TapArea
