#pragma once

#include "engine/display/display_object.h"

#include <QPixmap>

// A picture from a file or a Qt resource (":/..."), shown at its natural size (one pixel, one
// content unit) unless given a size. A file that cannot be read gives an empty, null image.
//
// On a fine screen a sharper variant beside the file is drawn in its place, at the same natural
// size: "name@2x.png" from 1.1 device pixels per content unit, "name@4x.png" from 2.1.
class ImageObject : public DisplayObject
{
    Q_OBJECT

public:
    ImageObject(GroupObject *parent, const QString &path);
    // The file drawn for `path` at `pixelsPerUnit`, and its variant factor.
    static QString variantPath(const QString &path, double pixelsPerUnit, int *variant);

    bool isNull() const { return m_pixmap.isNull(); }
    // The path it was made with (before a variant was chosen): which picture a caller asked for.
    QString sourcePath() const { return m_sourcePath; }
    QSizeF naturalSize() const { return m_naturalSize; }
    // 1, 2 or 4: which variant was drawn.
    int variant() const { return m_variant; }
    QSizeF size() const override { return m_size; }
    void setSize(QSizeF size);
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    const QPixmap &pixmapForDevice(QSize deviceSize);

    QString m_sourcePath;
    QPixmap m_pixmap;
    // The picture scaled down once to the device pixels it last covered: a scroll draws it
    // again every frame, and a plain copy costs a fraction of a smooth scaling.
    QPixmap m_scaled;
    int m_variant = 1;
    QSizeF m_naturalSize;
    QSizeF m_size;
};
