#include "startup/startup_context.h"

#include "app/app_state.h"
#include "app/connectivity.h"
#include "app/log.h"
#include "sync/edition_ftp.h"
#include "sync/ftp_connection.h"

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
    const FtpConnection connection = editionFtpConnection(app.settings, options);
    if (std::shared_ptr<FtpSharedSession> shared = sharedFtpSession.lock())
        return connection.sharing(std::move(shared));
    return connection;
}

std::shared_ptr<FtpSharedSession> StartupContext::shareFtpSession()
{
    std::shared_ptr<FtpSharedSession> shared = sharedFtpSession.lock();
    if (!shared) {
        shared = std::make_shared<FtpSharedSession>();
        sharedFtpSession = shared;
    }
    return shared;
}
