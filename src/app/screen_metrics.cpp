/*
 * Measures the stage into one record and keeps that record current. ScreenMetricsTracker measures
 * when made and again from its two listeners, replacing the whole record through measureScreen()
 * each time. setCoordinatesOrigin() forces a new measurement and copies the safe area's corner and
 * centre into the app state; those copies do not follow a later resize until it is called again.
 */
#include "app/screen_metrics.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/core/system_events.h"

#include <cmath>

ScreenMetrics measureScreen(const Stage &stage)
{
    const QSizeF content = stage.contentSize();
    const QRectF screen = stage.screen();
    const QRectF safe = stage.safeArea();

    ScreenMetrics metrics;
    metrics.minX = screen.left();
    metrics.minY = screen.top();
    // The strips are taken as equal on both sides: with a content width of 320 and minX = -20, the
    // right edge is 320 + 20 = 340.
    metrics.maxX = content.width() - metrics.minX;
    metrics.maxY = content.height() - metrics.minY;
    metrics.width = screen.width();
    metrics.height = screen.height();
    metrics.centerX = content.width() / 2.0;
    metrics.centerY = content.height() / 2.0;
    metrics.diagonal = std::hypot(metrics.width, metrics.height);

    metrics.safe.minX = safe.left();
    metrics.safe.minY = safe.top();
    metrics.safe.width = safe.width();
    metrics.safe.height = safe.height();
    metrics.safe.maxX = metrics.safe.minX + metrics.safe.width;
    metrics.safe.maxY = metrics.safe.minY + metrics.safe.height;
    metrics.safe.centerX = (metrics.safe.minX + metrics.safe.maxX) / 2.0;
    metrics.safe.centerY = (metrics.safe.minY + metrics.safe.maxY) / 2.0;
    return metrics;
}

ScreenMetricsTracker::ScreenMetricsTracker(Engine &engine)
    : m_engine(engine)
{
    // Both listeners capture this, so they must be gone before the tracker is.
    m_resizeListener = engine.stage().addResizeListener([this](const ResizeEvent &) { update(); });
    m_systemListener = engine.system().addListener([this](SystemEvent event) {
        // On a phone the app would hide the status bar (and, on Android, put the system bars in
        // their immersive or low-profile mode) here, before measuring. A desktop window has no
        // such bars, so there is nothing to switch: only the measuring remains.
        if (event == SystemEvent::ApplicationStart || event == SystemEvent::ApplicationResume)
            update();
    });
    // Without this first measurement metrics() would give zeros until an event arrives.
    update();
}

// The listeners are removed through m_engine, so the engine must outlive the tracker.
ScreenMetricsTracker::~ScreenMetricsTracker()
{
    m_engine.stage().removeResizeListener(m_resizeListener);
    m_engine.system().removeListener(m_systemListener);
}

void ScreenMetricsTracker::update()
{
    m_metrics = measureScreen(m_engine.stage());
}

void setCoordinatesOrigin(AppState &state, ScreenMetricsTracker &screen)
{
    screen.update();
    const SafeAreaMetrics &safe = screen.metrics().safe;
    state.originX = safe.minX;
    state.originY = safe.minY;
    state.centerX = state.originX + safe.width / 2.0;
    state.centerY = state.originY + safe.height / 2.0;
}

void adaptMeasures(AppState &state)
{
    state.left = 0;
}
