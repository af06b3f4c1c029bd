/*
 * Builds two kinds of picture button from a resource name. One is a flat button placed by its top
 * left corner, with the picture laid over it as a child object; the other leaves both picture and
 * touches to ButtonObject and is placed by its centre.
 */
#include "screens/cart/icon_button.h"

#include "engine/core/engine.h"
#include "engine/display/image_object.h"
#include "engine/platform/directories.h"
#include "engine/widgets/button.h"

#include <QImageReader>

FlatButton *makeIconButton(GroupObject *parent, Engine &engine, QRectF rect, const QString &resource,
                           const QString &fallback, std::function<void()> onRelease)
{
    const QString path = engine.directories().filePath(Directories::Base::Resource, resource);
    // Asks for the picture's size without decoding it; a missing file, or a format that cannot
    // tell its size, gives an empty size and so the label.
    const bool readable = !QImageReader(path).size().isEmpty();
    TextObject::Style style;
    style.fontSize = rect.height() * 0.6;
    style.color = Qt::darkGray;
    auto *button = new FlatButton(parent, rect.size(), readable ? QString() : fallback, style, Qt::transparent);
    button->setPos(rect.topLeft());
    button->setOnRelease(std::move(onRelease));
    if (!readable)
        return button;
    auto *image = new ImageObject(button, path);
    image->setAnchor(0.5, 0.5);
    image->setSize(rect.size());
    // In the button's own coordinates: a 60 by 40 rectangle puts the picture's centre at 30, 20
    // wherever the button stands.
    image->setPos(rect.width() / 2, rect.height() / 2);
    return button;
}

ButtonObject *makeCartButton(GroupObject *parent, Engine &engine, const QString &id, const QString &image, QRectF rect,
                             std::function<void()> onPress, std::function<void()> onRelease)
{
    ButtonObject::Options options;
    options.id = id;
    options.fillColor = Qt::transparent;
    options.cornerRadius = rect.width() / 5;
    options.size = rect.size();
    options.defaultImage = engine.directories().filePath(Directories::Base::Resource, image);
    auto *button = new ButtonObject(parent, options);
    // A button lays its picture out around its position.
    button->setPos(rect.center());
    // Neither callback is tested before it is called, and an empty std::function throws, so both
    // must be set.
    button->setPressHandler([onPress = std::move(onPress)](ButtonObject &) { onPress(); });
    button->setReleaseHandler([onRelease = std::move(onRelease)](ButtonObject &) { onRelease(); });
    return button;
}
