#pragma once

#include "engine/core/clock.h"

#include <QObject>

#include <memory>
#include <vector>

// Deferred deletion for things that may be removed from inside their own handlers: a display
// object whose touch handler removes it, a scene that leaves and removes itself. They are
// buried at once (out of sight, out of reach) and deleted only where no handler can still be
// running: at the end of a clock step, or when the event loop next runs. (Never at the end of
// a touch: touches are also sent from inside timers and scene changes.)
class Graveyard
    : public QObject
    , public ClockClient
{
    Q_OBJECT

public:
    // The owner registers it with the clock last, so that it runs after the other clients.
    Graveyard();
    ~Graveyard() override;

    void bury(std::shared_ptr<void> remains);
    void flush();

    std::optional<qint64> nextEventTime() const override { return std::nullopt; }
    void advanceTo(qint64) override { flush(); }
    bool isAnimating() const override { return false; }

private:
    std::vector<std::shared_ptr<void>> m_remains;
    bool m_flushQueued = false;
};
