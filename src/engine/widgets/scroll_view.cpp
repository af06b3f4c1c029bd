#include "engine/widgets/scroll_view.h"

#include "engine/core/engine.h"
#include "engine/core/error_hook.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/shape_objects.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {
// How quickly a glide slows down, in content units per ms per ms: about a phone's feel.
constexpr double glideDeceleration = 0.003;
// A finger that stood still this long before lifting throws nothing.
constexpr qint64 stillBeforeRelease = 100;
constexpr int springBackTime = 300;
// Past its limits the content follows the finger at this fraction of the way.
constexpr double overscrollResistance = 0.5;
} // namespace

ScrollView::ScrollView(GroupObject *parent, Engine &engine, const Options &options)
    : GroupObject(parent)
    , m_engine(engine)
    , m_options(options)
    , m_listeners(engine.errors())
{
    setAnchor(0, 0);
    setFlag(ItemClipsChildrenToShape);
    m_background = new RectObject(this, options.size);
    m_background->setAnchor(0, 0);
    m_background->setFillColor(options.background);
    m_content = new GroupObject(this);
    connect(m_content, &QGraphicsObject::xChanged, this, &ScrollView::contentMoved);
    connect(m_content, &QGraphicsObject::yChanged, this, &ScrollView::contentMoved);
    setTouchHandler([this](const TouchEvent &event) { return touched(event); });
    setWheelHandler([this](const WheelEvent &event) { return wheeled(event.delta); });
}

ScrollView::~ScrollView()
{
    disconnect(m_content, nullptr, this, nullptr);
    stopScrolling();
}

bool ScrollView::containsStagePoint(QPointF stagePoint) const
{
    return localBounds().contains(mapFromScene(stagePoint));
}

void ScrollView::setSize(QSizeF size)
{
    geometryWillChange();
    m_options.size = size;
    m_background->setSize(size);
    scrollTo(contentOffset());
}

QPointF ScrollView::contentOffset() const
{
    return m_content->pos();
}

QSizeF ScrollView::scrollSize() const
{
    const QRectF held = m_content->childrenBoundingRect();
    return {std::max(held.right(), m_options.size.width()), std::max(held.bottom(), m_options.size.height())};
}

QPointF ScrollView::minimumOffset() const
{
    const QSizeF scrolled = scrollSize();
    return {std::min(0.0, m_options.size.width() - scrolled.width()),
            std::min(0.0, m_options.size.height() - scrolled.height())};
}

QPointF ScrollView::clamped(QPointF offset) const
{
    const QPointF lowest = minimumOffset();
    return {std::clamp(offset.x(), lowest.x(), 0.0), std::clamp(offset.y(), lowest.y(), 0.0)};
}

QPointF ScrollView::alongAxes(QPointF delta) const
{
    switch (m_options.axes) {
    case ScrollAxes::Vertical:
        return {0, delta.y()};
    case ScrollAxes::Horizontal:
        return {delta.x(), 0};
    case ScrollAxes::Both:
        break;
    }
    return delta;
}

void ScrollView::scrollTo(QPointF offset, int time, std::function<void()> onComplete)
{
    stopScrolling();
    const QPointF target = clamped(offset);
    if (time <= 0) {
        m_content->setPos(target);
        if (onComplete)
            m_engine.errors().guard(onComplete);
        return;
    }
    TransitionParams move;
    move.x = target.x();
    move.y = target.y();
    move.time = time;
    move.easing = QEasingCurve::OutQuad;
    move.onComplete = [this, onComplete = std::move(onComplete)](DisplayObject *) {
        m_motion.reset();
        if (onComplete)
            onComplete();
    };
    m_motion = m_engine.transitions().to(m_content, std::move(move));
}

void ScrollView::scrollToBottom(int time)
{
    scrollTo({contentOffset().x(), minimumOffset().y()}, time);
}

bool ScrollView::isScrolling() const
{
    return m_motion && m_engine.transitions().isRunning(*m_motion);
}

void ScrollView::stopScrolling()
{
    if (m_motion)
        m_engine.transitions().cancel(*m_motion);
    m_motion.reset();
}

ListenerId ScrollView::addScrollListener(Listeners<ScrollEvent>::Listener listener)
{
    return m_listeners.add(std::move(listener));
}

void ScrollView::removeScrollListener(ListenerId id)
{
    m_listeners.remove(id);
}

