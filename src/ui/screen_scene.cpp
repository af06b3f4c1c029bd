/*
 * Turns the scene manager's lifecycle calls into the hooks a screen overrides. Two phases are
 * split apart, so that a hook never has to test which one it is in. Apart from build(), the hooks
 * are empty here, and a screen overrides just those it needs.
 */
#include "ui/screen_scene.h"

#include "app/screen_metrics.h"
#include "modules/shell.h"
#include "startup/application.h"
#include "ui/screen_context.h"

ScreenScene::ScreenScene(const ScreenContext &context, History history)
    : m_context(context)
    , m_history(history)
{
}

Application &ScreenScene::application() const
{
    return m_context.app;
}

ActivityIndicator &ScreenScene::busy() const
{
    return m_context.busy;
}

void ScreenScene::create(const SceneEvent &event)
{
    placeOrigin();
    build(event);
}

void ScreenScene::show(ScenePhase phase, const SceneEvent &event)
{
    if (phase == ScenePhase::Will) {
        placeOrigin();
        willShow(event);
        return;
    }
    // Pushed before shown() runs, so a screen that moves on from within shown() is already in the
    // history.
    if (m_history == History::Push)
        m_context.app.shell().history().pushScene(name());
    // Registered at every show, because the previous registration was dropped at the last hiding.
    m_callbacks.onResize([this] {
        placeOrigin();
        screenResized();
    });
    shown(event);
}

void ScreenScene::hide(ScenePhase phase, const SceneEvent &)
{
    if (phase == ScenePhase::Will)
        willHide();
    else
        hidden();
}

void ScreenScene::destroy()
{
    tearDown();
}

void ScreenScene::placeOrigin() const
{
    setCoordinatesOrigin(m_context.app.state(), m_context.app.shell().screen());
}

void ScreenScene::willShow(const SceneEvent &)
{
}
void ScreenScene::shown(const SceneEvent &)
{
}
void ScreenScene::willHide()
{
}
void ScreenScene::hidden()
{
}
void ScreenScene::tearDown()
{
}
void ScreenScene::screenResized()
{
}
