#include "startup/unhandled_errors.h"

#include "app/app_state.h"
#include "app/log.h"
#include "engine/core/error_hook.h"

#include <QDebug>

namespace UnhandledErrors {

void install(ErrorHook &hook, const AppState &app)
{
    hook.setHandler([&app](const QString &message) {
        const QString entry = QStringLiteral("ERROR: Handling the unhandled error ") + message;
        if (app.debugMode)
            qDebug().noquote() << entry;
        else
            AppLog::appendLog(entry);
    });
}

} // namespace UnhandledErrors
