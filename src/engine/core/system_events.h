#pragma once

#include "engine/core/listeners.h"

#include <QObject>

#include <optional>

enum class SystemEvent { ApplicationStart, ApplicationSuspend, ApplicationResume, ApplicationExit };

// The app's life as the platform tells it: started, sent to the background (suspend), back in
// the foreground (resume), about to end (exit). followApplication() maps Qt's application
// states onto these; tests post them directly.
class SystemEvents : public QObject
{
    Q_OBJECT

public:
    explicit SystemEvents(const ErrorHook &errors);

    ListenerId addListener(Listeners<SystemEvent>::Listener listener, CallbackOwner owner = nullptr)
    {
        return m_listeners.add(std::move(listener), owner);
    }
    bool removeListener(ListenerId id) { return m_listeners.remove(id); }
    void removeListenersOf(CallbackOwner owner) { m_listeners.removeOwnedBy(owner); }

    void post(SystemEvent event) const { m_listeners.notify(event); }

    // Listens to the running QGuiApplication's state changes and its end.
    void followApplication();

    // Which event a change of Qt's application state means, if any. Inactive is the passing
    // state of a window that lost focus, not a trip to the background.
    static std::optional<SystemEvent> eventForStateChange(Qt::ApplicationState from, Qt::ApplicationState to);

private:
    Listeners<SystemEvent> m_listeners;
    Qt::ApplicationState m_state = Qt::ApplicationActive;
};