void ScrollView::notify(ScrollPhase phase)
{
    m_listeners.notify({phase, contentOffset()});
}

ScrollView *ScrollView::enclosing(const DisplayObject *object)
{
    for (GroupObject *group = object ? object->parentGroup() : nullptr; group; group = group->parentGroup()) {
        if (auto *view = qobject_cast<ScrollView *>(group))
            return view;
    }
    return nullptr;
}

void ScrollView::takeOverTouch(const TouchEvent &event)
{
    event.setFocus(this);
    stopScrolling();
    m_drag = Drag{contentOffset(), event.startPosition, event.startPosition, m_engine.clock().now(), {}};
    dragTo(event);
}

bool ScrollView::touched(const TouchEvent &event)
{
    switch (event.phase) {
    case TouchPhase::Began:
        event.setFocus(this);
        beginDrag(event);
        break;
    case TouchPhase::Moved:
        dragTo(event);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        endDrag(event);
        break;
    }
    return true;
}

bool ScrollView::wheeled(QPointF delta)
{
    if (m_drag)
        return true; // the finger that holds the content alone moves it
    // A turn across the view's axes is for the view around it, as an upright drag over a
    // sideways strip is.
    const QPointF here = contentOffset();
    const QPointF target = clamped(here + alongAxes(delta));
    if (target == here)
        return false;
    stopScrolling();
    m_content->setPos(target);
    // Listeners hear a short drag, so what follows a drag (a keyboard put away, rows laid out)
    // follows the wheel too.
    notify(ScrollPhase::Began);
    notify(ScrollPhase::Moved);
    notify(ScrollPhase::Ended);
    return true;
}

void ScrollView::beginDrag(const TouchEvent &event)
{
    // A touch stops a glide where it is, as a finger on a moving list does.
    stopScrolling();
    m_drag = Drag{contentOffset(), event.position, event.position, m_engine.clock().now(), {}};
    m_dragging = false;
}

void ScrollView::dragTo(const TouchEvent &event)
{
    if (!m_drag)
        return;
    Drag &drag = *m_drag;
    const qint64 now = m_engine.clock().now();
    const QPointF step = alongAxes(event.position - drag.lastPosition);
    const double elapsed = double(std::max<qint64>(1, now - drag.lastTime));
    drag.velocity = 0.8 * (step / elapsed) + 0.2 * drag.velocity;
    drag.lastPosition = event.position;
    drag.lastTime = now;

    if (!m_dragging) {
        // Small wobbles of a finger that taps are no scroll.
        if (QLineF(drag.startPosition, event.position).length() <= TouchDispatcher::tapSlop)
            return;
        m_dragging = true;
        notify(ScrollPhase::Began);
    }
    const QPointF wanted = drag.startOffset + alongAxes(event.position - drag.startPosition);
    const QPointF inside = clamped(wanted);
    m_content->setPos(m_options.bounce == Bounce::On ? inside + (wanted - inside) * overscrollResistance : inside);
    notify(ScrollPhase::Moved);
}

void ScrollView::endDrag(const TouchEvent &event)
{
    if (!m_drag)
        return;
    const Drag drag = *m_drag;
    m_drag.reset();
    if (!m_dragging)
        return;
    m_dragging = false;
    notify(ScrollPhase::Ended);

    const QPointF here = contentOffset();
    if (clamped(here) != here) {
        scrollTo(clamped(here), springBackTime);
        return;
    }
    if (event.phase == TouchPhase::Cancelled || m_engine.clock().now() - drag.lastTime > stillBeforeRelease)
        return;
    QPointF velocity = drag.velocity;
    const double speed = std::hypot(velocity.x(), velocity.y());
    if (speed <= 0.0)
        return;
    if (speed > m_options.maxVelocity)
        velocity *= m_options.maxVelocity / speed;
    const double throwSpeed = std::min(speed, m_options.maxVelocity);
    // An ease-out quadratic glide of distance d over time T starts at speed 2d / T: with a
    // constant deceleration that is T = v / a and d = v * v / (2 a).
    const double glideTime = throwSpeed / glideDeceleration;
    const QPointF target = clamped(here + velocity * (glideTime / 2.0));
    const double distance = QLineF(here, target).length();
    const int time = int(std::lround(2.0 * distance / throwSpeed));
    if (time > 0)
        scrollTo(target, time);
}
