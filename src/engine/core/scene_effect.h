#pragma once

#include "engine/core/clock.h"

#include <QPointer>
#include <QSizeF>

#include <functional>
#include <optional>

class GroupObject;

// How one scene gives way to another (or an overlay comes and goes).
enum class SceneEffect {
    None,
    Fade,          // the old one fades out, then the new one fades in
    CrossFade,     // both at once
    SlideLeft,     // the new one comes in from the right, pushing the old one out to the left
    SlideRight,    // the new one comes in from the left
    SlideUp,       // the new one comes in from below
    SlideDown,     // the new one comes in from above
    ZoomInOut,     // the old one shrinks away, then the new one grows from the centre
    ZoomInOutFade, // the same, fading as it goes
};

// Runs one scene effect on the engine clock: animates the outgoing and incoming views (either
// may be missing) and calls `finished` at the end, with both views back at rest.
class SceneEffectRunner : public ClockClient
{
public:
    explicit SceneEffectRunner(Clock &clock);
    ~SceneEffectRunner() override;

    void run(SceneEffect effect, int time, QSizeF contentSize, GroupObject *outgoing, GroupObject *incoming,
             std::function<void()> finished);
    bool isRunning() const { return m_active.has_value(); }
    // Jumps a running effect to its end, so that the next change starts from rest.
    void finish();

    std::optional<qint64> nextEventTime() const override;
    void advanceTo(qint64 now) override;
    bool isAnimating() const override { return isRunning(); }

private:
    struct Active
    {
        SceneEffect effect = SceneEffect::None;
        qint64 startAt = 0;
        int time = 0;
        QSizeF contentSize;
        QPointer<GroupObject> outgoing;
        QPointer<GroupObject> incoming;
        std::function<void()> finished;
    };

    static void apply(const Active &active, double progress);

    Clock &m_clock;
    std::optional<Active> m_active;
};
