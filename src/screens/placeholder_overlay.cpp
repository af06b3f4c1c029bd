#include "screens/placeholder_overlay.h"

#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "modules/scene_params/search_result.h"

PlaceholderOverlay::PlaceholderOverlay(AppState &app)
    : KitOverlay(app, ParentHooks::Call)
{
}

void PlaceholderOverlay::draw()
{
    const Stage &stage = engine().stage();
    const QRectF area = stage.safeArea();
    auto *backdrop = new RectObject(&view(), stage.screen().size());
    backdrop->setAnchor(0, 0);
    backdrop->setPos(stage.screen().topLeft());
    backdrop->setFillColor(QColor::fromRgbF(0, 0, 0, 0.4f));
    backdrop->setTapHandler([this](const TapEvent &) {
        if (!isClosing())
            close(0);
        return true;
    });

    const QSizeF panelSize(std::min(area.width() - 40, 280.0), 120);
    auto *panel = new RectObject(&view(), panelSize);
    panel->setPos(area.center());
    panel->setFillColor(QColor(0xf4, 0xf1, 0xea));

    TextObject::Style style;
    style.fontSize = 18;
    style.color = QColor(0x2b, 0x2b, 0x2b);
    style.alignment = Qt::AlignHCenter;
    auto *label = new TextObject(&view(), name(), style, panelSize.width() - 20);
    label->setPos(area.center());
}

void PlaceholderOverlay::reportResult()
{
    if (auto *search = parentAs<SearchReceiver>())
        search->resumeSearch(std::nullopt);
}
