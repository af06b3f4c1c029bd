#pragma once

#include "engine/core/scene_effect.h"
#include "engine/core/timers.h"
#include "ui/screen_callbacks.h"

#include <QString>
#include <QVariantMap>

class Engine;
class SceneBusyIndicator;

// The way a scene's control goes to another scene: optionally the busy indicator on, a short
// wait (so the indicator is seen and the tap's look ends), every hidden scene discarded, the
// scene itself, and the indicator off. One navigation at a time: a second tap while one waits
// goes nowhere. The wait is one of its scene's callbacks: a scene that has left or is gone never
// navigates. The scene cancels it as it leaves, so that the indicator goes with the wait.
//
//     DelayedNavigation m_navigation{engine, callbacks(), m_busy};
//     m_navigation.go({SceneNames::catalogue, params, 150, SceneEffect::SlideLeft, 150, true});
class DelayedNavigation
{
public:
    struct Trip
    {
        QString scene;
        QVariantMap params;
        int delayMs = 0; // 0: at once
        SceneEffect effect = SceneEffect::SlideLeft;
        int time = 150;
        bool busy = false; // the indicator shows while it waits
    };

    DelayedNavigation(Engine &engine, const ScreenCallbacks &callbacks, SceneBusyIndicator &busy);
    DelayedNavigation(const DelayedNavigation &) = delete;
    DelayedNavigation &operator=(const DelayedNavigation &) = delete;

    // False when another trip still waits (this one is dropped).
    bool go(const Trip &trip);
    bool isPending() const;
    // Drops the trip that waits, if any, and its indicator.
    void cancel();

private:
    void arrive(const Trip &trip);

    Engine &m_engine;
    const ScreenCallbacks &m_callbacks;
    SceneBusyIndicator &m_busy;
    TimerId m_timer = 0;
};
