/*
 * Draws columns of text rows and lets touches and wheel turns choose one row in each. Every column
 * has a selected index and an offset, the row at the middle, which is fractional while a drag is
 * under way. Touches change the offset and settle() rounds it back to an index at the end; wheel
 * turns go straight to whole rows. Both finish in setSelectedIndex(), which clamps the index and
 * brings the offset in line with it. Painting reads the offsets, so rows follow the finger before
 * the selection changes.
 */
#include "engine/widgets/picker_wheel.h"

#include "engine/core/touch_dispatcher.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

PickerWheel::PickerWheel(GroupObject *parent, const Options &options)
    : DisplayObject(parent)
    , m_options(options)
{
    // Setting the lowest bit makes an even count odd, so one row sits exactly in the middle: 4
    // becomes 5, and 0 becomes 1.
    m_options.visibleRows = std::max(1, m_options.visibleRows | 1);
    for (Column &column : m_options.columns) {
        column.selectedIndex = clampedIndex(column, column.selectedIndex);
        // Offsets are kept parallel to the columns, one for each, and are indexed by the same
        // number from here on.
        m_offsets.append(column.selectedIndex);
    }
    setTouchHandler([this](const TouchEvent &event) { return touched(event); });
    setWheelHandler([this](const WheelEvent &event) { return wheeled(event); });
}

int PickerWheel::clampedIndex(const Column &column, int index)
{
    return column.labels.isEmpty() ? -1 : std::clamp(index, 0, int(column.labels.size()) - 1);
}

QList<PickerWheel::Value> PickerWheel::values() const
{
    QList<Value> picked;
    for (int column = 0; column < columnCount(); ++column)
        picked.append(value(column));
    return picked;
}

PickerWheel::Value PickerWheel::value(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    const Column &content = m_options.columns.at(column);
    return {content.selectedIndex, content.labels.value(content.selectedIndex)};
}

void PickerWheel::setSelectedIndex(int column, int index)
{
    if (column < 0 || column >= columnCount())
        return;
    Column &content = m_options.columns[column];
    content.selectedIndex = clampedIndex(content, index);
    // Also ends any fraction left by a drag, so the selected row stands exactly in the band.
    m_offsets[column] = content.selectedIndex;
    update();
}

void PickerWheel::setColumn(int column, const Column &content)
{
    if (column < 0 || column >= columnCount())
        return;
    m_options.columns[column] = content;
    // The selection comes from the new content, not from the replaced column, and is clamped to
    // the new rows: index 30 with 28 labels becomes 27. This also resets the offset, which could
    // otherwise lie past the last row.
    setSelectedIndex(column, content.selectedIndex);
}

QSizeF PickerWheel::size() const
{
    return {m_options.width, m_options.rowHeight * m_options.visibleRows};
}

QRectF PickerWheel::columnRect(int column) const
{
    const QRectF bounds = localBounds();
    double fixed = 0.0;
    int shared = 0;
    for (const Column &content : m_options.columns) {
        fixed += content.width;
        shared += content.width > 0 ? 0 : 1;
    }
    // With a width of 320 and columns of 100, 0 and 0, each unsized column gets (320 - 100) / 2 =
    // 110. When the fixed widths use up everything, the share is 0 rather than negative.
    const double share = shared > 0 ? std::max(0.0, bounds.width() - fixed) / shared : 0.0;
    double left = bounds.left();
    for (int index = 0; index < column; ++index) {
        const double width = m_options.columns.at(index).width;
        left += width > 0 ? width : share;
    }
    const double width = m_options.columns.at(column).width;
    return {left, bounds.top(), width > 0 ? width : share, bounds.height()};
}

int PickerWheel::columnAt(double localX) const
{
    for (int column = 0; column < columnCount(); ++column) {
        const QRectF rect = columnRect(column);
        // The right edge is excluded, so a point on a border belongs to the column on its right,
        // and a column of zero width is never hit.
        if (localX >= rect.left() && localX < rect.right())
            return column;
    }
    return -1;
}

