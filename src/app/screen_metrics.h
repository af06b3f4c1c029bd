#pragma once

#include "engine/core/listeners.h"

#include <QSizeF>

class Engine;
class Stage;
struct AppState;

// The screen metrics every screen lays out with (the `screen` record), in content units.
//
// The content area runs from (0, 0) to its size; the physical screen around it may be larger
// (letterbox strips give negative minX/minY), and the safe area is the part of the screen
// that no notch, rounded corner or system bar covers.
struct SafeAreaMetrics
{
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    double width = 0;
    double height = 0;
    double centerX = 0;
    double centerY = 0;
};

struct ScreenMetrics
{
    double minX = 0;  // the screen's left edge
    double minY = 0;  // its top edge
    double maxX = 0;  // content width minus minX: the right edge
    double maxY = 0;  // content height minus minY: the bottom edge
    double width = 0; // the whole screen
    double height = 0;
    double centerX = 0; // the centre of the content area (not of the screen)
    double centerY = 0;
    double diagonal = 0; // of width and height
    SafeAreaMetrics safe;
};

// The metrics of the stage as it is now.
ScreenMetrics measureScreen(const Stage &stage);

// The `screen` record of the app: measured when made, and again on every resize of the
// window, on the start and resume of the app, and on each update().
//
//     ScreenMetricsTracker screen(engine);
//     placeTitle(screen.metrics().safe.minY);
//     setCoordinatesOrigin(state, screen);   // as each scene is created and on rotation
class ScreenMetricsTracker
{
public:
    explicit ScreenMetricsTracker(Engine &engine);
    ~ScreenMetricsTracker();
    ScreenMetricsTracker(const ScreenMetricsTracker &) = delete;
    ScreenMetricsTracker &operator=(const ScreenMetricsTracker &) = delete;

    const ScreenMetrics &metrics() const { return m_metrics; }
    void update();

private:
    Engine &m_engine;
    ScreenMetrics m_metrics;
    ListenerId m_resizeListener = 0;
    ListenerId m_systemListener = 0;
};

// setCoordinatesOrigin: recomputes the metrics, then puts the safe area's top-left corner in
// state.originX/originY and its centre in state.centerX/centerY.
void setCoordinatesOrigin(AppState &state, ScreenMetricsTracker &screen);

// AdaptaMesures: the layout measures after a change of size or orientation. This edition lays
// out with no horizontal offset (state.left = 0). The colour behind all scenes is the stage's
// own black on every platform, so nothing else needs setting.
void adaptMeasures(AppState &state);
