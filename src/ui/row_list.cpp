/*
 * Lays out rows as groups inside one content group and scrolls by moving that group's y, which is
 * 0 at the top and negative further down. The heights, row groups and backgrounds are parallel
 * lists, indexed by row - 1, and setRows() rebuilds them together. A touch is followed from press
 * to release through m_pressedRow and m_dragging, which decide between choosing a row and
 * scrolling.
 */
#include "ui/row_list.h"

#include "engine/shape_objects.h"
#include "engine/touch_dispatcher.h"
#include "engine/transitions.h"

#include <QPainterPath>

#include <algorithm>

RowList::RowList(GroupObject *parent, QSizeF viewSize, Transitions &transitions)
    : GroupObject(parent), m_transitions(transitions), m_viewSize(viewSize)
{
    setAnchor(0, 0);
    setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    m_content = new GroupObject(this);
    setTouchHandler([this](const TouchEvent &event) { return onTouch(event); });
}

void RowList::setViewSize(QSizeF size)
{
    // Has to come before the size changes, while the old bounds still hold. Rows already drawn
    // keep their old width until redrawRows().
    geometryWillChange();
    m_viewSize = size;
}

// The constructor's ItemClipsChildrenToShape flag clips to this path, so it must match the view
// and not the content.
QPainterPath RowList::shape() const
{
    QPainterPath path;
    path.addRect(localBounds());
    return path;
}

bool RowList::containsStagePoint(QPointF stagePoint) const
{
    return stageBounds().contains(stagePoint);
}

double RowList::rowHeight(int row) const
{
    return row >= 1 && row <= rowCount() ? m_heights[row - 1] : 0.0;
}

double RowList::contentHeight() const
{
    double height = 0;
    for (const double rowHeight : m_heights)
        height += rowHeight;
    return height;
}

double RowList::scrollHeight() const
{
    // Short content counts as a full view: three rows of 50 in a view of 400 give 400, so
    // offsetForRow() ends at 0 for each of them.
    return std::max(contentHeight(), visibleHeight());
}

double RowList::contentOffset() const
{
    return m_content->y();
}

void RowList::setContentOffset(double offset)
{
    // A transition still running would go on moving the content away from the offset set here.
    m_transitions.cancel(m_content);
    m_content->setY(offset);
}

void RowList::moveContentTo(double offset, int durationMs, const QEasingCurve &easing, std::function<void()> finished)
{
    m_transitions.cancel(m_content);
    TransitionParams params;
    params.y = offset;
    params.time = durationMs;
    params.easing = easing;
    // An empty std::function throws when called, so it is wrapped only when set.
    if (finished)
        params.onComplete = [finished = std::move(finished)](DisplayObject *) { finished(); };
    m_transitions.to(m_content, std::move(params));
}

void RowList::setRows(const QList<double> &heights)
{
    for (const QPointer<GroupObject> &row : std::as_const(m_rows)) {
        if (row)
            row->removeSelf();
    }
    m_rows.clear();
    m_backgrounds.clear();
    m_heights = heights;
    // Forgets a press made on the old rows, so releasing that touch chooses nothing among the new
    // ones.
    m_pressedRow = 0;
    setContentOffset(0);
    double top = 0;
    for (const double height : heights) {
        auto *row = new GroupObject(m_content);
        row->setPos(0, top);
        m_rows.append(row);
        // Holds the place that drawRow() fills by index.
        m_backgrounds.append(nullptr);
        top += height;
    }
    redrawRows();
}

void RowList::redrawRows()
{
    for (int row = 1; row <= rowCount(); ++row)
        drawRow(row);
}

void RowList::drawRow(int row)
{
    GroupObject *group = m_rows.value(row - 1);
    if (!group)
        return;
    for (DisplayObject *child : group->children())
        child->removeSelf();
    const QSizeF rowSize(m_viewSize.width(), m_heights[row - 1]);
    // Created before the renderer runs so that the row's content lies over it; the separator comes
    // last, on top of both.
    auto *background = new RectObject(group, rowSize);
    background->setAnchor(0, 0);
    background->setFillColor(Qt::white);
    m_backgrounds[row - 1] = background;
    if (m_renderer)
        m_renderer(row, *group, rowSize);
    auto *separator = new LineObject(group, QPointF(0, rowSize.height()), QPointF(rowSize.width(), 0));
    separator->setStroke(QColor(200, 200, 200), 0.5);
}

QColor RowList::pressedColour(RowColours colours)
{
    return colours == RowColours::WhitePressGrey ? QColor::fromRgbF(0.8f, 0.8f, 0.8f) : QColor(214, 228, 250);
}

void RowList::setPressed(int row, bool pressed)
{
    // Row 0, meaning none, looks up index -1, for which value() gives null; callers needn't check
    // for it.
    RectObject *background = m_backgrounds.value(row - 1);
    if (background)
        background->setFillColor(pressed ? pressedColour(m_colours) : QColor(Qt::white));
}

GroupObject *RowList::rowGroup(int row) const
{
    return m_rows.value(row - 1);
}

int RowList::rowAtStagePoint(QPointF stagePoint) const
{
    if (!containsStagePoint(stagePoint))
        return 0;
    // Taking away the negative offset turns a view position into a content position. With rows of
    // 50 and an offset of -120, y = 30 becomes 150, which is not below the third row's end at 150,
    // so row 4 is found.
    const double y = mapFromScene(stagePoint).y() - contentOffset();
    double top = 0;
    for (int row = 1; row <= rowCount(); ++row) {
        top += m_heights[row - 1];
        if (y < top)
            return row;
    }
    return 0;
}

bool RowList::onTouch(const TouchEvent &event)
{
    switch (event.phase) {
    case TouchPhase::Began:
        event.setFocus(this);
        m_dragging = false;
        m_dragStartOffset = contentOffset();
        m_pressedRow = rowAtStagePoint(event.position);
        setPressed(m_pressedRow, true);
        break;
    case TouchPhase::Moved: {
        const double dy = event.position.y() - event.startPosition.y();
        // Once a drag has begun it lasts until the next press; moving back to the start doesn't
        // restore the pressed row.
        if (!m_dragging && std::abs(dy) > TouchDispatcher::tapSlop) {
            m_dragging = true;
            setPressed(m_pressedRow, false);
        }
        if (m_dragging) {
            // Content of 600 in a view of 400 gives -200, so a drag from -150 by -80 stops at
            // -200. For content shorter than the view, min() gives 0, which keeps the clamp's
            // bounds in order and the list still.
            const double lowest = std::min(0.0, visibleHeight() - contentHeight());
            setContentOffset(std::clamp(m_dragStartOffset + dy, lowest, 0.0));
        }
        break;
    }
    case TouchPhase::Ended: {
        event.setFocus(nullptr);
        setPressed(m_pressedRow, false);
        // Cleared before the chooser runs, since the chooser may call setRows() or otherwise
        // change the list.
        const int pressed = std::exchange(m_pressedRow, 0);
        if (!m_dragging && pressed != 0 && rowAtStagePoint(event.position) == pressed && m_chooser)
            m_chooser(pressed);
        break;
    }
    case TouchPhase::Cancelled:
        event.setFocus(nullptr);
        setPressed(m_pressedRow, false);
        m_pressedRow = 0;
        break;
    }
    return true;
}
