#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Keeps a person's input from the app's window while one of its alerts shows, as a phone's
// alert would. The alerts are not modal windows: the system drops a close request for a window
// that a modal one blocks, and the app's window must close whatever is on it.
class AlertInputGate : public QObject
{
    Q_OBJECT

public:
    explicit AlertInputGate(QWidget *window);
    ~AlertInputGate() override;

    // While `alert` is visible, nothing in the window hears a press, a key or a wheel.
    void holdWhile(QWidget *alert);
    bool isHolding() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isInWindow(QObject *object) const;

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_alerts;
};
