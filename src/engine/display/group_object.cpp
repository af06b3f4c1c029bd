/*
 * Manages a group's children through Qt's child item list, which is the single record of
 * membership and order. Size and hit testing are worked out from the children on demand, so
 * nothing has to be refreshed when they change.
 */
#include "engine/display/group_object.h"

GroupObject::GroupObject(GroupObject *parent)
    : DisplayObject(parent)
{
    setFlag(ItemHasNoContents);
}

void GroupObject::insert(DisplayObject *object)
{
    if (object->parentItem() == this)
        object->setParentItem(nullptr); // so that it lands on top again
    object->setParentItem(this);
}

// The object goes on top first, then below whatever holds `index`. In [A, B, C], insert(0, C) puts
// C before A and gives [C, A, B]. An index that is negative or past the end leaves it on top.
void GroupObject::insert(int index, DisplayObject *object)
{
    insert(object);
    const QList<DisplayObject *> stack = children();
    if (index >= 0 && index < stack.size() - 1)
        object->stackBefore(stack.at(index));
}

int GroupObject::count() const
{
    return int(children().size());
}

DisplayObject *GroupObject::at(int index) const
{
    const QList<DisplayObject *> stack = children();
    return index >= 0 && index < stack.size() ? stack.at(index) : nullptr;
}

QList<DisplayObject *> GroupObject::children() const
{
    QList<DisplayObject *> objects;
    for (QGraphicsItem *item : childItems()) {
        if (auto *object = dynamic_cast<DisplayObject *>(item))
            objects.append(object);
    }
    return objects;
}

QSizeF GroupObject::size() const
{
    return childrenBoundingRect().size();
}

// Tests the box around the children, so a gap between two of them counts as a hit.
bool GroupObject::containsStagePoint(QPointF stagePoint) const
{
    return childrenBoundingRect().contains(mapFromScene(stagePoint));
}
