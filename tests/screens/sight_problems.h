#pragma once

// What a person would find wrong on a stage beyond its texts (see text_problems.h): an icon
// drawn in the colour of what lies under it, a small element partly outside the window, and a
// touch target that acts where nothing of its own is shown (or that belongs to no scene now
// on screen). Hidden, transparent and removed objects count for nothing; what lies wholly
// outside the view that clips it is not drawn there.
//
//     const QStringList problems = SightProblems::find(harness.stage(), harness.scenes());

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <functional>

namespace SightProblems {

// How far an element may reach past the window before it counts: antialiasing and rounding.
inline constexpr double tolerance = 1.0;
// An image no wider nor taller than this is an icon, something to be seen against its ground.
inline constexpr double iconSide = 128.0;
// A pixel of an icon stands out when one of its channels differs this much from the ground.
inline constexpr int visibleDifference = 48;
// An icon a person can see shows at least this share of its square standing out.
inline constexpr double visibleShare = 0.03;

// A visible object met on the way down the tree, with the part of the window where it is drawn.
struct Seen
{
    DisplayObject *object = nullptr;
    QRectF clip;
    bool touchable = true;
};

inline bool counts(const DisplayObject &object)
{
    return !object.isRemoved() && object.isVisible() && object.effectiveOpacity() >= 0.02;
}

inline void walk(GroupObject &group, QRectF clip, bool touchable, const std::function<void(const Seen &)> &visit)
{
    if (group.flags() & QGraphicsItem::ItemClipsChildrenToShape)
        clip = clip.intersected(group.stageBounds());
    for (DisplayObject *child : group.children()) {
        if (!counts(*child))
            continue;
        const bool live = touchable && child->touchesEnabled();
        visit({child, clip, live});
        if (auto *inner = qobject_cast<GroupObject *>(child))
            walk(*inner, clip, live, visit);
    }
}

inline QString place(const DisplayObject &object)
{
    const QRectF box = object.stageBounds();
    return QStringLiteral("at %1,%2 (%3x%4)")
        .arg(box.x(), 0, 'f', 0)
        .arg(box.y(), 0, 'f', 0)
        .arg(box.width(), 0, 'f', 0)
        .arg(box.height(), 0, 'f', 0);
}

inline QString name(const DisplayObject &object)
{
    if (auto *image = qobject_cast<const ImageObject *>(&object))
        return QStringLiteral("picture ") + image->sourcePath().section(u'/', -1);
    if (auto *text = qobject_cast<const TextObject *>(&object))
        return QStringLiteral("text \"%1\"").arg(text->text().left(40));
    return QString::fromLatin1(object.metaObject()->className());
}

// Whether the object itself puts paint on the screen.
inline bool draws(const DisplayObject &object)
{
    if (auto *image = qobject_cast<const ImageObject *>(&object))
        return !image->isNull();
    if (auto *text = qobject_cast<const TextObject *>(&object))
        return !text->text().trimmed().isEmpty();
    if (auto *shape = qobject_cast<const ShapeObject *>(&object))
        return shape->fillColor().alpha() > 5 || shape->strokeColor().alpha() > 5;
    return false;
}

// The stage's picture of `region` (content units), one pixel a unit.
inline QImage picture(QGraphicsScene &scene, const QRectF &region)
{
    QImage image(region.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())), region, Qt::IgnoreAspectRatio);
    return image;
}

inline int standingOut(const QImage &shown, const QImage &ground)
{
    int pixels = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = ground.pixel(x, y);
            const int difference =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            pixels += difference >= visibleDifference ? 1 : 0;
        }
    }
    return pixels;
}

// The icon is pictured as drawn and once more with it hidden: what differs is what a person sees.
inline void checkIcon(ImageObject &icon, const QRectF &clip, QStringList &problems)
{
    const QRectF box = icon.stageBounds();
    if (icon.isNull() || box.width() > iconSide || box.height() > iconSide)
        return;
    const QRectF region = box.intersected(clip).toAlignedRect();
    if (region.width() < 4 || region.height() < 4 || !icon.scene())
        return;
    const QImage shown = picture(*icon.scene(), region);
    icon.setVisible(false);
    const QImage ground = picture(*icon.scene(), region);
    icon.setVisible(true);
    if (standingOut(shown, ground) < visibleShare * region.width() * region.height())
        problems << QStringLiteral("icon drawn in the colour beneath it: ") + name(icon) + u' ' + place(icon);
}

