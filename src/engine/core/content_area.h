#pragma once

#include <QRectF>
#include <QSize>
#include <QSizeF>

// The virtual content area every screen is laid out in, and how it sits in a window.
//
// The content area is a 320 x 480 base (portrait) enlarged by the largest scale step
// (1, 1.5, 2, 3, 4, 6, 8) that still fits the device's pixels, so that one layout serves
// phones and tablets of any density. It is chosen once, from the pixel size, and never
// changes; the window then shows it uniformly scaled and centred ("letterbox"), and the
// strips beside it stay part of the screen, at negative or beyond-size content coordinates.
namespace ContentArea {

struct Choice
{
    QSizeF size;            // content units, portrait
    double scaleStep = 1.0; // the step that was chosen
};

// The content area for a device of `pixels` (taken in portrait: the shorter side is the width).
Choice choose(QSize pixels);

struct Letterbox
{
    double scale = 1.0; // window pixels per content unit
    QRectF screen;      // the whole window in content units (minX, minY, width, height)
};

// How a content area of `content` units fits a window of `window` pixels.
Letterbox fit(QSizeF content, QSizeF window);

} // namespace ContentArea
