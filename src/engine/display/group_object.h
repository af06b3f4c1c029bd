#pragma once

#include "engine/display/display_object.h"

#include <QList>

// A display object that holds others. Children are placed relative to the group's position
// and drawn in their stacking order (the last inserted on top). A group draws nothing itself;
// its size is that of its children together, and its anchor plays no part.
class GroupObject : public DisplayObject
{
    Q_OBJECT

public:
    explicit GroupObject(GroupObject *parent);

    // Moves `object` into this group, on top, or at `index` of the stacking order (0 = bottom).
    void insert(DisplayObject *object);
    void insert(int index, DisplayObject *object);

    int count() const;
    DisplayObject *at(int index) const;
    QList<DisplayObject *> children() const; // bottom first

    QSizeF size() const override;
    QRectF localBounds() const override { return {}; }
    bool containsStagePoint(QPointF stagePoint) const override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }
};
