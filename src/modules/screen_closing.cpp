/*
 * Leaves a screen for a named scene or the previous one, passing no parameters, so the scene shown
 * gets an empty map.
 */
#include "modules/screen_closing.h"

#include "engine/core/scene_manager.h"

namespace SceneShortcuts {

void closeScreen(SceneManager &scenes, SceneEffect effect, const QString &sceneName)
{
    const QString target = sceneName.isEmpty() ? scenes.previousSceneName() : sceneName;
    if (effect == SceneEffect::None)
        scenes.gotoScene(target, {SceneEffect::None, 0, {}});
    else
        scenes.gotoScene(target, {effect, 250, {}});
}

} // namespace SceneShortcuts
