#pragma once

// Buttons found as a person finds them, among what is shown: a picture button by its id
// ("back", "menu", ...), a flat button by what it reads.

#include "engine/widgets/button.h"
#include "ui/flat_button.h"

// The first shown `Button` below `group` that `matches`, in drawing order; null if none.
template<typename Button, typename Match>
Button *firstShownButton(const GroupObject &group, const Match &matches)
{
    for (DisplayObject *child : group.children()) {
        if (child->isRemoved() || !child->isVisible())
            continue;
        if (auto *button = qobject_cast<Button *>(child); button && matches(*button))
            return button;
        if (auto *inner = qobject_cast<GroupObject *>(child)) {
            if (Button *found = firstShownButton<Button>(*inner, matches))
                return found;
        }
    }
    return nullptr;
}

inline ButtonObject *shownButton(const GroupObject &group, const QString &id)
{
    return firstShownButton<ButtonObject>(group, [&](const ButtonObject &button) { return button.id() == id; });
}

inline FlatButton *shownFlatButton(const GroupObject &group, const QString &label)
{
    return firstShownButton<FlatButton>(group, [&](const FlatButton &button) { return button.label() == label; });
}
