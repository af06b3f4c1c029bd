#pragma once

#include "engine/core/stage.h"
#include "engine/core/stage_view.h"

#include <QCoreApplication>
#include <QWheelEvent>

// Turns of a mouse wheel over a stage point, sent to the window as the platform sends them
// (positive y: up); true when something scrolled.
inline bool turnWheel(const Stage &stage, QPointF point, QPoint notches)
{
    QWidget *window = stage.view().viewport();
    const QPointF at = stage.view().mapFromScene(point);
    QWheelEvent event(at, window->mapToGlobal(at), QPoint(), notches * 120, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &event);
    return event.isAccepted();
}
