#pragma once

#include "engine/platform/alert_input_gate.h"
#include "engine/platform/alerts.h"

#include <QPointer>
#include <QWidget>

class ErrorHook;

// Alerts as QMessageBoxes over the app's window, opened asynchronously. They hold the window's
// input as a modal box would, yet leave it free to close (AlertInputGate).
class WidgetAlerts : public Alerts
{
public:
    WidgetAlerts(QWidget *window, const ErrorHook &errors);
    void show(const Alert &alert, Answer answer) override;

private:
    QPointer<QWidget> m_window;
    const ErrorHook &m_errors;
    AlertInputGate m_gate;
};
