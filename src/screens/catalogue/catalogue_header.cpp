#include "screens/catalogue/catalogue_header.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/display/group_object.h"
#include "ui/icon_button.h"

#include <algorithm>

namespace CatalogueHeader {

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
        new IconButton(&parent, engine, IconButton::square(slotCentre(app, bar, slot), app.buttonSize),
                       {.id = button.id, .image = button.icon}, button.action);
        ++slot;
    }
}

} // namespace CatalogueHeader
