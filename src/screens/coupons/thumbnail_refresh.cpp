/*
 * Runs a repeating timer that redraws a list after a thumbnail is saved and cancels itself once
 * two compared scroll positions are equal.
 */
#include "screens/coupons/thumbnail_refresh.h"

#include "sync/thumbnail_cache.h"

ThumbnailRefresh::ThumbnailRefresh(const ScreenCallbacks &callbacks, FirstTick firstTick,
                                   std::function<double()> scrollPosition, std::function<void()> redraw)
    : m_callbacks(callbacks)
    , m_firstTick(firstTick)
    , m_scrollPosition(std::move(scrollPosition))
    , m_redraw(std::move(redraw))
{
}

void ThumbnailRefresh::restart()
{
    // Cancels a running timer first, so a burst of arrivals leaves one timer, not several.
    stop();
    if (m_firstTick == FirstTick::ComparesWithRestart)
        m_lastPosition = m_scrollPosition();
    m_timer = m_callbacks.every(refreshMs, [this](const TimerEvent &) { tick(); });
}

void ThumbnailRefresh::stop()
{
    if (m_timer)
        m_callbacks.cancel(m_timer);
    m_timer = 0;
}

void ThumbnailRefresh::tick()
{
    const double position = m_scrollPosition();
    // Redraws before the comparison, so the stopping tick draws too. From a last position of 0, a
    // list resting at 120 gets two ticks.
    m_redraw();
    if (position == m_lastPosition)
        stop();
    m_lastPosition = position;
}

void ThumbnailRefresh::follow(ThumbnailCache &cache, std::function<bool()> wanted)
{
    QObject::connect(&cache, &ThumbnailCache::thumbnailSaved, &cache,
                     [this, wanted = std::move(wanted)](const QString &) {
                         if (wanted())
                             restart();
                     });
}
