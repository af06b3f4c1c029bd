#include "startup/startup_context.h"

#include "app/app_state.h"
#include "app/connectivity.h"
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
    return editionFtpConnection(app.settings, hooks.ftpOptions);
}
