#pragma once

#include "engine/platform/alerts.h"

#include <QPointer>
#include <QWidget>

class ErrorHook;

// Alerts as window-modal QMessageBoxes over the app's window, opened asynchronously.
class WidgetAlerts : public Alerts
{
public:
    WidgetAlerts(QWidget *window, const ErrorHook &errors);
    void show(const Alert &alert, Answer answer) override;

private:
    QPointer<QWidget> m_window;
    const ErrorHook &m_errors;
};
