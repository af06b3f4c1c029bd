#pragma once

#include "modules/scene_params/sign_in_params.h"
#include "ui/screen_scene.h"

class DisplayObject;

// The splash `identify`: the first scene of every start. It paints the edition's background,
// its logo (or the company name) and the version, signs the user out, and one second after it
// shows opens the sign-in overlay, which leaves it for the home scene. While the running
// version is not valid it opens nothing: the start-up's alert about the version is the way on.
//
// Entered with {validVersion} by the start-up and the restart, without parameters by the
// sign-out; either true value (the parameter or the state's) opens the sign-in.
class SplashScene
    : public ScreenScene
    , public SignInReceiver
{
public:
    static constexpr int signInDelayMs = 1000;

    explicit SplashScene(const ScreenContext &context);

    // The sign-in overlay's answer: the splash has nothing to do with it.
    void validateUser(const QVariantMap &) override { }

protected:
    void build(const SceneEvent &) override { }
    void willShow(const SceneEvent &event) override;
    void shown(const SceneEvent &event) override;

private:
    void draw();
    void drawLogo();
    void openSignIn();

    bool m_validVersionParam = false;
};
