#pragma once

#include "engine/core/key_events.h"
#include "engine/core/stage.h"
#include "engine/core/system_events.h"
#include "engine/core/timers.h"
#include "engine/platform/alerts.h"

#include <functional>

class Engine;
class Scene;

// The callbacks of one scene or overlay and of the parts it is built from. Each is registered
// with the scene as its owner, so the scene manager drops them all as the scene starts to hide
// and when its view goes: none can run for a screen that has left or is gone, and no screen
// removes them by hand. A part (a header, a carousel, a chain of checks) is handed its scene's
// callbacks and uses them the same way.
//
//     callbacks.later(150, [this] { openCart(); });
//     callbacks.ask(alert, [this](int button) { if (button == 0) send(); });
//     callbacks.onResize([this] { redraw(); });
//     reply->onFinished(callbacks.guarded([this](const HttpEvent &event) { ... }));
class ScreenCallbacks
{
public:
    // The engine is reached through the scene when a callback is registered, so that a scene
    // can hand these to its parts before the scene manager has set it up.
    explicit ScreenCallbacks(const Scene &owner)
        : m_owner(owner)
    {
    }

    // Runs `action` once after `delayMs` on the engine clock.
    TimerId later(int delayMs, std::function<void()> action) const;
    // Runs `tick` every `delayMs`, `iterations` times (Timers::Forever: until the scene hides).
    TimerId every(int delayMs, Timers::Action tick, int iterations = Timers::Forever) const;
    void cancel(TimerId id) const;

    // Shows a native alert; its answer reaches `answer` only while the scene still shows.
    void ask(const Alert &alert, Alerts::Answer answer = {}) const;

    void onResize(std::function<void()> listener) const;
    void onOrientationChange(std::function<void()> listener) const;
    void onKey(KeyEvents::Handler handler) const;
    void onSystemEvent(std::function<void(SystemEvent)> listener) const;

    // Wraps a callback that something outside the engine calls later (a reply, a step of
    // background work): it does nothing once the scene's callbacks were dropped.
    template<typename Callback>
    auto guarded(Callback callback) const
    {
        return guards().guard(&m_owner, std::move(callback));
    }

private:
    Engine &engine() const;
    CallbackGuards &guards() const;

    const Scene &m_owner;
};
