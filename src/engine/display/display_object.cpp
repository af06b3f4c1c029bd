/*
 * Implements the geometry, stacking, removal and touch eligibility shared by display tree nodes.
 * Bounds derive from size() and the anchor, and the stage-level queries map through Qt's scene
 * transform. Stacking follows the order of the parent's child items, and removal hands the object
 * from its parent to the stage's graveyard.
 */
#include "engine/display/display_object.h"

#include "engine/core/graveyard.h"
#include "engine/core/stage_scene.h"
#include "engine/display/group_object.h"

#include <QGraphicsScene>

DisplayObject::DisplayObject(GroupObject *parent)
    : QGraphicsObject(parent)
{
}

DisplayObject::~DisplayObject() = default;

void DisplayObject::setAnchor(double x, double y)
{
    prepareGeometryChange();
    m_anchor = QPointF(x, y);
    update();
}

// A 100 by 40 object anchored at 0.5 / 0.5 gets (-50, -20, 100, 40), which puts the anchor at the
// local origin.
QRectF DisplayObject::localBounds() const
{
    const QSizeF own = size();
    return {-m_anchor.x() * own.width(), -m_anchor.y() * own.height(), own.width(), own.height()};
}

QRectF DisplayObject::stageBounds() const
{
    return sceneTransform().mapRect(localBounds());
}

bool DisplayObject::containsStagePoint(QPointF stagePoint) const
{
    return localBounds().contains(mapFromScene(stagePoint));
}

GroupObject *DisplayObject::parentGroup() const
{
    return qobject_cast<GroupObject *>(parentObject());
}

void DisplayObject::toFront()
{
    QGraphicsItem *parent = parentItem();
    if (!parent)
        return;
    // Re-parenting appends to the parent's children, which is the top of the stack.
    setParentItem(nullptr);
    setParentItem(parent);
}

void DisplayObject::toBack()
{
    QGraphicsItem *parent = parentItem();
    if (!parent)
        return;
    const QList<QGraphicsItem *> siblings = parent->childItems();
    if (!siblings.isEmpty() && siblings.first() != this)
        stackBefore(siblings.first());
}

// The flag makes a second call harmless. Detaching first ends the parent's ownership, so the
// graveyard becomes the sole owner. Without a StageScene the object is deleted at once, and the
// caller must not use it afterwards.
void DisplayObject::removeSelf()
{
    if (m_removed)
        return;
    m_removed = true;
    auto *stage = dynamic_cast<StageScene *>(scene());
    setParentItem(nullptr);
    if (!stage) {
        delete this;
        return;
    }
    stage->removeItem(this);
    stage->graveyard().bury(std::shared_ptr<DisplayObject>(this));
}

bool DisplayObject::receivesTouches() const
{
    if (!m_touchesEnabled)
        return false;
    // Effective opacity includes the ancestors' opacity, so a faded-out group also stops its
    // children.
    return m_hitTestable || (isVisible() && effectiveOpacity() > 0.0);
}

void DisplayObject::swallowTouches()
{
    setTouchHandler([](const TouchEvent &) { return true; });
    setTapHandler([](const TapEvent &) { return true; });
}
