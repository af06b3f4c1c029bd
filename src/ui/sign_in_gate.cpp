/*
 * Decides from the user held in the app state whether a caller may go on, and opens the sign-in
 * overlay when that is empty.
 */
#include "ui/sign_in_gate.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "modules/scene_names.h"
#include "modules/scene_params/sign_in_params.h"

namespace SignInGate {

bool passes(Engine &engine, const AppState &app)
{
    if (!app.user.isEmpty())
        return true;
    SignInParams params;
    params.amagarSN = true;
    engine.scenes().showOverlay(SceneNames::signIn,
                                {SceneEffect::ZoomInOutFade, 250, params.toParams(), OverlayModality::Modal});
    // Signing in later doesn't resume the caller's action.
    return false;
}

} // namespace SignInGate
