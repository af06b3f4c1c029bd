#pragma once

#include "engine/core/listeners.h"
#include "engine/core/scene.h"
#include "engine/core/timers.h"
#include "modules/scene_params/sign_in_params.h"

struct ScreenContext;
class DisplayObject;

// The splash `identify`: the first scene of every start. It paints the edition's background,
// its logo (or the company name) and the version, signs the user out, and one second after it
// shows opens the sign-in overlay, which leaves it for the home scene. While the running
// version is not valid it opens nothing: the start-up's alert about the version is the way on.
//
// Entered with {validVersion} by the start-up and the restart, without parameters by the
// sign-out; either true value (the parameter or the state's) opens the sign-in.
class SplashScene
    : public Scene
    , public SignInReceiver
{
public:
    static constexpr int signInDelayMs = 1000;

    explicit SplashScene(const ScreenContext &context);
    ~SplashScene() override;

    // The sign-in overlay's answer: the splash has nothing to do with it.
    void validateUser(const QVariantMap &) override { }

protected:
    void create(const SceneEvent &event) override;
    void show(ScenePhase phase, const SceneEvent &event) override;
    void hide(ScenePhase phase, const SceneEvent &event) override;
    void destroy() override;

private:
    void draw();
    void drawLogo();
    void openSignIn();
    void stopListening();

    const ScreenContext &m_context;
    bool m_validVersionParam = false;
    ListenerId m_orientationListener = 0;
    TimerId m_signInTimer = 0;
};
