#pragma once

#include "engine/display/display_object.h"

#include <QColor>

// Filled and stroked shapes: rectangles, rounded rectangles and straight lines.
class ShapeObject : public DisplayObject
{
    Q_OBJECT

public:
    using DisplayObject::DisplayObject;

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color);
    QColor strokeColor() const { return m_stroke; }
    double strokeWidth() const { return m_strokeWidth; }
    // A width of 0 draws no outline.
    void setStroke(const QColor &color, double width);

protected:
    QPen pen() const;

private:
    QColor m_fill = Qt::white;
    QColor m_stroke = Qt::transparent;
    double m_strokeWidth = 0.0;
};

class RectObject : public ShapeObject
{
    Q_OBJECT

public:
    RectObject(GroupObject *parent, QSizeF size);

    QSizeF size() const override { return m_size; }
    void setSize(QSizeF size);
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    QSizeF m_size;
};

class RoundedRectObject : public RectObject
{
    Q_OBJECT

public:
    RoundedRectObject(GroupObject *parent, QSizeF size, double cornerRadius);

    double cornerRadius() const { return m_radius; }
    void setCornerRadius(double radius);
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    double m_radius;
};

// A straight line from `start`, its position in the parent, to start + `end`: `end` is the
// line's extent from its start (a horizontal line of length w is (w, 0)). It has no anchor.
class LineObject : public ShapeObject
{
    Q_OBJECT

public:
    LineObject(GroupObject *parent, QPointF start, QPointF end);

    QPointF end() const { return m_end; }
    QSizeF size() const override;
    QRectF localBounds() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    QPointF m_end;
};
