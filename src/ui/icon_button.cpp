/*
 * Builds a round-framed button from a picture resource or, if that can't be read, from a text
 * glyph. The options must be complete before the ButtonObject base is constructed, so
 * buttonOptions() chooses between picture and glyph first. The constructor body then looks for the
 * picture among the base's children and resizes it to fit.
 */
#include "ui/icon_button.h"

#include "engine/core/engine.h"
#include "engine/display/image_object.h"
#include "engine/platform/directories.h"

#include <QImageReader>

#include <algorithm>

namespace {

QString resourcePath(Engine &engine, const QString &image)
{
    return engine.directories().filePath(Directories::Base::Resource, image);
}

bool readable(const QString &path)
{
    // QImageReader::size() reports the size without decoding the whole picture; a missing or
    // unreadable file gives an invalid size, which counts as empty.
    return !QImageReader(path).size().isEmpty();
}

QSizeF fittedInto(QSizeF natural, double side)
{
    if (natural.isEmpty() || side <= 0)
        return {};
    // The smaller ratio wins so both sides fit: 200 x 100 into a side of 50 takes min(0.25, 0.5)
    // and gives 50 x 25. The check above keeps zero out of the divisions.
    return natural * std::min(side / natural.width(), side / natural.height());
}

ButtonObject::Options buttonOptions(Engine &engine, QRectF square, const IconButton::Look &look)
{
    const QString path = resourcePath(engine, look.image);
    ButtonObject::Options options;
    options.id = look.id;
    options.size = square.size();
    // The frame is the disc when asked for one; a faint one otherwise marks the press.
    options.cornerRadius = std::min(square.width(), square.height()) / 2;
    options.fillColor = look.disc.value_or(Qt::transparent);
    options.overFillColor = look.disc ? look.disc->darker(130) : QColor(0, 0, 0, 40);
    if (readable(path)) {
        options.defaultImage = path;
    } else {
        options.label = look.fallback;
        options.labelStyle.fontSize = square.height() * 0.6;
        options.labelStyle.color = Qt::darkGray;
    }
    return options;
}

} // namespace

IconButton::IconButton(GroupObject *parent, Engine &engine, QRectF square, const Look &look,
                       std::function<void()> onRelease)
    : ButtonObject(parent, buttonOptions(engine, square, look))
{
    setObjectName(look.id);
    setPos(square.center());
    setReleaseHandler([onRelease = std::move(onRelease)](ButtonObject &) {
        if (onRelease)
            onRelease();
    });
    // The button stretches its picture over the whole square; an icon keeps its proportions.
    for (DisplayObject *child : children()) {
        if (auto *picture = qobject_cast<ImageObject *>(child))
            m_picture = picture;
    }
    // A null m_picture is what showsFallback() reports, so it must stay null when the glyph is
    // used.
    if (!m_picture)
        return;
    const double side = std::min(square.width(), square.height()) * look.pictureShare;
    m_picture->setSize(fittedInto(m_picture->naturalSize(), side));
}

QRectF IconButton::square(QPointF centre, double side)
{
    return {centre.x() - side / 2, centre.y() - side / 2, side, side};
}

QRectF IconButton::placeOf(const IconButton *button)
{
    if (!button)
        return {};
    const QSizeF own = button->size();
    // Undoes square(): a button of side 40 centred on (100, 60) gives a rectangle starting at (80,
    // 40).
    return {button->pos() - QPointF(own.width() / 2, own.height() / 2), own};
}