// A small element (not a backdrop or a page) that the window's edge cuts; texts are
// TextProblems' to judge.
inline void checkInside(const Seen &seen, const QRectF &screen, QStringList &problems)
{
    const DisplayObject &object = *seen.object;
    if (qobject_cast<const TextObject *>(&object) || !draws(object) || seen.clip != screen)
        return;
    const QRectF box = object.stageBounds();
    if (box.width() > 0.9 * screen.width() || box.height() > 0.9 * screen.height() || !box.intersects(screen))
        return;
    if (screen.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(box))
        return;
    problems << QStringLiteral("partly outside the window: ") + name(object) + u' ' + place(object);
}

inline bool hasHandler(const DisplayObject &object)
{
    return object.hasTapHandler() || object.hasTouchHandler();
}

// What shows on the target's live part: itself, something it holds, or a sibling it lies on.
inline bool ownerShown(DisplayObject &target, const QRectF &live)
{
    bool shown = draws(target);
    if (auto *group = qobject_cast<GroupObject *>(&target)) {
        walk(*group, live, true, [&](const Seen &seen) {
            shown = shown || (draws(*seen.object) && seen.object->stageBounds().intersects(live));
        });
    }
    if (GroupObject *parent = target.parentGroup()) {
        for (DisplayObject *sibling : parent->children())
            shown = shown
                || (sibling != &target && counts(*sibling) && draws(*sibling)
                    && sibling->stageBounds().intersects(live));
    }
    return shown;
}

// The scene or overlay view the object lies in, for a target left behind by a scene gone.
inline const GroupObject *viewOf(const DisplayObject &object, const GroupObject &root)
{
    const DisplayObject *view = &object;
    while (view->parentGroup() && view->parentGroup()->parentGroup() && view->parentGroup()->parentGroup() != &root)
        view = view->parentGroup();
    return qobject_cast<const GroupObject *>(view);
}

// Whether a view of the scene or overlay layer is the scene or overlay shown now; the kit's
// own layers (busy indicator, alerts) are always on screen.
inline bool onScreen(const GroupObject *view, const SceneManager &scenes)
{
    const Scene *current = scenes.currentScene();
    const Scene *overlay = scenes.overlay();
    if ((current && view == &current->view()) || (overlay && view == &overlay->view()))
        return true;
    const GroupObject *layer = view ? view->parentGroup() : nullptr;
    const bool sceneLayer = current && layer == current->view().parentGroup();
    const bool overlayLayer = overlay && layer == overlay->view().parentGroup();
    return !sceneLayer && !overlayLayer;
}

inline void checkTarget(const Seen &seen, const Stage &stage, const SceneManager &scenes, QStringList &problems)
{
    DisplayObject &target = *seen.object;
    if (!seen.touchable || !hasHandler(target) || !target.receivesTouches())
        return;
    const QRectF live = target.stageBounds().intersected(seen.clip);
    if (live.width() < 1 || live.height() < 1)
        return;
    const QRectF screen = stage.screen();
    // A backdrop or a scroll view takes the touches of the page it lies under.
    if (live.width() * live.height() > 0.5 * screen.width() * screen.height())
        return;
    // A target sliding out of its scrolling view keeps a sliver of itself, its picture gone.
    const QRectF whole = target.stageBounds();
    if (live.width() * live.height() < 0.25 * whole.width() * whole.height())
        return;
    if (!onScreen(viewOf(target, stage.root()), scenes))
        problems << QStringLiteral("touch target of a scene not on screen: ") + name(target) + u' ' + place(target);
    else if (!ownerShown(target, live))
        problems << QStringLiteral("touch target with nothing of its own shown: ") + name(target) + u' '
                + place(target);
}

inline QStringList find(const Stage &stage, const SceneManager &scenes)
{
    QStringList problems;
    const QRectF screen = stage.screen();
    // Only the topmost view is seen whole: the scene beneath an overlay is dimmed or covered.
    const Scene *top = scenes.overlay() ? scenes.overlay() : scenes.currentScene();
    QList<std::pair<ImageObject *, QRectF>> icons;
    walk(stage.root(), screen, true, [&](const Seen &seen) {
        checkInside(seen, screen, problems);
        checkTarget(seen, stage, scenes, problems);
        auto *image = qobject_cast<ImageObject *>(seen.object);
        if (image && top && viewOf(*image, stage.root()) == &top->view())
            icons.append({image, seen.clip});
    });
    for (const auto &[icon, clip] : std::as_const(icons))
        checkIcon(*icon, clip, problems);
    return problems;
}

} // namespace SightProblems
