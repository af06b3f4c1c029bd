#include "ui/title_bar.h"

#include "engine/display/shape_objects.h"

namespace TitleBar {

void add(GroupObject &parent, const QRectF &bar, const QColor &fill, std::optional<QColor> rule)
{
    auto *header = new RectObject(&parent, bar.size());
    header->setAnchor(0, 0);
    header->setPos(bar.topLeft());
    header->setFillColor(fill);
    header->swallowTouches();
    if (!rule)
        return;
    auto *line = new RectObject(&parent, QSizeF(bar.width(), 1));
    line->setAnchor(0, 0);
    line->setPos(bar.left(), bar.bottom());
    line->setFillColor(*rule);
}

} // namespace TitleBar
