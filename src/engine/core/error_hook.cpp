#include "engine/core/error_hook.h"

#include <QtGlobal>

void ErrorHook::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

void ErrorHook::report(const QString &message) const
{
    if (!m_handler) {
        qWarning("unhandled error: %s", qPrintable(message));
        return;
    }
    // A hook that throws itself must not loop back into the engine.
    try {
        m_handler(message);
    } catch (...) {
        qWarning("the error hook failed on: %s", qPrintable(message));
    }
}
