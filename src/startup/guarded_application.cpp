#include "startup/guarded_application.h"

#include "engine/core/error_hook.h"

#include <exception>

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        report(QString::fromUtf8(error.what()));
    } catch (...) {
        report(QStringLiteral("unknown error"));
    }
    // The event counts as handled: nothing else is to act on it after its handler failed.
    return true;
}

void GuardedApplication::report(const QString &message) const
{
    if (m_hook)
        m_hook->report(message);
    else
        qWarning("unhandled error: %s", qPrintable(message));
}
