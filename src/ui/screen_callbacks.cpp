/*
 * Registers a screen's timers, alerts and listeners with the engine's services on behalf of
 * m_owner. Timers and listeners are registered with the owner's address, while an alert's answer
 * is wrapped by guarded(). The object keeps no list of its own, so a caller that wants to cancel a
 * timer must keep the returned id.
 */
#include "ui/screen_callbacks.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

Engine &ScreenCallbacks::engine() const
{
    return m_owner.engine();
}

CallbackGuards &ScreenCallbacks::guards() const
{
    return engine().guards();
}

TimerId ScreenCallbacks::later(int delayMs, std::function<void()> action) const
{
    // The count of 1 makes it fire once. The action is called without a check, so it must not be
    // empty.
    return engine().timers().performWithDelay(
        delayMs, [action = std::move(action)](const TimerEvent &) { action(); }, 1, &m_owner);
}

TimerId ScreenCallbacks::every(int delayMs, Timers::Action tick, int iterations) const
{
    return engine().timers().performWithDelay(delayMs, std::move(tick), iterations, &m_owner);
}

void ScreenCallbacks::cancel(TimerId id) const
{
    engine().timers().cancel(id);
}

void ScreenCallbacks::ask(const Alert &alert, Alerts::Answer answer) const
{
    // An alert may come without an answer, as from ProductCheckNotice::tell(), so the answer is
    // tested before the call.
    engine().alerts().show(alert, guarded([answer = std::move(answer)](int button) {
        if (answer)
            answer(button);
    }));
}

void ScreenCallbacks::onResize(std::function<void()> listener) const
{
    // The event is dropped here, so a listener that needs the new size must ask for it elsewhere.
    engine().stage().addResizeListener([listener = std::move(listener)](const ResizeEvent &) { listener(); },
                                       &m_owner);
}

void ScreenCallbacks::onOrientationChange(std::function<void()> listener) const
{
    engine().stage().addOrientationListener([listener = std::move(listener)](const ResizeEvent &) { listener(); },
                                            &m_owner);
}

void ScreenCallbacks::onKey(KeyEvents::Handler handler) const
{
    engine().keys().addHandler(std::move(handler), &m_owner);
}

void ScreenCallbacks::onSystemEvent(std::function<void(SystemEvent)> listener) const
{
    engine().system().addListener([listener = std::move(listener)](const SystemEvent &event) { listener(event); },
                                  &m_owner);
}
