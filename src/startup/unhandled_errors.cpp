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
        if (AppLog::isDebugOutputEnabled())
            qDebug().noquote() << entry;
        else
            AppLog::appendLog(AppLog::logFilePath(app.directories), entry);
    });
}

} // namespace UnhandledErrors
