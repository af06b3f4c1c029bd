#pragma once

#include "engine/core/timers.h"

#include <functional>
#include <memory>

class Engine;
class ThumbnailCache;

// The redraws that follow a thumbnail's arrival: a list draws the pictures it has when a row
// is drawn, so after a download it redraws every refreshMs until the list has stood still
// between two ticks (the user may be scrolling while pictures arrive).
//
//     ThumbnailRefresh refresh(engine, [&] { return table->contentOffset().y(); }, [&] { redraw(); });
//     refresh.follow(cache, [&] { return sceneIsShown(); });
class ThumbnailRefresh
{
public:
    static constexpr int refreshMs = 500;

    // What the first tick after a restart compares with: the position at the restart (the
    // coupon selector), or the one the previous tick saw, 0 before any (the promotions list).
    enum class FirstTick { ComparesWithRestart, ComparesWithPreviousTick };

    ThumbnailRefresh(Engine &engine, FirstTick firstTick, std::function<double()> scrollPosition,
                     std::function<void()> redraw);
    ~ThumbnailRefresh();
    ThumbnailRefresh(const ThumbnailRefresh &) = delete;
    ThumbnailRefresh &operator=(const ThumbnailRefresh &) = delete;

    // A thumbnail arrived: the ticks start again. stop() before the engine goes.
    void restart();
    void stop();
    // Restarts whenever `cache` saves a thumbnail while `wanted()` holds (the list's scene is
    // the one shown): a picture that arrives behind another scene waits for its next draw.
    void follow(ThumbnailCache &cache, std::function<bool()> wanted);
    bool isRunning() const { return m_timer != 0; }

private:
    void tick();

    Engine &m_engine;
    FirstTick m_firstTick;
    std::function<double()> m_scrollPosition;
    std::function<void()> m_redraw;
    TimerId m_timer = 0;
    double m_lastPosition = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
