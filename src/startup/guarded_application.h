#pragma once

#include <QApplication>

class ErrorHook;

// The app's QApplication: an exception that escapes the handling of any Qt event (a network
// reply, a native widget, a queued call) goes to the engine's error hook, like one that
// escapes an engine handler, and the event loop carries on. Without a hook it is only warned.
class GuardedApplication : public QApplication
{
    Q_OBJECT

public:
    GuardedApplication(int &argc, char **argv);

    void setErrorHook(const ErrorHook *hook) { m_hook = hook; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void report(const QString &message) const;

    const ErrorHook *m_hook = nullptr;
};
