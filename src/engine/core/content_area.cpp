#include "engine/core/content_area.h"

#include <algorithm>
#include <array>

namespace ContentArea {

Choice choose(QSize pixels)
{
    constexpr double baseWidth = 320.0;
    constexpr double baseHeight = 480.0;
    constexpr std::array<double, 7> steps{1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};

    const double width = std::min(pixels.width(), pixels.height());
    const double height = std::max(pixels.width(), pixels.height());
    if (width <= 0 || height <= 0)
        return {QSizeF(baseWidth, baseHeight), 1.0};

    Choice choice{QSizeF(width, height), 1.0};
    for (const double step : steps) {
        if (width / step < baseWidth || height / step < baseHeight)
            break;
        choice = {QSizeF(width / step, height / step), step};
    }
    // Below step 2 the pixels are too few to divide evenly: scale them onto the base instead,
    // so that the narrower of the two ratios lands exactly on the base.
    if (choice.scaleStep < 2.0) {
        const double factor = std::max(baseWidth / width, baseHeight / height);
        choice.size = QSizeF(width * factor, height * factor);
    }
    return choice;
}

Letterbox fit(QSizeF content, QSizeF window)
{
    if (content.isEmpty() || window.isEmpty())
        return {1.0, QRectF(QPointF(0, 0), content)};
    const double scale = std::min(window.width() / content.width(), window.height() / content.height());
    const QSizeF screenSize(window.width() / scale, window.height() / scale);
    const QPointF topLeft((content.width() - screenSize.width()) / 2.0, (content.height() - screenSize.height()) / 2.0);
    return {scale, QRectF(topLeft, screenSize)};
}

} // namespace ContentArea
