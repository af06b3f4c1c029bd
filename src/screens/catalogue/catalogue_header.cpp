#include "screens/catalogue/catalogue_header.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/platform/directories.h"

#include <algorithm>

namespace CatalogueHeader {

ImageObject *addIconButton(GroupObject &parent, Engine &engine, const QString &icon, double size, QPointF centre,
                           std::function<void()> action)
{
    auto *button = new ImageObject(&parent, engine.directories().filePath(Directories::Base::Resource, icon));
    button->setSize(QSizeF(size, size));
    button->setPos(centre);
    button->setHitTestable(true);
    button->setTouchHandler([button, action = std::move(action)](const TouchEvent &event) {
        if (event.phase == TouchPhase::Began)
            event.setFocus(button);
        if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled)
            event.setFocus(nullptr);
        if (event.phase == TouchPhase::Ended && button->containsStagePoint(event.position) && action)
            action();
        return true;
    });
    return button;
}

QPointF slotCentre(const AppState &app, const QRectF &bar, int slot)
{
    const double size = app.buttonSize;
    // Two button widths apart, unless a full header would then reach the back button (a narrow
    // phone): the places close up so the last one keeps half a button clear of it.
    const double firstCentre = bar.right() - size;
    const double lastAllowedCentre = bar.left() + 2.5 * size;
    const double step = std::min(2 * size, (firstCentre - lastAllowedCentre) / (maxSlots - 1));
    return {firstCentre - step * slot, bar.center().y()};
}

int firstSlot(const AppState &app)
{
    return app.catalogueViews.size() > 1 ? 1 : 0;
}

void addButtons(GroupObject &parent, Engine &engine, const AppState &app, const QRectF &bar, int slot,
                const QList<Button> &buttons)
{
    for (const Button &button : buttons) {
        if (button.shown && !button.shown())
            continue;
        ImageObject *drawn =
            addIconButton(parent, engine, button.icon, app.buttonSize, slotCentre(app, bar, slot), button.action);
        drawn->setObjectName(button.id);
        ++slot;
    }
}

} // namespace CatalogueHeader
