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

void ImageObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_pixmap.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(localBounds(), m_pixmap, QRectF(m_pixmap.rect()));
}
