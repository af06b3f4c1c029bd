#pragma once

#include "screens/home/info_scene_base.h"

// The contact scene `contacto`: the edition's contact page "images/contacto.html" from the
// resources, in a web view under a header with the title and the back button, which goes home.
// A change of screen size loads the page again from its start.
class ContactScene : public InfoSceneBase
{
public:
    static const QString page;

    using InfoSceneBase::InfoSceneBase;

protected:
    void draw() override;
};
