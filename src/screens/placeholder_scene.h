#pragma once

#include "engine/core/scene.h"

// Stands in for a scene whose screen is not built yet: a plain page with the scene's name, so
// the start-up can hand over to it and a person sees where the app is.
class PlaceholderScene : public Scene
{
protected:
    void create(const SceneEvent &event) override;
};
