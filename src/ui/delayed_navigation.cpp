#include "ui/delayed_navigation.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "ui/activity_indicator.h"

DelayedNavigation::DelayedNavigation(Engine &engine, SceneBusyIndicator &busy)
    : m_engine(engine)
    , m_busy(busy)
{
}

DelayedNavigation::~DelayedNavigation()
{
    if (m_timer)
        m_engine.timers().cancel(m_timer);
}

bool DelayedNavigation::go(const Trip &trip)
{
    if (m_timer)
        return false;
    if (trip.busy)
        m_busy.show();
    if (trip.delayMs <= 0) {
        arrive(trip);
        return true;
    }
    m_timer = m_engine.timers().performWithDelay(trip.delayMs, [this, trip](const TimerEvent &) {
        m_timer = 0;
        arrive(trip);
    });
    return true;
}

void DelayedNavigation::cancel()
{
    if (!m_timer)
        return;
    m_engine.timers().cancel(m_timer);
    m_timer = 0;
    m_busy.handle(false);
}

void DelayedNavigation::arrive(const Trip &trip)
{
    SceneManager &scenes = m_engine.scenes();
    scenes.removeHiddenScenes();
    scenes.gotoScene(trip.scene, {trip.effect, trip.time, trip.params});
    m_busy.handle(false);
}
