#pragma once

#include "engine/core/listeners.h"
#include "engine/core/transitions.h"
#include "engine/display/group_object.h"

#include <QColor>

#include <functional>
#include <optional>

class Engine;
class RectObject;

enum class ScrollPhase { Began, Moved, Ended };
enum class ScrollAxes { Vertical, Horizontal, Both };
enum class Bounce { On, Off };

// One step of a scroll by the user's finger. The content offset is where the content's top-left
// corner sits relative to the view's: 0 at the top, negative further down (or right).
struct ScrollEvent
{
    ScrollPhase phase = ScrollPhase::Began;
    QPointF contentOffset;
};

// A clipped window onto content larger than itself, scrolled by dragging.
//
//     auto *scroll = new ScrollView(&view, engine, {.size = {320, 400}});
//     new RectObject(&scroll->content(), {320, 2000});
//     scroll->scrollTo({0, -500}, 300);
//
// The view's position is its top-left corner (anchor 0, 0). Objects go into content(), with
// (0, 0) at the content's top-left corner; the content is as big as what it holds (or as the
// view, if that is bigger). A drag moves the content along the enabled axes, within its limits
// (with bounce, a little past them, springing back); on release the content glides on with the
// finger's speed and slows to a stop. Every move with time runs as a transition on the engine
// clock. Touches of objects inside a scroll view that turn into a drag can be handed to it
// (takeOverTouch), as buttons do, so a drag that starts on a button still scrolls. A mouse
// wheel or a touchpad moves the content along the view's axes as a drag would, without bounce
// or glide; at its end, or across its axes, the turn goes to the view around it.
class ScrollView : public GroupObject
{
    Q_OBJECT

public:
    struct Options
    {
        QSizeF size{320, 480};
        ScrollAxes axes = ScrollAxes::Vertical;
        Bounce bounce = Bounce::On;
        QColor background = Qt::transparent;
        // Upper limit of the glide's starting speed, in content units per millisecond.
        double maxVelocity = 4.0;
    };

    ScrollView(GroupObject *parent, Engine &engine, const Options &options);
    ~ScrollView() override;

    GroupObject &content() const { return *m_content; }
    QSizeF size() const override { return m_options.size; }
    QRectF localBounds() const override { return {QPointF(0, 0), m_options.size}; }
    bool containsStagePoint(QPointF stagePoint) const override;
    virtual void setSize(QSizeF size);

    QPointF contentOffset() const;
    // The size scrolled over: the content's, at least the view's.
    virtual QSizeF scrollSize() const;
    // Moves the content to `offset` (clamped to its limits), at once or over `time` ms with an
    // ease-out curve; `onComplete` runs once it is there (at once for a move without time).
    void scrollTo(QPointF offset, int time = 0, std::function<void()> onComplete = {});
    void scrollToTop(int time = 0) { scrollTo({contentOffset().x(), 0}, time); }
    void scrollToBottom(int time = 0);
    // Whether the content is still moving by itself (a glide or a timed scroll).
    bool isScrolling() const;
    // Whether a finger is dragging the content now.
    bool isDragging() const { return m_dragging; }
    void stopScrolling();

    ListenerId addScrollListener(Listeners<ScrollEvent>::Listener listener);
    void removeScrollListener(ListenerId id);

    // For objects inside the view whose touch turned into a drag: the rest of the touch
    // scrolls the view, as if it had begun on it.
    void takeOverTouch(const TouchEvent &event);
    // The nearest scroll view that holds `object`, or nullptr.
    static ScrollView *enclosing(const DisplayObject *object);

Q_SIGNALS:
    // The content moved, by any means: for views that lay out what is in sight.
    void contentMoved();

protected:
    // A touch that began on the view itself; subclasses see it first and may keep it.
    virtual bool touched(const TouchEvent &event);
    QPointF clamped(QPointF offset) const;
    Engine &engine() const { return m_engine; }

private:
    struct Drag
    {
        QPointF startOffset;
        QPointF startPosition;
        QPointF lastPosition;
        qint64 lastTime = 0;
        QPointF velocity; // content units per ms
    };

    bool wheeled(QPointF delta);
    void beginDrag(const TouchEvent &event);
    void dragTo(const TouchEvent &event);
    void endDrag(const TouchEvent &event);
    QPointF minimumOffset() const;
    QPointF alongAxes(QPointF delta) const;
    void notify(ScrollPhase phase);

    Engine &m_engine;
    Options m_options;
    RectObject *m_background = nullptr;
    GroupObject *m_content = nullptr;
    std::optional<Drag> m_drag;
    bool m_dragging = false; // the drag went past the tap slop: the content follows it
    std::optional<TransitionId> m_motion;
    Listeners<ScrollEvent> m_listeners;
};
