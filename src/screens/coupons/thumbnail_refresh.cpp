#include "screens/coupons/thumbnail_refresh.h"

#include "engine/core/engine.h"
#include "sync/thumbnail_cache.h"

ThumbnailRefresh::ThumbnailRefresh(Engine &engine, FirstTick firstTick, std::function<double()> scrollPosition,
                                   std::function<void()> redraw)
    : m_engine(engine)
    , m_firstTick(firstTick)
    , m_scrollPosition(std::move(scrollPosition))
    , m_redraw(std::move(redraw))
{
}

// The engine may already be going (the scenes go with it), so its timers are not touched here:
// the owner stops the ticks when its scene is destroyed, and a tick left over does nothing.
ThumbnailRefresh::~ThumbnailRefresh()
{
    *m_alive = false;
}

void ThumbnailRefresh::restart()
{
    stop();
    if (m_firstTick == FirstTick::ComparesWithRestart)
        m_lastPosition = m_scrollPosition();
    const std::shared_ptr<bool> alive = m_alive;
    m_timer = m_engine.timers().performWithDelay(
        refreshMs,
        [this, alive](const TimerEvent &) {
            if (*alive)
                tick();
        },
        Timers::Forever);
}

void ThumbnailRefresh::stop()
{
    if (m_timer)
        m_engine.timers().cancel(m_timer);
    m_timer = 0;
}

void ThumbnailRefresh::tick()
{
    const double position = m_scrollPosition();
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
