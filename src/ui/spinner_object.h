#pragma once

#include "engine/display_object.h"
#include "engine/timers.h"

#include <optional>

// A spinning wheel of spokes that says "working". It turns by one spoke every 80 ms on the
// engine clock from start() until stop() (or its removal).
class SpinnerObject : public DisplayObject
{
    Q_OBJECT

public:
    SpinnerObject(GroupObject *parent, QSizeF size, Timers &timers);
    ~SpinnerObject() override;

    void start();
    void stop();
    bool isSpinning() const { return m_timer.has_value(); }
    int phase() const { return m_phase; }

    QSizeF size() const override { return m_size; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

    static constexpr int spokes = 12;
    static constexpr int stepMs = 80;

private:
    QSizeF m_size;
    Timers &m_timers;
    std::optional<TimerId> m_timer;
    int m_phase = 0;
};
