#pragma once

#include "ui/screen_callbacks.h"

#include <functional>

class ThumbnailCache;

// The redraws that follow a thumbnail's arrival: a list draws the pictures it has when a row
// is drawn, so after a download it redraws every refreshMs until the list has stood still
// between two ticks (the user may be scrolling while pictures arrive). The ticks are the
// scene's: they end as it hides.
//
//     ThumbnailRefresh refresh(callbacks(), FirstTick::ComparesWithRestart,
//                              [&] { return table->contentOffset().y(); }, [&] { redraw(); });
//     refresh.follow(cache, [&] { return sceneIsShown(); });
class ThumbnailRefresh
{
public:
    static constexpr int refreshMs = 500;

    // What the first tick after a restart compares with: the position at the restart (the
    // coupon selector), or the one the previous tick saw, 0 before any (the promotions list).
    enum class FirstTick { ComparesWithRestart, ComparesWithPreviousTick };

    ThumbnailRefresh(const ScreenCallbacks &callbacks, FirstTick firstTick, std::function<double()> scrollPosition,
                     std::function<void()> redraw);
    ThumbnailRefresh(const ThumbnailRefresh &) = delete;
    ThumbnailRefresh &operator=(const ThumbnailRefresh &) = delete;

    // A thumbnail arrived: the ticks start again. The scene stops them as it hides.
    void restart();
    void stop();
    // Restarts whenever `cache` saves a thumbnail while `wanted()` holds (the list's scene is
    // the one shown): a picture that arrives behind another scene waits for its next draw.
    void follow(ThumbnailCache &cache, std::function<bool()> wanted);
    bool isRunning() const { return m_timer != 0; }

private:
    void tick();

    ScreenCallbacks m_callbacks;
    FirstTick m_firstTick;
    std::function<double()> m_scrollPosition;
    std::function<void()> m_redraw;
    TimerId m_timer = 0;
    double m_lastPosition = 0;
};
