#pragma once

#include <QPointF>

// The plane geometry of the image viewer's gestures, in stage units with y downwards and
// angles in degrees (a positive angle turns clockwise on screen, as a display object's
// rotation does).
namespace PlaneGeometry {

enum class Rounding { None, WholeNumbers };

double lengthOf(QPointF a, QPointF b);
// The angle of a vector, 0 up to 360.
double angleOfPoint(QPointF vector);
double angleBetweenPoints(QPointF a, QPointF b);
// a - b brought into -180..180 by one correction, so a turn across 0 reads as a small one.
double smallestAngleDiff(double a, double b);
QPointF rotatePoint(QPointF vector, double degrees);
QPointF rotateAboutPoint(QPointF point, QPointF centre, double degrees, Rounding rounding = Rounding::None);

} // namespace PlaneGeometry
