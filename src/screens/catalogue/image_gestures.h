#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

// The image viewer's gestures: one finger moves the picture, two or more also turn it by the
// mean of their turns and scale it by the mean of their stretches, about the fingers' centre,
// so the point under the fingers stays under them.
//
// Each finger is a tracking dot with its angle and distance from the fingers' centre as last
// measured and the ones before. The scale is kept between minScale and maxScale of the fitted
// picture, and the picture's anchor point within the bounds given, so a pinch or a pan can
// neither lose the picture off the screen nor shrink it to nothing.
class ImageGestures
{
public:
    static constexpr double minScale = 0.5;
    static constexpr double maxScale = 8.0;

    struct Placement
    {
        QPointF position;
        double rotation = 0; // degrees, clockwise
        double scale = 1;
    };

    // What a lifted finger leaves behind: on a device it goes; where a mouse stands in for the
    // fingers it stays where it was let go, so that a further press (of the same mouse) adds a
    // second finger that turns and scales about it.
    enum class Release { RemoveDot, KeepDot };

    void began(int id, QPointF at);
    Placement moved(int id, QPointF at, const Placement &current, const QRectF &bounds);
    // Whether this touch's end is a tap: no finger moved since the latest touch began.
    bool isTap(QPointF end) const { return m_tapStart && *m_tapStart == end; }
    void ended(int id, Release release);

    int dotCount() const { return static_cast<int>(m_dots.size()); }

private:
    struct Dot
    {
        int id = 0;
        QPointF position;
        double angle = 0;
        double distance = 0;
        double previousAngle = 0;
        double previousDistance = 0;
        bool kept = false; // let go and left in place: no touch moves it any more
    };

    QPointF averageCentre() const;    // calcAvgCentre
    void measureDots(QPointF centre); // measureDots
    double meanTurn() const;          // meanTurn
    double meanStretch() const;       // meanStretch
    Dot *dot(int id);

    QList<Dot> m_dots;
    std::optional<QPointF> m_previousCentre;
    std::optional<QPointF> m_tapStart;
};
