#include "screens/cart/icon_button.h"

#include "engine/core/engine.h"
#include "engine/display/image_object.h"
#include "engine/platform/directories.h"

FlatButton *makeIconButton(GroupObject *parent, Engine &engine, QRectF rect, const QString &resource,
                           std::function<void()> onRelease)
{
    auto *button = new FlatButton(parent, rect.size(), QString(), TextObject::Style{}, Qt::transparent);
    button->setPos(rect.topLeft());
    auto *image = new ImageObject(button, engine.directories().filePath(Directories::Base::Resource, resource));
    image->setAnchor(0.5, 0.5);
    image->setSize(rect.size());
    image->setPos(rect.width() / 2, rect.height() / 2);
    button->setOnRelease(std::move(onRelease));
    return button;
}
