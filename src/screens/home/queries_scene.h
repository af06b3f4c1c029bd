#pragma once

#include "screens/home/info_scene_base.h"

// The queries scene `consultas`: a header bar in the edition's bar colour with the title
// "Consultas" and the back button, which goes home. Nothing else is shown.
class QueriesScene : public InfoSceneBase
{
public:
    using InfoSceneBase::InfoSceneBase;

protected:
    void draw() override;
};
