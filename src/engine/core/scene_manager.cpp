#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/core/graveyard.h"
#include "engine/core/stage.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"

namespace {
// A modal overlay's backdrop: far larger than any window, so that rotating never uncovers it.
const QSizeF blockerSize(100000.0, 100000.0);
} // namespace

SceneManager::SceneManager(Engine &engine)
    : m_engine(engine)
    , m_effects(engine.clock())
{
    GroupObject &root = engine.stage().root();
    m_sceneLayer = new GroupObject(&root);
    m_overlayLayer = new GroupObject(&root);
}

SceneManager::~SceneManager()
{
    // The app is ending: let every live scene let go of what it holds, with no effects.
    if (m_overlay && m_overlay->hasView())
        call([&] { m_overlay->destroy(); });
    if (m_overlay)
        m_engine.dropCallbacksOf(m_overlay.get());
    for (auto &[name, entry] : m_scenes) {
        if (entry.scene && entry.scene->hasView())
            call([&] { entry.scene->destroy(); });
        m_engine.dropCallbacksOf(entry.scene.get());
    }
}

template<typename Handler>
void SceneManager::call(Handler &&handler) const
{
    m_engine.errors().guard(std::forward<Handler>(handler));
}

void SceneManager::hideScene(Scene &scene, ScenePhase phase, const SceneEvent &event)
{
    // On its way out it takes no more touches: a tap during the effect would act for a
    // scene that has already left.
    if (phase == ScenePhase::Will && scene.hasView())
        scene.m_view->setTouchesEnabled(false);
    call([&] { scene.hide(phase, event); });
    // What a scene started while shown ends as it starts to leave: its timers, listeners and
    // pending answers never run over the next scene. It starts them again when shown.
    if (phase == ScenePhase::Will)
        m_engine.dropCallbacksOf(&scene);
}

void SceneManager::registerScene(const QString &name, Factory factory)
{
    m_factories[name] = std::move(factory);
}

Scene *SceneManager::currentScene() const
{
    return scene(m_current);
}

Scene *SceneManager::scene(const QString &name) const
{
    const auto found = m_scenes.find(name);
    return found != m_scenes.end() ? found->second.scene.get() : nullptr;
}

QString SceneManager::overlayName() const
{
    return m_overlay ? m_overlay->name() : QString();
}

bool SceneManager::isChanging() const
{
    return m_effects.isRunning();
}

QStringList SceneManager::sceneNames() const
{
    QStringList names;
    for (const auto &[name, entry] : m_scenes)
        names.append(name);
    return names;
}

SceneManager::Entry *SceneManager::entry(const QString &name)
{
    const auto found = m_scenes.find(name);
    return found != m_scenes.end() ? &found->second : nullptr;
}

Scene *SceneManager::attach(std::unique_ptr<Scene> scene, const QString &name, GroupObject &layer)
{
    scene->m_name = name;
    scene->m_engine = &m_engine;
    scene->m_view = new GroupObject(&layer);
    return scene.release();
}

bool SceneManager::gotoScene(const QString &name, const GotoOptions &options)
{
    if (!isRegistered(name)) {
        m_engine.errors().report(QStringLiteral("gotoScene: no scene is registered as \"%1\"").arg(name));
        return false;
    }
    m_effects.finish();
    hideOverlay();
    m_engine.stage().touches().cancelAll();

    const SceneEvent event{options.params, options.effect, options.time};
    Entry &target = m_scenes[name];
    target.pendingDisposal.reset();
    if (!target.scene) {
        target.scene = m_factories[name]();
        if (!target.scene) {
            m_scenes.erase(name);
            m_engine.errors().report(QStringLiteral("gotoScene: the factory of \"%1\" made nothing").arg(name));
            return false;
        }
        target.scene->m_name = name;
        target.scene->m_engine = &m_engine;
    }
    Scene &arriving = *target.scene;
    if (name == m_current && arriving.hasView()) {
        redraw(arriving, event);
        return true;
    }

    const QString leaving = m_current;
    if (!leaving.isEmpty())
        m_previous = leaving;
    m_current = name;
    // From here on it is leaving: the arriving scene may remove every hidden scene as it is
    // made, and this one must still be hidden before it goes.
    m_leaving = leaving;
    const SceneEvent hideEvent{{}, options.effect, options.time};

    if (!arriving.hasView()) {
        arriving.m_view = new GroupObject(m_sceneLayer);
        call([&] { arriving.create(event); });
        if (m_current != name) {
            leaveAtOnce(leaving, hideEvent, HidingStarted::No); // create() moved on to another scene
            return true;
        }
    }
    arriving.m_view->toFront();
    arriving.m_view->setVisible(true);
    arriving.m_view->setTouchesEnabled(true);

    Scene *old = scene(leaving);
    if (old && old->hasView())
        hideScene(*old, ScenePhase::Will, hideEvent);
    call([&] { arriving.show(ScenePhase::Will, event); });
    if (m_current != name) {
        leaveAtOnce(leaving, hideEvent, HidingStarted::Yes);
        return true;
    }

    old = scene(leaving);
    GroupObject *outgoing = old && old->hasView() ? old->m_view : nullptr;
    m_effects.run(options.effect, options.time, m_engine.stage().contentSize(), outgoing, arriving.m_view,
                  [this, leaving, name, event] {
                      if (m_leaving == leaving)
                          m_leaving.clear();
                      finishGoto(leaving, name, event);
                  });
    return true;
}

