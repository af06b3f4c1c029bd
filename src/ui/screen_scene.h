#pragma once

#include "engine/core/scene.h"
#include "ui/screen_callbacks.h"

class ActivityIndicator;
class Application;
struct ScreenContext;

// The base of every screen scene. It holds the screen's context and its callbacks (see
// ScreenCallbacks: timers, alert answers and listeners that end as the scene hides and when it
// is destroyed) and runs the scene's lifecycle once for all screens:
//
//   create      the coordinates origin is set for the current screen, then build()
//   show Will   the origin is set again (the window may have turned meanwhile), willShow()
//   show Did    the scene goes on the back history (unless it keeps off it), shown(); a
//               change of screen size from then on sets the origin again and calls
//               screenResized()
//   hide Will   willHide(); right after it every callback of the scene is dropped
//   hide Did    hidden()
//   destroy     tearDown(): let go of native widgets and of what build() made
//
// Start timers and listeners in shown() (or later): a scene shows again after every hiding.
// The origin is the base's to set: a screen's hooks find it in place.
class ScreenScene : public Scene
{
public:
    enum class History { Push, Skip };

protected:
    explicit ScreenScene(const ScreenContext &context, History history = History::Push);

    const ScreenContext &context() const { return m_context; }
    Application &application() const;
    ActivityIndicator &busy() const;
    const ScreenCallbacks &callbacks() const { return m_callbacks; }

    virtual void build(const SceneEvent &event) = 0;
    virtual void willShow(const SceneEvent &event);
    virtual void shown(const SceneEvent &event);
    virtual void willHide();
    virtual void hidden();
    virtual void tearDown();
    virtual void screenResized();

private:
    void create(const SceneEvent &event) final;
    void show(ScenePhase phase, const SceneEvent &event) final;
    void hide(ScenePhase phase, const SceneEvent &event) final;
    void destroy() final;
    void placeOrigin() const;

    const ScreenContext &m_context;
    ScreenCallbacks m_callbacks{*this};
    History m_history;
};
