#pragma once

#include "engine/core/touch_event.h"

#include <QGraphicsObject>

#include <functional>

class GroupObject;

// The base of everything drawn on the stage: a node of the display tree.
//
// Position (Qt's pos(), x(), y()) is where the object's anchor point sits in its parent group;
// the anchor (0..1 on each side, 0.5 / 0.5 by default) says which point of the object that is,
// and rotation and scale turn and grow the object about it. Opacity (alpha), visibility and
// stacking (later siblings on top) are Qt's.
//
// Objects are made inside a parent group, which owns them: `new RectObject(&group, size)`.
// removeSelf() takes an object (and its children) off the stage; it is deleted at the next safe
// point, so a handler may remove its own object.
//
// Touch and tap handlers answer true when they handled the event, which stops it; otherwise it
// goes on to the objects beneath, topmost first.
class DisplayObject : public QGraphicsObject
{
    Q_OBJECT

public:
    using TouchHandler = std::function<bool(const TouchEvent &)>;
    using TapHandler = std::function<bool(const TapEvent &)>;
    using WheelHandler = std::function<bool(const WheelEvent &)>;

    explicit DisplayObject(GroupObject *parent);
    ~DisplayObject() override;

    // The object's own size in its parent's units, before rotation and scale.
    virtual QSizeF size() const = 0;
    double width() const { return size().width(); }
    double height() const { return size().height(); }

    QPointF anchor() const { return m_anchor; }
    void setAnchor(double x, double y);

    // The object's rectangle around its anchor point, in its own coordinates.
    virtual QRectF localBounds() const;
    // Its rectangle (of its transformed corners) on the stage, in content coordinates.
    QRectF stageBounds() const;
    // Whether a stage point falls on it (its own bounds, or a group's children's bounds).
    virtual bool containsStagePoint(QPointF stagePoint) const;

    GroupObject *parentGroup() const;
    void toFront();
    void toBack();
    void removeSelf();
    // True once removeSelf() ran: the object only waits to be deleted.
    bool isRemoved() const { return m_removed; }

    void setTouchHandler(TouchHandler handler) { m_touchHandler = std::move(handler); }
    void setTapHandler(TapHandler handler) { m_tapHandler = std::move(handler); }
    // Takes every touch and tap that reaches it, so nothing beneath it can be touched (a
    // modal panel, a backdrop).
    void swallowTouches();
    bool hasTouchHandler() const { return bool(m_touchHandler); }
    bool hasTapHandler() const { return bool(m_tapHandler); }
    // For the touch dispatcher.
    bool handleTouch(const TouchEvent &event) const { return m_touchHandler && m_touchHandler(event); }
    bool handleTap(const TapEvent &event) const { return m_tapHandler && m_tapHandler(event); }
    // A wheel handler answers false when it cannot move that way (a list at its end), so
    // the view around it may.
    void setWheelHandler(WheelHandler handler) { m_wheelHandler = std::move(handler); }
    bool handleWheel(const WheelEvent &event) const { return m_wheelHandler && m_wheelHandler(event); }

    // Hidden or fully transparent objects take no touches unless they are hit-testable;
    // a transparent backdrop that swallows touches is one.
    void setHitTestable(bool hitTestable) { m_hitTestable = hitTestable; }
    // Off: neither it nor anything it holds takes a touch, whatever it shows (a scene or an
    // overlay on its way out).
    void setTouchesEnabled(bool enabled) { m_touchesEnabled = enabled; }
    bool touchesEnabled() const { return m_touchesEnabled; }
    bool receivesTouches() const;

    QRectF boundingRect() const override { return localBounds(); }

protected:
    // Subclasses call this before their size or anchor-relative geometry changes.
    void geometryWillChange() { prepareGeometryChange(); }

private:
    QPointF m_anchor{0.5, 0.5};
    TouchHandler m_touchHandler;
    TapHandler m_tapHandler;
    WheelHandler m_wheelHandler;
    bool m_hitTestable = false;
    bool m_touchesEnabled = true;
    bool m_removed = false;
};
