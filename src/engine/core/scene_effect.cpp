/*
 * Animates a change of views from clock time: run() stores the effect, each clock step turns the
 * elapsed time into progress from 0 to 1, and apply() places both views for it. Reaching the end,
 * starting another effect or asking for an early end all go through finish(), which settles the
 * views before calling back.
 */
#include "engine/core/scene_effect.h"

#include "engine/display/group_object.h"

#include <algorithm>

namespace {

bool isSequential(SceneEffect effect)
{
    return effect == SceneEffect::Fade || effect == SceneEffect::ZoomInOut || effect == SceneEffect::ZoomInOutFade;
}

void rest(GroupObject *view)
{
    view->setPos(0, 0);
    view->setOpacity(1.0);
    view->setScale(1.0);
}

// Places one view `progress` of the way through the effect; `entering` says which side it is.
void place(GroupObject *view, SceneEffect effect, QSizeF content, double progress, bool entering)
{
    const double shown = entering ? progress : 1.0 - progress; // 1 = fully in place
    const double away = 1.0 - shown;
    const double sign = entering ? 1.0 : -1.0; // the leaving view moves the other way
    // Starts from rest, so that a property this effect does not touch keeps nothing from an
    // earlier one.
    rest(view);
    switch (effect) {
    case SceneEffect::None:
        break;
    case SceneEffect::Fade:
    case SceneEffect::CrossFade:
        view->setOpacity(shown);
        break;
    case SceneEffect::SlideLeft:
        // With a width of 400 and progress 0.25, the entering view is at 300 and the leaving one
        // at -100: they stay edge to edge.
        view->setX(sign * content.width() * away);
        break;
    case SceneEffect::SlideRight:
        view->setX(-sign * content.width() * away);
        break;
    case SceneEffect::SlideUp:
        view->setY(sign * content.height() * away);
        break;
    case SceneEffect::SlideDown:
        view->setY(-sign * content.height() * away);
        break;
    case SceneEffect::ZoomInOutFade:
        view->setOpacity(shown);
        [[fallthrough]];
    case SceneEffect::ZoomInOut:
        view->setTransformOriginPoint(content.width() / 2.0, content.height() / 2.0);
        view->setScale(shown);
        break;
    }
}

} // namespace

SceneEffectRunner::SceneEffectRunner(Clock &clock)
    : m_clock(clock)
{
    m_clock.addClient(this);
}

SceneEffectRunner::~SceneEffectRunner()
{
    m_clock.removeClient(this);
}

void SceneEffectRunner::run(SceneEffect effect, int time, QSizeF contentSize, GroupObject *outgoing,
                            GroupObject *incoming, std::function<void()> finished)
{
    finish();
    m_active = Active{effect, m_clock.now(), std::max(0, time), contentSize, outgoing, incoming, std::move(finished)};
    // Negative times were clamped to 0 above, so they end here too; advanceTo() can then divide by
    // the time.
    if (effect == SceneEffect::None || m_active->time == 0) {
        finish();
        return;
    }
    // Puts the views at their starting places now, so the incoming one is not left at rest until
    // the first clock step.
    apply(*m_active, 0.0);
    m_clock.wake();
}

void SceneEffectRunner::finish()
{
    if (!m_active)
        return;
    Active done = std::move(*m_active);
    m_active.reset(); // `finished` may start the next effect
    apply(done, 1.0);
    if (done.finished)
        done.finished();
}

std::optional<qint64> SceneEffectRunner::nextEventTime() const
{
    if (!m_active)
        return std::nullopt;
    return m_active->startAt + m_active->time;
}

void SceneEffectRunner::advanceTo(qint64 now)
{
    if (!m_active)
        return;
    const double progress = std::clamp(double(now - m_active->startAt) / m_active->time, 0.0, 1.0);
    if (progress >= 1.0)
        finish();
    else
        apply(*m_active, progress);
}

void SceneEffectRunner::apply(const Active &active, double progress)
{
    // Sequential effects give the first half to the leaving view and the second to the
    // arriving one; alone, a view has the whole time.
    const bool split = isSequential(active.effect) && active.outgoing && active.incoming;
    // At progress 0.25 the leaving view is at 0.5 and the arriving one still at 0; at 0.75 they
    // are at 1 and 0.5.
    const double leaving = split ? std::min(1.0, progress * 2.0) : progress;
    const double arriving = split ? std::max(0.0, progress * 2.0 - 1.0) : progress;
    // A view deleted during the effect reads as null through its QPointer and is skipped.
    if (active.outgoing) {
        place(active.outgoing, active.effect, active.contentSize, leaving, false);
        // The last placement may leave it displaced, transparent or shrunk to nothing; a view that
        // is kept must be at rest when shown again.
        if (progress >= 1.0)
            rest(active.outgoing);
    }
    if (active.incoming)
        place(active.incoming, active.effect, active.contentSize, arriving, true);
}
