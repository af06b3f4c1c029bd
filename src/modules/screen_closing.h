#pragma once

#include "engine/core/scene_effect.h"

#include <QString>

class SceneManager;

namespace SceneShortcuts {

// CloseScreen: goes to `sceneName`, or back to the previous scene when it is empty; at once for
// SceneEffect::None, otherwise with the effect in 250 ms.
// No caller in the app (the screens change scene through their own navigation); kept for its
// tests, which hold the default target and the effect's time.
void closeScreen(SceneManager &scenes, SceneEffect effect, const QString &sceneName = {});

} // namespace SceneShortcuts
