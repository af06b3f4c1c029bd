#pragma once

#include "engine/core/scene_manager.h"

#include <QString>

class ActivityIndicator;
class Engine;

// The cart's way to other scenes and overlays, shared by its parts, and whether an overlay the
// cart opened has not answered yet (hihaOverlay). A scene or overlay that is not built yet
// changes nothing: the flag drops and the busy indicator goes, so the cart takes taps again.
class CartNavigation
{
public:
    CartNavigation(Engine &engine, ActivityIndicator &busy);

    bool openScene(const QString &name, const GotoOptions &options);
    // The flag follows whether the overlay opened.
    bool openOverlay(const QString &name, const OverlayOptions &options);

    bool isOverlayOpen() const { return m_overlayOpen; }
    // An overlay answered (or was taken for closed).
    void overlayAnswered() { m_overlayOpen = false; }
    // The openers of an overlay toggle it: a tap while it has not answered only clears the flag.
    bool tapClosesOverlay();
    void reset() { m_overlayOpen = false; }

private:
    Engine &m_engine;
    ActivityIndicator &m_busy;
    bool m_overlayOpen = false;
};
