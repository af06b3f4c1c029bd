/*
 * Works out the size at which to show an image by comparing its proportions with those of a box.
 * sizeByMax() and sizeByMin() compare width-to-height ratios, while the two pixel variants share
 * fitPixels(), which takes the smaller of two scale factors. The pixel variants rely on the facts
 * from deviceScreen(), which are those of the moment it was called, so it has to be asked again
 * after a resize or rotation.
 */
#include "app/image_fitting.h"

#include <QGuiApplication>
#include <QImageReader>

#include <algorithm>

namespace ImageFitting {

std::optional<QSizeF> naturalSize(const QString &path)
{
    QImageReader reader(path);
    if (!reader.canRead())
        return std::nullopt;
    const QSize size = reader.size();
    // A format that cannot tell its size without decoding counts as unreadable. Refusing a zero
    // side here lets the callers divide by width and height.
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return QSizeF(size);
}

QSizeF sizeByMax(const QString &file, QSizeF maxSize, const ScreenMetrics &screen)
{
    const QSizeF box(maxSize.width() == 0 ? screen.width : maxSize.width(),
                     maxSize.height() == 0 ? screen.height : maxSize.height());
    const std::optional<QSizeF> image = naturalSize(file);
    // A zero height would make the box ratio below a division by zero.
    if (!image || box.height() == 0)
        return box;
    // A 400 x 200 image has ratio 2. In a 100 x 100 box, ratio 1, the width decides and the result
    // is 100 x 50.
    const double imageRatio = image->width() / image->height();
    const double boxRatio = box.width() / box.height();
    if (boxRatio < imageRatio) // the image is wider than the box: its width decides
        return {box.width(), box.width() / imageRatio};
    return {box.height() * imageRatio, box.height()};
}

QSizeF sizeByMin(const QString &file, QSizeF box)
{
    const QSizeF target(box.width() == 0 ? 1.0 : box.width(), box.height() == 0 ? 1.0 : box.height());
    const std::optional<QSizeF> image = naturalSize(file);
    if (!image)
        return target;
    // The same 400 x 200 image covers a 100 x 100 box at 200 x 100: the height fits and the width
    // runs over.
    const double imageRatio = image->width() / image->height();
    const double boxRatio = target.width() / target.height();
    if (boxRatio < imageRatio) // the image is wider than the box: its height decides
        return {target.height() * imageRatio, target.height()};
    return {target.width(), target.width() / imageRatio};
}

DeviceScreen deviceScreen(const Stage &stage)
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    const double ratio = application ? application->devicePixelRatio() : 1.0;
    const QSizeF window = stage.screen().size() * stage.scale() * ratio;
    const QSizeF portrait(std::min(window.width(), window.height()), std::max(window.width(), window.height()));
    return {portrait, stage.contentSize(), stage.orientation()};
}

namespace {

struct PixelFit
{
    QSizeF natural;
    double factor = 1.0;
};

std::optional<PixelFit> fitPixels(const QString &file, QSizeF maxPixels, const DeviceScreen &device)
{
    const std::optional<QSizeF> image = naturalSize(file);
    if (!image)
        return std::nullopt;
    const QSizeF box(maxPixels.width() == 0 ? device.pixels.width() : maxPixels.width(),
                     maxPixels.height() == 0 ? device.pixels.height() : maxPixels.height());
    const double fx = box.width() / image->width();
    const double fy = box.height() / image->height();
    // The smaller factor keeps both sides inside the box. It may be above 1, so a small image is
    // enlarged.
    return PixelFit{*image, std::min(fx, fy)};
}

} // namespace

QSizeF pixelSizeByMax(const QString &file, QSizeF maxPixels, const DeviceScreen &device)
{
    const std::optional<PixelFit> fit = fitPixels(file, maxPixels, device);
    if (!fit)
        return maxPixels;
    return fit->natural * fit->factor;
}

QSizeF contentSizeByMaxPixels(const QString &file, QSizeF maxPixels, const DeviceScreen &device)
{
    const std::optional<PixelFit> fit = fitPixels(file, maxPixels, device);
    if (!fit || device.pixels.isEmpty())
        return maxPixels;
    const QSizeF pixels = fit->natural * fit->factor;
    // The device's pixel sides are fixed (portrait); the content area turns with the device.
    const bool portrait = device.orientation == Orientation::Portrait;
    // With pixels 1080 x 1920 and a content area 320 wide in portrait, 540 pixels across become
    // 540 * 320 / 1080 = 160 units. In landscape, with content 480 wide, they become 540 * 480 /
    // 1920 = 135.
    const double pixelsAcross = portrait ? device.pixels.width() : device.pixels.height();
    const double pixelsDown = portrait ? device.pixels.height() : device.pixels.width();
    return {pixels.width() * device.content.width() / pixelsAcross,
            pixels.height() * device.content.height() / pixelsDown};
}

} // namespace ImageFitting
