#include "startup/startup_context.h"

#include "app/app_state.h"
#include "app/connectivity.h"
#include "app/log.h"
#include "sync/edition_ftp.h"

QDateTime StartupContext::now() const
{
    return hooks.now ? hooks.now() : QDateTime::currentDateTime();
}

bool StartupContext::checkInternet() const
{
    return hooks.checkInternet ? hooks.checkInternet() : Connectivity::checkInternet(app.settings);
}

FtpConnection StartupContext::ftp() const
{
    FtpOptions options = hooks.ftpOptions;
    if (launching) {
        if (!ftpDeadline)
            ftpDeadline = QDeadlineTimer(hooks.ftpBudget);
        const std::chrono::milliseconds left{qMax<qint64>(1, ftpDeadline->remainingTime())};
        options.timeout = std::min(options.timeout, left);
    }
    options.logFile = AppLog::logFilePath(app.directories);
    return editionFtpConnection(app.settings, options);
}
