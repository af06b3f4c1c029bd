#pragma once

#include "app/screen_metrics.h"
#include "engine/core/stage.h"

#include <QSizeF>
#include <QString>

#include <optional>

// Sizes at which to show an image file so that it fits (or covers) a box while keeping its
// proportions. They only measure: the caller makes and places the image itself. An image's
// natural size is its pixel size, which the engine shows as that many content units.
//
// A file that cannot be read never fails a call: the box is answered instead, so that the
// caller shows whatever it shows at the box's size.
namespace ImageFitting {

// The natural size of the image file at `path`, read from its header; empty when it cannot
// be read. The other calls take the image's path as `file` too.
std::optional<QSizeF> naturalSize(const QString &path);

// getSizeImageByMax: the largest size inside the box. A side of 0 stands for the screen's
// whole width or height (screen.width, screen.height).
QSizeF sizeByMax(const QString &file, QSizeF maxSize, const ScreenMetrics &screen);

// getSizeImageByMin: the smallest size that covers the box; a side of 0 counts as 1.
QSizeF sizeByMin(const QString &file, QSizeF box);

// The device facts the two pixel-based variants work with: the screen's pixels (portrait:
// the width is the shorter side), the content area as now shown and the orientation.
struct DeviceScreen
{
    QSizeF pixels;
    QSizeF content;
    Orientation orientation = Orientation::Portrait;
};
DeviceScreen deviceScreen(const Stage &stage);

// retornaFactorImatgeDirecte: the natural size scaled to fit `maxPixels` (a side of 0 stands
// for the device's pixels on that side), in device pixels. An unreadable file answers
// `maxPixels` as given, zeros included.
QSizeF pixelSizeByMax(const QString &file, QSizeF maxPixels, const DeviceScreen &device);

// retornaFactorImatge: the same fit, turned from device pixels into content units along the
// axes of the current orientation.
QSizeF contentSizeByMaxPixels(const QString &file, QSizeF maxPixels, const DeviceScreen &device);

} // namespace ImageFitting
