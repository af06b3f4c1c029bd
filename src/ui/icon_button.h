#pragma once

#include "engine/widgets/button.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class Engine;

// The kit's one picture button: a resource picture fitted into a square (its proportions kept),
// over an optional backing disc so a light icon still shows on a light row. A picture that an
// edition ships unreadable leaves `fallback` as the button's glyph, so the control never
// vanishes. It acts when a touch that began on it ends on it; a drag inside a list scrolls the
// list instead. Its position is its centre.
class IconButton : public ButtonObject
{
    Q_OBJECT

public:
    struct Look
    {
        QString id{};
        QString image{}; // a resource name, "images/..."
        QString fallback{};
        // The share of the square the picture is fitted into.
        double pictureShare = 1.0;
        std::optional<QColor> disc{};
    };

    IconButton(GroupObject *parent, Engine &engine, QRectF square, const Look &look, std::function<void()> onRelease);

    // Whether the picture could not be read and the fallback glyph shows instead.
    bool showsFallback() const { return m_picture == nullptr; }
    ImageObject *picture() const { return m_picture; }

    // A square of `side` centred on `centre`.
    static QRectF square(QPointF centre, double side);
    // The square `button` takes in its parent's units; none without a button.
    static QRectF placeOf(const IconButton *button);

private:
    ImageObject *m_picture = nullptr;
};
