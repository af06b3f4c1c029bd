/*
 * Takes the user to another scene, at once or after a wait, with m_timer marking the trip that
 * waits. Whichever way go takes, the trip ends in arrive.
 */
#include "ui/delayed_navigation.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "ui/activity_indicator.h"

DelayedNavigation::DelayedNavigation(Engine &engine, const ScreenCallbacks &callbacks, SceneBusyIndicator &busy)
    : m_engine(engine)
    , m_callbacks(callbacks)
    , m_busy(busy)
{
}

bool DelayedNavigation::isPending() const
{
    // The scene manager may have dropped the wait with the rest of its scene's callbacks.
    return m_timer != 0 && m_engine.timers().isActive(m_timer);
}

bool DelayedNavigation::go(const Trip &trip)
{
    if (isPending())
        return false;
    if (trip.busy)
        m_busy.show();
    if (trip.delayMs <= 0) {
        m_timer = 0;
        arrive(trip);
        return true;
    }
    m_timer = m_callbacks.later(trip.delayMs, [this, trip] {
        // Cleared before arriving, so that isPending no longer counts this trip.
        m_timer = 0;
        arrive(trip);
    });
    return true;
}

void DelayedNavigation::cancel()
{
    if (!isPending())
        return;
    m_callbacks.cancel(m_timer);
    m_timer = 0;
    m_busy.handle(false);
}

void DelayedNavigation::arrive(const Trip &trip)
{
    SceneManager &scenes = m_engine.scenes();
    scenes.removeHiddenScenes();
    scenes.gotoScene(trip.scene, {trip.effect, trip.time, trip.params});
    // With no indicator up this does nothing, so a trip without busy needs no check.
    m_busy.handle(false);
}
