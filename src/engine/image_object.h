#pragma once

#include "engine/directories.h"
#include "engine/display_object.h"

#include <QPixmap>

// A picture from a file or a Qt resource (":/..."), shown at its natural size (one pixel, one
// content unit) unless given a size. A file that cannot be read gives an empty, null image.
class ImageObject : public DisplayObject
{
    Q_OBJECT

public:
    ImageObject(GroupObject *parent, const QString &path);
    ImageObject(GroupObject *parent, Directories::Base base, const QString &name);

    bool isNull() const { return m_pixmap.isNull(); }
    QSizeF naturalSize() const { return m_pixmap.size(); }
    QSizeF size() const override { return m_size; }
    void setSize(QSizeF size);
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    QPixmap m_pixmap;
    QSizeF m_size;
};
