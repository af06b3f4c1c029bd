#pragma once

#include "app/app_state.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/timers.h"
#include "engine/testing/test_engine.h"
#include "modules/scene_names.h"

#include <QStringList>
#include <QVariantMap>

#include "modules/shell.h"
#include "test_root.h"

#include <functional>
#include <memory>

// Small scenes for driving the shell through the real scene manager: each tells a shared
// record how it arrived (effect, time, parameters) and how many times scenes were made.
struct SceneRecord
{
    struct Arrival
    {
        QString scene;
        SceneEffect effect = SceneEffect::None;
        int time = -1;
        QVariantMap params;
    };
    Arrival lastArrival;       // the last show(Will) of a scene
    Arrival lastOverlayHiding; // the last hide(Will) of an overlay
    QStringList created;       // names, one per create()
    // Run by a scene as it is created (e.g. to start a timer of its own).
    std::function<void(Scene &)> onCreate;

    void clear() { *this = SceneRecord(); }
};

inline SceneRecord &sceneRecord()
{
    static SceneRecord record;
    return record;
}

class RecordingScene : public Scene
{
protected:
    void create(const SceneEvent &) override
    {
        sceneRecord().created << name();
        if (sceneRecord().onCreate)
            sceneRecord().onCreate(*this);
    }
    void show(ScenePhase phase, const SceneEvent &event) override
    {
        if (phase == ScenePhase::Will && !isOverlay())
            sceneRecord().lastArrival = {name(), event.effect, event.time, event.params};
    }
    void hide(ScenePhase phase, const SceneEvent &event) override
    {
        if (phase == ScenePhase::Will && isOverlay())
            sceneRecord().lastOverlayHiding = {name(), event.effect, event.time, {}};
    }
};

// Every scene name the back rules know, plus a cart and a popup overlay.
inline const QStringList &navigationSceneNames()
{
    static const QStringList names{SceneNames::splash,
                                   SceneNames::home,
                                   SceneNames::catalogue,
                                   SceneNames::commercialDocuments,
                                   SceneNames::documentHistory,
                                   SceneNames::productSheet,
                                   SceneNames::paymentPage,
                                   SceneNames::couponList,
                                   SceneNames::couponInfo,
                                   SceneNames::couponSelector,
                                   SceneNames::cart,
                                   SceneNames::selection};
    return names;
}

inline void registerNavigationScenes(SceneManager &scenes)
{
    for (const QString &name : navigationSceneNames())
        scenes.registerScene<RecordingScene>(name);
}

// Goes to each scene in turn, with no effect, so that the last is current and the one before
// it the scene manager's previous scene.
inline void visit(TestEngine &engine, const QStringList &path)
{
    for (const QString &name : path)
        engine.scenes().gotoScene(name);
    engine.advance(1);
}

// One app's shell over a test engine, its directories in a temporary folder (the language
// texts read the preferences there), every scene above registered and the quit requests
// counted instead of carried out.
class ShellTestbed
{
public:
    ShellTestbed()
    {
        sceneRecord().clear();
        registerNavigationScenes(engine.scenes());
    }
    ShellTestbed(const ShellTestbed &) = delete;
    ShellTestbed &operator=(const ShellTestbed &) = delete;

    bool isValid() const { return m_root.isValid(); }

private:
    TestRoot m_root; // first: the others may write below it as they go

public:
    TestEngine engine;
    AppState state;
    int quits = 0;
    Shell shell{engine, state, [this] { ++quits; }};
};
