#include "sync/edition_ftp.h"

#include "app/edition_settings.h"

FtpConnection editionFtpConnection(const EditionSettings &settings, FtpOptions extra)
{
    FtpAccount account;
    if (!settings.ftpHost.isEmpty())
        account.host = settings.ftpHost;
    account.user = settings.ftpUser;
    account.password = settings.ftpPass.reveal();
    // A port out of range would wrap to some other port; 0 is reached by no connection.
    const bool validPort = settings.ftpPort > 0 && settings.ftpPort <= 65535;
    account.port = validPort ? quint16(settings.ftpPort) : quint16(0);
    extra.security = ftpSecurity(settings.ftpSsl, settings.dataSsl);
    return FtpConnection(std::move(account), std::move(extra));
}
