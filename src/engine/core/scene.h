#pragma once

#include "engine/core/scene_effect.h"

#include <QString>
#include <QVariantMap>

class Engine;
class GroupObject;

enum class ScenePhase { Will, Did };

// What a scene is told as it is created, shown or hidden.
struct SceneEvent
{
    QVariantMap params; // the parameters of gotoScene() / showOverlay(); empty for hiding
    SceneEffect effect = SceneEffect::None;
    int time = 0;
};

// One screen of the app (or a modal overlay over one). Subclass it, register the class by name
// with the scene manager and override the handlers you need:
//
//   create   once per life of the view: build the display objects in view()
//   show     Will just before it comes on screen, Did once its effect has ended
//   hide     Will as it starts to leave, Did once it is off screen
//   destroy  its view is about to go (removed or recycled); stop what it started
//
// engine() and name() are set before create(); view() exists from create() to destroy().
// A hidden scene keeps its view and state until it is removed or recycled. An overlay sees the
// scene beneath it as parentScene(); parentAs<Interface>() reaches it as an interface the
// overlay knows (e.g. the receiver of its result), or nullptr when the parent has no such face
// or is gone. Timers, listeners and answers registered with the scene as their owner
// (CallbackOwner) last while it shows: the scene manager drops them as it starts to hide and
// when its view goes.
class Scene
{
public:
    virtual ~Scene();

    QString name() const { return m_name; }
    Engine &engine() const { return *m_engine; }
    GroupObject &view() const { return *m_view; }
    bool hasView() const { return m_view != nullptr; }

    bool isOverlay() const { return m_isOverlay; }
    Scene *parentScene() const { return m_parent; }
    template<typename Interface>
    Interface *parentAs() const
    {
        return dynamic_cast<Interface *>(m_parent);
    }

protected:
    virtual void create(const SceneEvent &event);
    virtual void show(ScenePhase phase, const SceneEvent &event);
    virtual void hide(ScenePhase phase, const SceneEvent &event);
    virtual void destroy();

private:
    friend class SceneManager;

    QString m_name;
    Engine *m_engine = nullptr;
    GroupObject *m_view = nullptr;
    Scene *m_parent = nullptr;
    bool m_isOverlay = false;
};

// The optional hooks of a scene that opens overlays: told when one of them shows and hides,
// e.g. to hide its native text fields, which would otherwise float above the overlay.
// The overlays that care call them (see Scene::parentAs).
class OverlayParentHooks
{
public:
    virtual ~OverlayParentHooks() = default;
    virtual void childOverlayShown() = 0;
    virtual void childOverlayHidden() = 0;
};
