/*
 * Draws rectangles, rounded rectangles and lines with a fill and stroke kept in the shared base.
 * Setters that can alter the bounds announce it before storing the new value, as Qt's scene index
 * requires; the others just ask for a repaint. Each paint() takes its outline from pen().
 */
#include "engine/display/shape_objects.h"

#include <QPainter>

#include <cmath>

void ShapeObject::setFillColor(const QColor &color)
{
    m_fill = color;
    update();
}

void ShapeObject::setStroke(const QColor &color, double width)
{
    geometryWillChange();
    m_stroke = color;
    m_strokeWidth = width;
    update();
}

QPen ShapeObject::pen() const
{
    // Qt draws a pen of width 0 as a one-pixel hairline, so no outline has to be asked for
    // explicitly.
    if (m_strokeWidth <= 0.0 || m_stroke.alpha() == 0)
        return Qt::NoPen;
    QPen pen(m_stroke, m_strokeWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

RectObject::RectObject(GroupObject *parent, QSizeF size)
    : ShapeObject(parent)
    , m_size(size)
{
}

void RectObject::setSize(QSizeF size)
{
    geometryWillChange();
    m_size = size;
    update();
}

void RectObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(pen());
    painter->setBrush(fillColor());
    painter->drawRect(localBounds());
}

RoundedRectObject::RoundedRectObject(GroupObject *parent, QSizeF size, double cornerRadius)
    : RectObject(parent, size)
    , m_radius(cornerRadius)
{
}

void RoundedRectObject::setCornerRadius(double radius)
{
    m_radius = radius;
    update();
}

void RoundedRectObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen());
    painter->setBrush(fillColor());
    painter->drawRoundedRect(localBounds(), m_radius, m_radius);
}

LineObject::LineObject(GroupObject *parent, QPointF start, QPointF end)
    : ShapeObject(parent)
    , m_end(end)
{
    // The start lives in the item's position, leaving m_end relative to it. The base's default
    // stroke is transparent, so a line needs one of its own to be seen.
    setPos(start);
    setStroke(Qt::black, 1.0);
}

QSizeF LineObject::size() const
{
    return {std::abs(m_end.x()), std::abs(m_end.y())};
}

// `end` may point left or up, hence normalized(). For end (-30, 0) and width 4 the result spans x
// from -32 to 2 and y from -2 to 2; the margin also gives a horizontal line some height to hit.
QRectF LineObject::localBounds() const
{
    const double margin = strokeWidth() / 2.0;
    return QRectF(QPointF(0, 0), m_end).normalized().adjusted(-margin, -margin, margin, margin);
}

void LineObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPen linePen = pen();
    // Qt's default square cap would extend the line past both ends by half its width.
    linePen.setCapStyle(Qt::FlatCap);
    painter->setPen(linePen);
    painter->drawLine(QPointF(0, 0), m_end);
}
