#include "screens/catalogue/image_gestures.h"

#include "screens/catalogue/plane_geometry.h"

#include <algorithm>

using namespace PlaneGeometry;

void ImageGestures::began(int id, QPointF at)
{
    m_tapStart = at;
    if (Dot *known = dot(id))
        known->position = at;
    else
        m_dots.append({id, at});
    m_previousCentre = averageCentre();
    measureDots(*m_previousCentre);
}

ImageGestures::Placement ImageGestures::moved(int id, QPointF at, const Placement &current, const QRectF &bounds)
{
    Dot *moving = dot(id);
    if (!moving)
        return current;
    moving->position = at;
    m_tapStart.reset();
    const QPointF centre = averageCentre();
    const QPointF previous = m_previousCentre.value_or(centre);
    // Measured from the previous centre, so a pure move of all fingers neither turns nor scales.
    measureDots(previous);
    double turn = 0;
    double stretch = 1;
    if (m_dots.size() >= 2) {
        turn = meanTurn();
        stretch = meanStretch();
    }
    Placement next = current;
    next.rotation = current.rotation + turn;
    next.scale = std::clamp(current.scale * stretch, minScale, maxScale);
    // At a limit the picture grows only as far as it may, and the fingers' point moves with that.
    stretch = next.scale / current.scale;
    QPointF position = current.position + (centre - previous);
    position = centre + (position - centre) * stretch;
    position = rotateAboutPoint(position, centre, turn);
    next.position = QPointF(std::clamp(position.x(), bounds.left(), bounds.right()),
                            std::clamp(position.y(), bounds.top(), bounds.bottom()));
    m_previousCentre = centre;
    return next;
}

void ImageGestures::ended(int id, Release release)
{
    if (release == Release::KeepDot) {
        if (Dot *released = dot(id))
            released->kept = true;
        return;
    }
    m_dots.removeIf([id](const Dot &entry) { return entry.id == id && !entry.kept; });
    if (m_dots.isEmpty()) {
        m_previousCentre.reset();
        return;
    }
    m_previousCentre = averageCentre();
    measureDots(*m_previousCentre);
}

QPointF ImageGestures::averageCentre() const
{
    QPointF sum;
    for (const Dot &entry : m_dots)
        sum += entry.position;
    return m_dots.isEmpty() ? sum : sum / double(m_dots.size());
}

void ImageGestures::measureDots(QPointF centre)
{
    for (Dot &entry : m_dots) {
        entry.previousAngle = entry.angle;
        entry.previousDistance = entry.distance;
        entry.angle = angleBetweenPoints(centre, entry.position);
        entry.distance = lengthOf(centre, entry.position);
    }
}

double ImageGestures::meanTurn() const
{
    double sum = 0;
    for (const Dot &entry : m_dots)
        sum += smallestAngleDiff(entry.angle, entry.previousAngle);
    return sum / double(m_dots.size());
}

// A dot that stood on the centre has no stretch of its own (two fingers on one point): it is
// left out of the mean, and with no dot left the picture keeps its size.
double ImageGestures::meanStretch() const
{
    double sum = 0;
    int counted = 0;
    for (const Dot &entry : m_dots) {
        if (entry.previousDistance <= 0)
            continue;
        sum += entry.distance / entry.previousDistance;
        ++counted;
    }
    return counted ? sum / counted : 1.0;
}

ImageGestures::Dot *ImageGestures::dot(int id)
{
    const auto found =
        std::find_if(m_dots.begin(), m_dots.end(), [id](const Dot &entry) { return entry.id == id && !entry.kept; });
    return found == m_dots.end() ? nullptr : &*found;
}
