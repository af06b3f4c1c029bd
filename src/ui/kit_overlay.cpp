/*
 * Runs the common life of an overlay: parameters are read once, the content is drawn and can be
 * redrawn, and the result is reported on hiding. m_reported marks the start of hiding; it guards
 * the report and also keeps show() from adding a resize listener afterwards.
 */
#include "ui/kit_overlay.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"

KitOverlay::KitOverlay(AppState &app, ParentHooks hooks, Reporting reporting)
    : m_app(app)
    , m_hooks(hooks)
    , m_reporting(reporting)
{
}

void KitOverlay::create(const SceneEvent &event)
{
    readParams(event.params);
    draw();
}

void KitOverlay::show(ScenePhase, const SceneEvent &)
{
    m_app.overlayShown = true;
    if (m_hooks == ParentHooks::Call) {
        if (auto *hooks = parentAs<OverlayParentHooks>())
            hooks->childOverlayShown();
    }
    // Both phases pass here; one listener is enough (the scene manager drops it at hiding).
    if (!m_following && !m_reported) {
        m_following = true;
        m_callbacks.onResize([this] { screenResized(); });
    }
}

void KitOverlay::hide(ScenePhase phase, const SceneEvent &)
{
    m_app.overlayShown = false;
    if (m_hooks == ParentHooks::Call) {
        if (auto *hooks = parentAs<OverlayParentHooks>())
            hooks->childOverlayHidden();
    }
    dropNativeWidgets();
    if (phase == ScenePhase::Will && !m_reported) {
        // Set before reportResult(), so isClosing() is already true while the subclass answers its
        // parent.
        m_reported = true;
        reportResult();
    } else if (phase == ScenePhase::Did && m_reporting == Reporting::AtBothHidingPhases) {
        reportResult();
    }
}

void KitOverlay::destroy()
{
    dropNativeWidgets();
}

void KitOverlay::screenResized()
{
    redraw();
}

void KitOverlay::redraw()
{
    // The loop below reaches only the children of view(), so native widgets are dropped through
    // their own hook. The parameters aren't read again; draw() works from what readParams() kept.
    dropNativeWidgets();
    for (DisplayObject *child : view().children())
        child->removeSelf();
    draw();
}

void KitOverlay::close(int fadeMs)
{
    close(SceneEffect::Fade, fadeMs);
}

void KitOverlay::close(SceneEffect effect, int ms)
{
    engine().scenes().hideOverlay(effect, ms);
}
