#pragma once

#include "engine/core/clock.h"

#include <QEasingCurve>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>

class DisplayObject;
class ErrorHook;

using TransitionId = quint64;

// What a transition animates and how. Properties left empty are not touched.
struct TransitionParams
{
    std::optional<double> x, y, alpha, scale, rotation;
    int time = 500; // ms
    int delay = 0;  // ms before it starts
    QEasingCurve easing{QEasingCurve::Linear};
    std::function<void(DisplayObject *)> onComplete;
};

// Property animations of display objects on the engine clock.
//
//     transitions.to(card, {.x = 200, .alpha = 0.5, .time = 300, .easing = QEasingCurve::OutQuad});
//
// to() animates from the values the object has when the transition starts (after its delay)
// to the given ones; from() sets the given ones and animates back to the present ones.
// onComplete runs after the end values are set. A transition of an object that is deleted
// simply ends, without onComplete.
class Transitions : public ClockClient
{
public:
    Transitions(Clock &clock, const ErrorHook &errors);
    ~Transitions() override;

    TransitionId to(DisplayObject *object, TransitionParams params);
    TransitionId from(DisplayObject *object, TransitionParams params);

    bool cancel(TransitionId id); // stops where it is, no onComplete
    void cancel(DisplayObject *object);
    void cancelAll();
    // Pausing keeps the time the transition still had; resuming runs just that time.
    bool pause(TransitionId id);
    bool resume(TransitionId id);

    bool isRunning(TransitionId id) const;

    std::optional<qint64> nextEventTime() const override;
    void advanceTo(qint64 now) override;
    bool isAnimating() const override;

private:
    struct Values
    {
        std::optional<double> x, y, alpha, scale, rotation;
    };
    struct Running
    {
        QPointer<DisplayObject> object;
        TransitionParams params;
        qint64 startAt = 0; // when the animation proper begins (after the delay)
        bool started = false;
        Values from;
        std::optional<qint64> pausedAt;
    };

    TransitionId add(DisplayObject *object, TransitionParams params);
    static Values valuesOf(const DisplayObject &object, const TransitionParams &wanted);
    static void apply(DisplayObject &object, const Values &from, const TransitionParams &to, double progress);

    Clock &m_clock;
    const ErrorHook &m_errors;
    std::map<TransitionId, Running> m_running;
    TransitionId m_nextId = 1;
};
