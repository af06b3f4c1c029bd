#pragma once

#include "engine/core/scene.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class Engine;
class RectObject;

struct GotoOptions
{
    SceneEffect effect = SceneEffect::None;
    int time = 500; // ms
    QVariantMap params;
};

enum class OverlayModality { Modal, NotModal };

struct OverlayOptions
{
    SceneEffect effect = SceneEffect::None;
    int time = 500; // ms
    QVariantMap params;
    OverlayModality modality = OverlayModality::Modal;
};

// Registers scenes by name, moves between them with effects and shows modal overlays.
//
//     scenes.registerScene<HomeScene>("menu");
//     scenes.gotoScene("menu", {SceneEffect::SlideRight, 150});
//     scenes.showOverlay("popup", {SceneEffect::Fade, 250, {{"tipo", "5"}}});
//
// A goto creates the scene when it has no view, then: old hide(Will), new show(Will), the
// effect, old hide(Did), new show(Did). Going to the current scene again hides and shows it
// in place (a redraw). One overlay shows at a time over the current scene, its parent; it is
// created anew each time and destroyed once hidden. A modal overlay keeps touches from the
// scene beneath it.
//
// Lifetimes: the callbacks a scene registers for itself as owner (timers, listeners, key
// handlers, guarded answers: see CallbackOwner) are dropped as it starts to hide and when its
// view goes. Scenes and overlays are never deleted here while one of their handlers may still
// be running: they are buried (off the stage, out of reach) and deleted at the engine's next
// safe point. An overlay goes with its parent: if the parent is removed, or the overlay's own
// answer moves the app to another scene, it closes at once and reaches no parent any more.
class SceneManager
{
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    explicit SceneManager(Engine &engine);
    ~SceneManager();

    void registerScene(const QString &name, Factory factory);
    template<typename SceneClass>
    void registerScene(const QString &name)
    {
        registerScene(name, [] { return std::make_unique<SceneClass>(); });
    }
    bool isRegistered(const QString &name) const { return m_factories.count(name) > 0; }

    // False (and an error report) for a name that was never registered.
    bool gotoScene(const QString &name, const GotoOptions &options = {});
    bool showOverlay(const QString &name, const OverlayOptions &options = {});
    void hideOverlay(SceneEffect effect = SceneEffect::None, int time = 0);

    QString currentSceneName() const { return m_current; }
    // The scene that was current before the current one ("" at first), even if since removed.
    QString previousSceneName() const { return m_previous; }
    Scene *currentScene() const;
    Scene *scene(const QString &name) const; // a live scene (shown, hidden or recycled)
    Scene *overlay() const { return m_overlay.get(); }
    bool isOverlayShowing() const { return m_overlay && !m_overlayHiding; }
    QString overlayName() const;
    bool isChanging() const;

    // Removal destroys the scene's view and the scene itself; the next goto makes a new one.
    // Recycling destroys only its view; the next goto calls create() again on the same object.
    // A scene that is still leaving goes once its effect has ended.
    void removeScene(const QString &name);
    void recycleScene(const QString &name);
    void removeHiddenScenes();
    QStringList sceneNames() const; // live scenes, in name order

private:
    enum class Disposal { Remove, Recycle };
    enum class HidingStarted { No, Yes };
    struct Entry
    {
        std::unique_ptr<Scene> scene;
        std::optional<Disposal> pendingDisposal;
    };

    Entry *entry(const QString &name);
    Scene *attach(std::unique_ptr<Scene> scene, const QString &name, GroupObject &layer);
    void dispose(const QString &name, Disposal disposal);
    void destroyView(Scene &scene);
    void hideScene(Scene &scene, ScenePhase phase, const SceneEvent &event);
    void finishGoto(const QString &leaving, const QString &arriving, const SceneEvent &event);
    void leaveAtOnce(const QString &leaving, const SceneEvent &hideEvent, HidingStarted hiding);
    void finishOverlayHide(const SceneEvent &event);
    void redraw(Scene &scene, const SceneEvent &event);
    template<typename Handler>
    void call(Handler &&handler) const;

    Engine &m_engine;
    GroupObject *m_sceneLayer = nullptr;
    GroupObject *m_overlayLayer = nullptr;
    SceneEffectRunner m_effects;
    std::map<QString, Factory> m_factories;
    std::map<QString, Entry> m_scenes;
    QString m_current;
    QString m_leaving; // the scene on its way out, from the start of a goto to the end of its effect
    QString m_previous;
    std::unique_ptr<Scene> m_overlay;
    RectObject *m_overlayBlocker = nullptr;
    bool m_overlayHiding = false;
};
