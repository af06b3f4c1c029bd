#include "screens/coupons/thumbnail_refresh.h"

#include "engine/core/engine.h"

ThumbnailRefresh::ThumbnailRefresh(Engine &engine, FirstTick firstTick, std::function<double()> scrollPosition,
                                   std::function<void()> redraw)
    : m_engine(engine)
    , m_firstTick(firstTick)
    , m_scrollPosition(std::move(scrollPosition))
    , m_redraw(std::move(redraw))
{
}

ThumbnailRefresh::~ThumbnailRefresh()
{
    *m_alive = false;
    stop();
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
