#pragma once

// A parent scene for the kit's overlays: it records every result handed back and every call of
// the optional hooks, so a test can check "once, and with what".

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/display/shape_objects.h"
#include "ui/selection_overlay.h"
#include "ui/text_entry_overlay.h"

#include <QList>

#include <optional>

namespace UiTestSupport {

class RecordingParent
    : public Scene
    , public SelectionReceiver
    , public TextEntryReceiver
{
public:
    QList<std::optional<PopupResult>> selections;
    QList<std::optional<TextEntryResult>> texts;
    int touchesReached = 0;

    void popupSelect(const std::optional<PopupResult> &result) override { selections.append(result); }
    void popupTextSelect(const std::optional<TextEntryResult> &result) override { texts.append(result); }

protected:
    void create(const SceneEvent &) override
    {
        auto *ground = new RectObject(&view(), QSizeF(2000, 2000));
        ground->setFillColor(QColor(235, 240, 245));
        ground->setTouchHandler([this](const TouchEvent &event) {
            touchesReached += event.phase == TouchPhase::Began;
            return true;
        });
    }
};

// The same parent with the optional hooks.
class HookedParent
    : public RecordingParent
    , public OverlayParentHooks
{
public:
    int shownCalls = 0;
    int hiddenCalls = 0;
    void childOverlayShown() override { ++shownCalls; }
    void childOverlayHidden() override { ++hiddenCalls; }
};

} // namespace UiTestSupport
