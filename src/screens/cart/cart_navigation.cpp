/*
 * Forwards scene and overlay requests to the engine's scene manager and undoes the cart's waiting
 * state when one fails.
 */
#include "screens/cart/cart_navigation.h"

#include "engine/core/engine.h"
#include "ui/activity_indicator.h"

#include <utility>

CartNavigation::CartNavigation(Engine &engine, ActivityIndicator &busy)
    : m_engine(engine)
    , m_busy(busy)
{
}

bool CartNavigation::openScene(const QString &name, const GotoOptions &options)
{
    if (m_engine.scenes().gotoScene(name, options))
        return true;
    // A scene that is not built yet: nothing changes.
    m_overlayOpen = false;
    // The caller may have switched the indicator on before asking.
    m_busy.setBusyIndicator(false);
    return false;
}

bool CartNavigation::openOverlay(const QString &name, const OverlayOptions &options)
{
    m_overlayOpen = m_engine.scenes().showOverlay(name, options);
    if (!m_overlayOpen)
        m_busy.setBusyIndicator(false);
    return m_overlayOpen;
}

// Returns true when an overlay was pending, so the caller opens nothing on that tap.
bool CartNavigation::tapClosesOverlay()
{
    return std::exchange(m_overlayOpen, false);
}
