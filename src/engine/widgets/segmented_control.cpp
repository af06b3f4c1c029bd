/*
 * Draws a row of equally wide segments and selects the one that is touched. The touch handler
 * finds the segment under the finger, stores it through setSelectedIndex() and then calls the
 * select handler. Hit testing and painting divide the same bounds by the segment count, so what is
 * drawn matches what responds.
 */
#include "engine/widgets/segmented_control.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

SegmentedControl::SegmentedControl(GroupObject *parent, const Options &options)
    : DisplayObject(parent)
    , m_options(options)
{
    // Only the upper end is limited here. Without segments an index of 0 becomes -1, and a
    // negative index stays, meaning that nothing is selected.
    if (m_options.selectedIndex >= segmentCount())
        m_options.selectedIndex = segmentCount() - 1;
    setTouchHandler([this](const TouchEvent &event) {
        // Selection happens as the finger goes down; later phases are consumed without effect.
        if (event.phase != TouchPhase::Began)
            return true;
        const int index = segmentAt(event.position);
        if (index < 0 || index == m_options.selectedIndex)
            return true;
        // Stored before the handler runs, so the handler reads the new selection. Calling
        // setSelectedIndex() from code does not run the handler.
        setSelectedIndex(index);
        if (m_onSelect)
            m_onSelect(*this);
        return true;
    });
}

QString SegmentedControl::selectedLabel() const
{
    return m_options.segments.value(m_options.selectedIndex);
}

void SegmentedControl::setSelectedIndex(int index)
{
    if (index < 0 || index >= segmentCount() || index == m_options.selectedIndex)
        return;
    m_options.selectedIndex = index;
    update();
}

QSizeF SegmentedControl::size() const
{
    // Without a set width each segment gets 70, so three make 210; an empty control still has the
    // width of one.
    const double width = m_options.width > 0 ? m_options.width : 70.0 * std::max(1, segmentCount());
    return {width, m_options.height};
}

QRectF SegmentedControl::segmentRect(int index) const
{
    const QRectF bounds = localBounds();
    const double width = bounds.width() / std::max(1, segmentCount());
    return {bounds.left() + index * width, bounds.top(), width, bounds.height()};
}

int SegmentedControl::segmentAt(QPointF stagePoint) const
{
    const QPointF local = mapFromScene(stagePoint);
    const QRectF bounds = localBounds();
    if (!bounds.contains(local) || segmentCount() == 0)
        return -1;
    const int index = int(std::floor((local.x() - bounds.left()) / (bounds.width() / segmentCount())));
    // QRectF::contains() accepts the right edge, where the division gives the count itself: 210 /
    // 70 = 3 is brought back to segment 2.
    return std::clamp(index, 0, segmentCount() - 1);
}

void SegmentedControl::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // The half-unit inset keeps the outline, one unit wide, wholly inside the bounds.
    const QRectF bounds = localBounds().adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(m_options.color, 1));
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(bounds, 4, 4);
    QFont font = painter->font();
    font.setPixelSize(std::max(1, int(std::lround(m_options.fontSize))));
    painter->setFont(font);
    for (int index = 0; index < segmentCount(); ++index) {
        const QRectF rect = segmentRect(index);
        const bool selected = index == m_options.selectedIndex;
        if (selected) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(m_options.color);
            painter->drawRoundedRect(rect.adjusted(1, 1, -1, -1), 3, 3);
        }
        // Dividers stand on left edges, so the first segment needs none.
        if (index > 0) {
            painter->setPen(QPen(m_options.color, 1));
            painter->drawLine(rect.topLeft(), rect.bottomLeft());
        }
        painter->setPen(selected ? QColor(Qt::white) : m_options.color);
        painter->drawText(rect, Qt::AlignCenter, m_options.segments.at(index));
    }
}
