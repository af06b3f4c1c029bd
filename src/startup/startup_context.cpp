#include "startup/startup_context.h"

#include "app/app_state.h"
#include "app/connectivity.h"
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
    const EditionSettings &settings = app.settings;
    FtpAccount account;
    if (!settings.ftpHost.isEmpty())
        account.host = settings.ftpHost;
    account.user = settings.ftpUser;
    account.password = settings.ftpPass.reveal();
    account.port = quint16(settings.ftpPort);
    FtpOptions options = hooks.ftpOptions;
    options.security = ftpSecurity(settings.ftpSsl, settings.dataSsl);
    return FtpConnection(account, options);
}
