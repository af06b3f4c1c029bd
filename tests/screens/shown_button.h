#pragma once

// A picture button found among what is shown, by its id ("back", "menu", ...).

#include "engine/widgets/button.h"

// The first shown button with `id` below `group`, in drawing order; null if none.
inline ButtonObject *shownButton(const GroupObject &group, const QString &id)
{
    for (DisplayObject *child : group.children()) {
        if (child->isRemoved() || !child->isVisible())
            continue;
        if (auto *button = qobject_cast<ButtonObject *>(child); button && button->id() == id)
            return button;
        if (auto *inner = qobject_cast<GroupObject *>(child)) {
            if (ButtonObject *found = shownButton(*inner, id))
                return found;
        }
    }
    return nullptr;
}
