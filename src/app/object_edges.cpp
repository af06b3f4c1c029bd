/*
 * Computes an object's edges from its position, anchor and scaled size, and takes lists of objects
 * off the display.
 */
#include "app/object_edges.h"

#include "engine/display/display_object.h"

namespace {

double widthOnScreen(const DisplayObject &object)
{
    return object.width() * object.scale();
}

double heightOnScreen(const DisplayObject &object)
{
    return object.height() * object.scale();
}

} // namespace

double objectLeft(const DisplayObject &object)
{
    return object.x() - object.anchor().x() * widthOnScreen(object);
}

double objectRight(const DisplayObject &object)
{
    return objectLeft(object) + widthOnScreen(object);
}

double objectTop(const DisplayObject &object)
{
    return object.y() - object.anchor().y() * heightOnScreen(object);
}

double objectBottom(const DisplayObject &object)
{
    // The share of the height below the anchor is added: at y = 50, with anchor 0.5 and 40 high on
    // screen, the bottom lies at 50 + 0.5 * 40 = 70.
    return object.y() + (1.0 - object.anchor().y()) * heightOnScreen(object);
}

void clearDisplayObjects(const QList<DisplayObject *> &objects)
{
    for (DisplayObject *object : objects) {
        if (!object)
            return;
        object->removeSelf();
    }
}
