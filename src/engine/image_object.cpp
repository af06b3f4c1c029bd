#include "engine/image_object.h"

#include <QPainter>

ImageObject::ImageObject(GroupObject *parent, const QString &path)
    : DisplayObject(parent)
    , m_pixmap(path)
    , m_size(m_pixmap.size())
{
}

ImageObject::ImageObject(GroupObject *parent, Directories::Base base, const QString &name)
    : ImageObject(parent, Directories::filePath(base, name))
{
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
