/*
 * Empty default handlers, so a subclass overrides only those it needs.
 */
#include "engine/core/scene.h"

Scene::~Scene() = default;

void Scene::create(const SceneEvent &)
{
}
void Scene::show(ScenePhase, const SceneEvent &)
{
}
void Scene::hide(ScenePhase, const SceneEvent &)
{
}
void Scene::destroy()
{
}
