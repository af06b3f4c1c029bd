#pragma once

#include "engine/group_object.h"
#include "ui/grid_scroll.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <functional>

class RectObject;
class Transitions;

// A vertical list of rows inside a fixed view, as the overlays of the kit use it: rows are
// numbered from 1, drawn by a renderer into a group of their own (over a background that shows
// the press colour), with separator lines. Content taller than the view scrolls by dragging,
// without bounce or scroll bar; a touch released on the row it pressed chooses that row, a
// touch that turns into a drag chooses nothing. Whatever lies outside the view is clipped.
// Its anchor is its top-left corner.
class RowList : public GroupObject, public ScrollableRows
{
    Q_OBJECT

public:
    enum class RowColours { WhitePressGrey, TableDefault };
    using Renderer = std::function<void(int row, GroupObject &rowGroup, QSizeF rowSize)>;
    using Chooser = std::function<void(int row)>;

    RowList(GroupObject *parent, QSizeF viewSize, Transitions &transitions);

    void setRenderer(Renderer renderer) { m_renderer = std::move(renderer); }
    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }
    void setRowColours(RowColours colours) { m_colours = colours; }
    void setViewSize(QSizeF size);
    QSizeF viewSize() const { return m_viewSize; }

    // Removes every row and inserts one per height, drawn at once; the offset goes back to 0.
    void setRows(const QList<double> &heights);
    // Draws every row again in place (the offset stays).
    void redrawRows();
    GroupObject *rowGroup(int row) const;
    // The row under a stage point, 0 for none.
    int rowAtStagePoint(QPointF stagePoint) const;
    double contentOffset() const;
    void setContentOffset(double offset);
    int lastScrolledRow() const { return m_lastScrolledRow; }

    static QColor pressedColour(RowColours colours);

    // ScrollableRows
    int rowCount() const override { return int(m_heights.size()); }
    double rowHeight(int row) const override;
    double scrollHeight() const override;
    double visibleHeight() const override { return m_viewSize.height(); }
    void moveContentTo(double offset, int durationMs, const QEasingCurve &easing,
                       std::function<void()> finished) override;
    void setLastScrolledRow(int row) override { m_lastScrolledRow = row; }

    QSizeF size() const override { return m_viewSize; }
    QRectF localBounds() const override { return DisplayObject::localBounds(); }
    QPainterPath shape() const override;
    bool containsStagePoint(QPointF stagePoint) const override;

private:
    bool onTouch(const TouchEvent &event);
    void drawRow(int row);
    void setPressed(int row, bool pressed);
    double contentHeight() const;

    Transitions &m_transitions;
    QSizeF m_viewSize;
    GroupObject *m_content = nullptr;
    QList<double> m_heights;
    QList<QPointer<GroupObject>> m_rows;
    QList<QPointer<RectObject>> m_backgrounds;
    Renderer m_renderer;
    Chooser m_chooser;
    RowColours m_colours = RowColours::WhitePressGrey;
    int m_pressedRow = 0;
    bool m_dragging = false;
    double m_dragStartOffset = 0;
    int m_lastScrolledRow = 0;
};
