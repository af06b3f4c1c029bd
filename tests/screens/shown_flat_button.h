#pragma once

// A flat button found as a person finds it: by what it reads, among what is shown.

#include "ui/flat_button.h"

// The first shown flat button labelled `label` below `group`, in drawing order; null if none.
inline FlatButton *shownFlatButton(const GroupObject &group, const QString &label)
{
    for (DisplayObject *child : group.children()) {
        if (child->isRemoved() || !child->isVisible())
            continue;
        if (auto *button = qobject_cast<FlatButton *>(child); button && button->label() == label)
            return button;
        if (auto *inner = qobject_cast<GroupObject *>(child)) {
            if (FlatButton *found = shownFlatButton(*inner, label))
                return found;
        }
    }
    return nullptr;
}
