/*
 * Stateless helpers for lengths, angles and rotations. Measured angles come from angleOfPoint and
 * lie within 0 to 360, which is why smallestAngleDiff needs just one correction.
 */
#include "screens/catalogue/plane_geometry.h"

#include <cmath>
#include <numbers>

namespace PlaneGeometry {

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

double lengthOf(QPointF a, QPointF b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

double angleOfPoint(QPointF vector)
{
    const double angle = std::atan2(vector.y(), vector.x()) * 180.0 / std::numbers::pi;
    // atan2 gives -180 to 180; straight up, (0, -1), gives -90 and becomes 270.
    return angle < 0 ? angle + 360.0 : angle;
}

double angleBetweenPoints(QPointF a, QPointF b)
{
    return angleOfPoint(b - a);
}

double smallestAngleDiff(double a, double b)
{
    // From 350 to 10, 10 - 350 = -340 becomes 20.
    double difference = a - b;
    if (difference > 180)
        difference -= 360;
    else if (difference < -180)
        difference += 360;
    return difference;
}

QPointF rotatePoint(QPointF vector, double degrees)
{
    const double c = std::cos(radians(degrees));
    const double s = std::sin(radians(degrees));
    // With y downwards, 90 degrees takes (1, 0) to (0, 1), clockwise on screen.
    return {vector.x() * c - vector.y() * s, vector.x() * s + vector.y() * c};
}

QPointF rotateAboutPoint(QPointF point, QPointF centre, double degrees, Rounding rounding)
{
    const QPointF turned = centre + rotatePoint(point - centre, degrees);
    if (rounding == Rounding::WholeNumbers)
        return {std::round(turned.x()), std::round(turned.y())};
    return turned;
}

} // namespace PlaneGeometry
