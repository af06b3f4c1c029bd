#pragma once

#include "engine/core/listeners.h"
#include "engine/core/scene.h"

class RoundedRectObject;
class RectObject;
class TextObject;

// A first scene that shows the stage at work: the content area and its scale, a text, a
// rounded button that counts its taps, and a marker that glides back and forth.
class StageDemoScene : public Scene
{
public:
    static constexpr const char *sceneName = "stage-demo";

    int taps() const { return m_taps; }
    RoundedRectObject *button() const { return m_button; }
    TextObject *tapText() const { return m_tapText; }
    RectObject *marker() const { return m_marker; }
    TextObject *facts() const { return m_facts; }

protected:
    void create(const SceneEvent &event) override;
    void show(ScenePhase phase, const SceneEvent &event) override;
    void hide(ScenePhase phase, const SceneEvent &event) override;

private:
    void glide(bool toTheRight);
    void tapped();
    void describeStage();

    RoundedRectObject *m_button = nullptr;
    TextObject *m_tapText = nullptr;
    TextObject *m_facts = nullptr;
    ListenerId m_resizeListener = 0;
    RectObject *m_marker = nullptr;
    int m_taps = 0;
};