bool PickerWheel::touched(const TouchEvent &event)
{
    switch (event.phase) {
    case TouchPhase::Began: {
        const int column = columnAt(mapFromScene(event.position).x());
        if (column < 0)
            return false;
        event.setFocus(this);
        // Keeps the starting offset and position, so each move is measured from the start of the
        // touch and clamping on the way adds up no error.
        m_turn = Turn{column, m_offsets.at(column), event.position, false};
        break;
    }
    case TouchPhase::Moved:
        if (m_turn) {
            Turn &turn = *m_turn;
            // Once past the slop the touch stays a drag, even if the finger returns to where it
            // began.
            if (QLineF(turn.startPosition, event.position).length() > TouchDispatcher::tapSlop)
                turn.dragged = true;
            if (turn.dragged) {
                // Dragging down brings earlier rows to the middle.
                const double rows = (event.position.y() - turn.startPosition.y()) / m_options.rowHeight;
                // Read again on each move, so the limit holds if setColumn() changes the rows
                // during a drag.
                const int last = std::max(0, int(m_options.columns.at(turn.column).labels.size()) - 1);
                // With rows 40 high, a finger 80 down from offset 5 gives 5 - 2 = 3.
                m_offsets[turn.column] = std::clamp(turn.startOffset - rows, 0.0, double(last));
                update();
            }
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (m_turn) {
            const Turn turn = *m_turn;
            m_turn.reset();
            if (!turn.dragged && event.phase == TouchPhase::Ended) {
                // A tap on a row away from the middle brings that row to the middle.
                const double fromMiddle = mapFromScene(event.position).y() - localBounds().center().y();
                // With rows 40 high, a tap 45 below the middle rounds to one row further. The sum
                // may pass either end; settle() clamps it. A cancelled touch skips this step and
                // just settles.
                m_offsets[turn.column] += std::round(fromMiddle / m_options.rowHeight);
            }
            settle(turn.column);
        }
        break;
    }
    return true;
}

bool PickerWheel::wheeled(const WheelEvent &event)
{
    const int column = columnAt(mapFromScene(event.position).x());
    // While a finger holds a column the turn is consumed without effect; outside the columns it is
    // declined.
    if (column < 0 || m_turn)
        return column >= 0;
    // As a drag: turning down brings earlier rows to the middle.
    m_wheelRows -= event.delta.y() / m_options.rowHeight;
    // Truncation keeps the remainder for the next event: a delta of -100 with rows 40 high adds
    // 2.5, which moves two rows and leaves 0.5.
    const int rows = int(m_wheelRows);
    m_wheelRows -= rows;
    if (rows != 0)
        setSelectedIndex(column, value(column).index + rows);
    return true;
}

void PickerWheel::settle(int column)
{
    setSelectedIndex(column, int(std::lround(m_offsets.at(column))));
}

void PickerWheel::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF bounds = localBounds();
    const double middle = bounds.center().y();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(bounds, Qt::white);
    const QRectF band(bounds.left(), middle - m_options.rowHeight / 2, bounds.width(), m_options.rowHeight);
    painter->fillRect(band, QColor(240, 240, 240));
    painter->setPen(QColor(200, 200, 200));
    painter->drawLine(band.topLeft(), band.topRight());
    painter->drawLine(band.bottomLeft(), band.bottomRight());
    QFont font = painter->font();
    font.setPixelSize(std::max(1, int(std::lround(m_options.fontSize))));
    painter->setFont(font);
    painter->save();
    painter->setClipRect(bounds);
    // One row more than fits on each side, so rows partly in sight during a drag are drawn too;
    // the clip cuts off the rest.
    const int reach = m_options.visibleRows / 2 + 1;
    for (int column = 0; column < columnCount(); ++column) {
        const Column &content = m_options.columns.at(column);
        const QRectF rect = columnRect(column).adjusted(6, 0, -6, 0);
        const double offset = m_offsets.at(column);
        const int centre = int(std::lround(offset));
        for (int row = std::max(0, centre - reach); row <= centre + reach && row < content.labels.size(); ++row) {
            const double y = middle + (row - offset) * m_options.rowHeight;
            const double distance = std::abs(y - middle) / (bounds.height() / 2);
            // Rows fade with distance from the middle. With five rows of 40, the next row is 40 /
            // 100 = 0.4 away and gets 0.72 of full opacity; the floor is 0.15.
            painter->setPen(QColor(0, 0, 0, int(255 * std::clamp(1.0 - 0.7 * distance, 0.15, 1.0))));
            const QRectF cell(rect.left(), y - m_options.rowHeight / 2, rect.width(), m_options.rowHeight);
            painter->drawText(cell, (content.alignment | Qt::AlignVCenter).toInt(), content.labels.at(row));
        }
    }
    painter->restore();
}
