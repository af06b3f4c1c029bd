#pragma once

#include "app/app_state.h"
#include "engine/core/scene.h"
#include "ui/screen_callbacks.h"

// What the kit's overlays share: they draw themselves from scratch at creation and again on
// every change of screen size, keep myApp.overlayShown set while they show, hand their result
// to the parent exactly once as they begin to hide (or, if they ask, again once hidden), and
// keep nothing once closed.
//
// Subclasses draw into view() in draw(), answer the parent in reportResult() and drop native
// widgets in dropNativeWidgets() (called in both hiding phases; it must bear a second call).
class KitOverlay : public Scene
{
public:
    enum class ParentHooks { Call, Skip };
    // When the result reaches the parent: as hiding begins, or at both hiding phases (the same
    // result twice, for the overlays whose parents are told again once they are off screen).
    enum class Reporting { AsHidingBegins, AtBothHidingPhases };

protected:
    KitOverlay(AppState &app, ParentHooks hooks, Reporting reporting = Reporting::AsHidingBegins);

    virtual void readParams(const QVariantMap &params) = 0;
    virtual void draw() = 0;
    virtual void reportResult() = 0;
    virtual void dropNativeWidgets() { }
    // Runs on a change of screen size; by default draws everything again.
    virtual void screenResized();

    // Removes every drawn object and draws anew.
    void redraw();
    // Fades the overlay out; the result is reported as it begins to hide.
    void close(int fadeMs);
    // Closes it with another effect (a slide).
    void close(SceneEffect effect, int ms);

    AppState &app() const { return m_app; }
    // Its timers, answers and listeners: they end as it begins to hide.
    const ScreenCallbacks &callbacks() const { return m_callbacks; }
    // True once it has begun to hide: what is touched while it fades out counts no more.
    bool isClosing() const { return m_reported; }

    void create(const SceneEvent &event) override;
    void show(ScenePhase phase, const SceneEvent &event) override;
    void hide(ScenePhase phase, const SceneEvent &event) override;
    void destroy() override;

private:
    AppState &m_app;
    ScreenCallbacks m_callbacks{*this};
    ParentHooks m_hooks;
    Reporting m_reporting;
    bool m_following = false;
    bool m_reported = false;
};
