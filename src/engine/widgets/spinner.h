#pragma once

#include "engine/core/timers.h"
#include "engine/display/display_object.h"

#include <QColor>

// A busy spinner: a ring of spokes whose bright spoke steps round while it spins, on the
// engine clock (so it turns on a virtual clock too). It starts still; start() and stop().
class SpinnerObject : public DisplayObject
{
    Q_OBJECT

public:
    static constexpr int spokes = 12;
    static constexpr int stepMilliseconds = 1000 / spokes; // one turn a second

    SpinnerObject(GroupObject *parent, Timers &timers, QSizeF size = {30, 30}, QColor color = Qt::white);
    ~SpinnerObject() override;

    void start();
    void stop();
    bool isSpinning() const { return m_timer != 0; }
    // Which spoke is brightest now, 0 to spokes - 1.
    int step() const { return m_step; }

    QSizeF size() const override { return m_size; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    Timers &m_timers;
    QSizeF m_size;
    QColor m_color;
    TimerId m_timer = 0;
    int m_step = 0;
};