// The arriving scene moved on to a third one before any effect began: the scene that was
// leaving finishes leaving now, so that it is hidden (and its callbacks dropped) like any other.
void SceneManager::leaveAtOnce(const QString &leaving, const SceneEvent &hideEvent, HidingStarted hiding)
{
    if (m_leaving == leaving)
        m_leaving.clear();
    if (leaving.isEmpty() || leaving == m_current)
        return;
    if (Scene *old = scene(leaving); old && old->hasView()) {
        if (hiding == HidingStarted::No)
            hideScene(*old, ScenePhase::Will, hideEvent);
        if (old->hasView()) {
            old->m_view->setVisible(false);
            hideScene(*old, ScenePhase::Did, hideEvent);
        }
    }
    if (Entry *left = entry(leaving); left && left->pendingDisposal && leaving != m_current)
        dispose(leaving, *left->pendingDisposal);
}

void SceneManager::finishGoto(const QString &leaving, const QString &arriving, const SceneEvent &event)
{
    const SceneEvent hideEvent{{}, event.effect, event.time};
    if (Scene *old = scene(leaving); old && old->hasView() && leaving != m_current) {
        old->m_view->setVisible(false);
        hideScene(*old, ScenePhase::Did, hideEvent);
    }
    if (Scene *now = scene(arriving); now && now->hasView() && arriving == m_current)
        call([&] { now->show(ScenePhase::Did, event); });
    if (Entry *left = entry(leaving); left && left->pendingDisposal && leaving != m_current)
        dispose(leaving, *left->pendingDisposal);
}

void SceneManager::redraw(Scene &scene, const SceneEvent &event)
{
    const SceneEvent hideEvent{{}, event.effect, event.time};
    hideScene(scene, ScenePhase::Will, hideEvent);
    hideScene(scene, ScenePhase::Did, hideEvent);
    if (scene.hasView())
        scene.m_view->setTouchesEnabled(true);
    call([&] { scene.show(ScenePhase::Will, event); });
    call([&] { scene.show(ScenePhase::Did, event); });
}

bool SceneManager::showOverlay(const QString &name, const OverlayOptions &options)
{
    if (!isRegistered(name)) {
        m_engine.errors().report(QStringLiteral("showOverlay: no scene is registered as \"%1\"").arg(name));
        return false;
    }
    Scene *parent = currentScene();
    if (!parent) {
        m_engine.errors().report(QStringLiteral("showOverlay: \"%1\" has no scene to show over").arg(name));
        return false;
    }
    m_effects.finish();
    hideOverlay(); // one overlay at a time: a new one replaces the one showing
    if (m_overlay)
        finishOverlayHide({}); // asked for from its own answer: the old one goes now, view and all

    std::unique_ptr<Scene> made = m_factories[name]();
    if (!made) {
        m_engine.errors().report(QStringLiteral("showOverlay: the factory of \"%1\" made nothing").arg(name));
        return false;
    }
    if (options.modality == OverlayModality::Modal) {
        m_overlayBlocker = new RectObject(m_overlayLayer, blockerSize);
        m_overlayBlocker->setFillColor(Qt::transparent);
        m_overlayBlocker->swallowTouches();
    }
    made->m_isOverlay = true;
    made->m_parent = parent;
    m_overlay.reset(attach(std::move(made), name, *m_overlayLayer));
    m_overlayHiding = false;
    m_engine.stage().touches().cancelAll();

    Scene *overlay = m_overlay.get();
    const SceneEvent event{options.params, options.effect, options.time};
    call([&] { overlay->create(event); });
    if (m_overlay.get() != overlay || m_overlayHiding)
        return true; // it closed (or was replaced) as it was made
    call([&] { overlay->show(ScenePhase::Will, event); });
    if (m_overlay.get() != overlay || m_overlayHiding)
        return true;
    m_effects.run(options.effect, options.time, m_engine.stage().contentSize(), nullptr, overlay->m_view,
                  [this, overlay, event] {
                      if (m_overlay.get() == overlay && !m_overlayHiding)
                          call([&] { overlay->show(ScenePhase::Did, event); });
                  });
    return true;
}

