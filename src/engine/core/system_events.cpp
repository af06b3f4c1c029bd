/*
 * Turns Qt's application states into suspend and resume events, and the application's coming end
 * into an exit event, for the registered listeners.
 */
#include "engine/core/system_events.h"

#include <QGuiApplication>

SystemEvents::SystemEvents(const ErrorHook &errors)
    : m_listeners(errors)
{
}

// Call it once the application exists, and once only: a second call would connect again and post
// events twice.
void SystemEvents::followApplication()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application)
        return;
    m_state = QGuiApplication::applicationState();
    connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // A window passes through Inactive on its way to and from the background: compare
        // the settled states on either side of it.
        if (state == Qt::ApplicationInactive)
            return;
        // For Active, Inactive, Suspended, m_state is still Active at the last step, so a suspend
        // is posted.
        const std::optional<SystemEvent> event = eventForStateChange(m_state, state);
        m_state = state;
        if (event)
            post(*event);
    });
    connect(application, &QCoreApplication::aboutToQuit, this, [this] { post(SystemEvent::ApplicationExit); });
}

std::optional<SystemEvent> SystemEvents::eventForStateChange(Qt::ApplicationState from, Qt::ApplicationState to)
{
    const auto inBackground = [](Qt::ApplicationState state) {
        return state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden;
    };
    // Moving between Suspended and Hidden stays in the background and gives no event.
    if (inBackground(to) && !inBackground(from))
        return SystemEvent::ApplicationSuspend;
    if (to == Qt::ApplicationActive && inBackground(from))
        return SystemEvent::ApplicationResume;
    return std::nullopt;
}
