#pragma once

#include <QList>

// The device's idle timer: while the app keeps the device awake, the screen neither dims nor
// locks (a long download must not be cut short by the device going to sleep). The engine
// keeps the state and every switch, so callers and tests can see what was asked; a platform
// with a real idle timer switches it in apply(). The desktop has none: there the record is all.
//
//     engine.idleTimer().keepAwake(true);    // before the download
//     engine.idleTimer().keepAwake(false);   // the device may sleep again
class IdleTimer
{
public:
    virtual ~IdleTimer() = default;

    // Repeating the state in force changes nothing and records nothing.
    void keepAwake(bool awake);
    bool isKeptAwake() const { return m_awake; }
    // Every change, oldest first: true when the device was kept awake, false when let sleep.
    const QList<bool> &changes() const { return m_changes; }

protected:
    virtual void apply(bool) { }

private:
    bool m_awake = false;
    QList<bool> m_changes;
};
