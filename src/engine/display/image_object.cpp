/*
 * Loads a picture in the variant that suits the stage's pixel density and draws it, keeping one
 * scaled-down copy for repeated paints. The variant is chosen once, in the constructor, and its
 * factor is divided out of the pixel size to get the natural size. paint() then picks between the
 * full picture and the cached copy by the device size covered.
 */
#include "engine/display/image_object.h"

#include "engine/core/stage_scene.h"
#include "engine/display/group_object.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace {

double pixelsPerUnitOf(const GroupObject *parent)
{
    const auto *stage = parent ? dynamic_cast<const StageScene *>(parent->scene()) : nullptr;
    return stage ? stage->pixelsPerUnit() : 1.0;
}

} // namespace

ImageObject::ImageObject(GroupObject *parent, const QString &path)
    : DisplayObject(parent)
    , m_sourcePath(path)
{
    // variantPath() sets m_variant, which the next line needs: a 200 by 100 "@2x" file has a
    // natural size of 100 by 50.
    m_pixmap.load(variantPath(path, pixelsPerUnitOf(parent), &m_variant));
    m_naturalSize = QSizeF(m_pixmap.size()) / m_variant;
    m_size = m_naturalSize;
}

QString ImageObject::variantPath(const QString &path, double pixelsPerUnit, int *variant)
{
    const QFileInfo file(path);
    const auto variantFile = [&](const char *suffix) {
        return file.dir().filePath(file.completeBaseName() + QLatin1String(suffix) + QLatin1Char('.') + file.suffix());
    };
    struct Candidate
    {
        double from;
        const char *suffix;
        int factor;
    };
    // Sharpest first: at 3.0 the "@4x" file is tried, then "@2x", then the plain path; at 1.5
    // "@4x" is skipped.
    for (const Candidate &candidate : {Candidate{2.1, "@4x", 4}, Candidate{1.1, "@2x", 2}}) {
        if (pixelsPerUnit < candidate.from)
            continue;
        const QString candidatePath = variantFile(candidate.suffix);
        if (QFileInfo::exists(candidatePath)) {
            *variant = candidate.factor;
            return candidatePath;
        }
    }
    *variant = 1;
    return path;
}

void ImageObject::setSize(QSizeF size)
{
    geometryWillChange();
    m_size = size;
    update();
}

// The reference points at a member and its content may change with the next call. Areas are
// compared in 64 bits so that large sizes do not overflow. Once the full picture serves, the
// scaled copy is released.
const QPixmap &ImageObject::pixmapForDevice(QSize deviceSize)
{
    // An enlarged copy would cost more memory than the picture; it is drawn from the picture.
    const qint64 area = qint64(deviceSize.width()) * deviceSize.height();
    if (deviceSize == m_pixmap.size() || deviceSize.isEmpty() || area > qint64(m_pixmap.width()) * m_pixmap.height()) {
        m_scaled = QPixmap();
        return m_pixmap;
    }
    if (m_scaled.size() != deviceSize)
        m_scaled = m_pixmap.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m_scaled;
}

void ImageObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_pixmap.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = localBounds();
    const QTransform transform = painter->worldTransform();
    // Only a plain scale and move maps the box onto whole device pixels; a rotation or shear
    // is drawn from the picture itself.
    if (transform.type() > QTransform::TxScale) {
        painter->drawPixmap(bounds, m_pixmap, QRectF(m_pixmap.rect()));
        return;
    }
    // A box 100 units wide at scale 1.5 covers 150 device pixels, the width the cached copy is
    // made for.
    const QSize deviceSize = transform.mapRect(bounds).size().toSize();
    const QPixmap &shown = pixmapForDevice(deviceSize);
    painter->drawPixmap(bounds, shown, QRectF(shown.rect()));
}
