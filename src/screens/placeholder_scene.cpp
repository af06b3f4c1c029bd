#include "screens/placeholder_scene.h"

#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"

void PlaceholderScene::create(const SceneEvent &)
{
    const Stage &stage = engine().stage();
    auto *background = new RectObject(&view(), stage.contentSize());
    background->setAnchor(0, 0);
    background->setFillColor(QColor(0xf4, 0xf1, 0xea));

    TextObject::Style style;
    style.fontSize = 18;
    style.color = QColor(0x2b, 0x2b, 0x2b);
    style.alignment = Qt::AlignHCenter;
    auto *label = new TextObject(&view(), name(), style, stage.contentSize().width() - 40);
    label->setPos(stage.contentCenter());
}