void SceneManager::hideOverlay(SceneEffect effect, int time)
{
    if (!m_overlay || m_overlayHiding)
        return;
    m_effects.finish(); // its own showing, if that still runs
    if (!m_overlay || m_overlayHiding)
        return;
    m_overlayHiding = true;
    m_engine.stage().touches().cancelAll(); // a finger on it lets go: nothing of it answers now
    const SceneEvent event{{}, effect, time};
    Scene *overlay = m_overlay.get();
    const QString parentName = m_current;
    hideScene(*overlay, ScenePhase::Will, event);
    if (m_overlay.get() != overlay)
        return; // replaced while it started to hide
    if (m_current != parentName || !overlay->m_parent) {
        // Its answer moved the app to another scene: it goes at once rather than over that one.
        finishOverlayHide(event);
        return;
    }
    m_effects.run(effect, time, m_engine.stage().contentSize(), overlay->m_view, nullptr,
                  [this, event] { finishOverlayHide(event); });
}

void SceneManager::finishOverlayHide(const SceneEvent &event)
{
    if (!m_overlay)
        return;
    // Detach first: its last handlers may already open the next overlay.
    std::unique_ptr<Scene> closing = std::move(m_overlay);
    RectObject *blocker = std::exchange(m_overlayBlocker, nullptr);
    m_overlayHiding = false;
    if (blocker)
        blocker->removeSelf();
    closing->m_view->setVisible(false);
    hideScene(*closing, ScenePhase::Did, event);
    call([&] { closing->destroy(); });
    destroyView(*closing);
    m_engine.graveyard().bury(std::shared_ptr<Scene>(std::move(closing)));
}

void SceneManager::removeScene(const QString &name)
{
    if (!entry(name))
        return;
    dispose(name, Disposal::Remove);
}

void SceneManager::recycleScene(const QString &name)
{
    if (!entry(name))
        return;
    dispose(name, Disposal::Recycle);
}

void SceneManager::removeHiddenScenes()
{
    const QStringList names = sceneNames();
    for (const QString &name : names) {
        if (name != m_current)
            removeScene(name);
    }
}

void SceneManager::dispose(const QString &name, Disposal disposal)
{
    Entry *target = entry(name);
    if (!target)
        return;
    if (name == m_leaving && name != m_current) {
        target->pendingDisposal = disposal; // it goes once it is off screen
        return;
    }
    if (name == m_current) {
        m_effects.finish();
        hideOverlay();
        if (name == m_current) {
            Scene &leaving = *target->scene;
            const SceneEvent event;
            hideScene(leaving, ScenePhase::Will, event);
            if (leaving.hasView())
                leaving.m_view->setVisible(false);
            hideScene(leaving, ScenePhase::Did, event);
            m_previous = name;
            m_current.clear();
        }
        target = entry(name); // the handlers may have disposed of it already
        if (!target)
            return;
    }
    Scene &scene = *target->scene;
    if (m_overlay && m_overlay->m_parent == &scene) {
        // An overlay never reaches a parent that is going: it closes, or if it is closing
        // already (this runs from its own answer) it finishes without one.
        m_overlay->m_parent = nullptr;
        hideOverlay();
    }
    if (scene.hasView()) {
        call([&] { scene.destroy(); });
        destroyView(scene);
    }
    if (disposal == Disposal::Remove) {
        auto found = m_scenes.find(name);
        if (found == m_scenes.end())
            return;
        std::shared_ptr<Scene> remains(std::move(found->second.scene));
        m_scenes.erase(found);
        m_engine.graveyard().bury(std::move(remains));
    } else {
        target->pendingDisposal.reset();
    }
}

void SceneManager::destroyView(Scene &scene)
{
    if (scene.m_view) {
        scene.m_view->removeSelf();
        scene.m_view = nullptr;
    }
    m_engine.dropCallbacksOf(&scene);
}
