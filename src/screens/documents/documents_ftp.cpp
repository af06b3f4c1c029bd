/*
 * Builds a new connection on each call from a copy of the start-up's FTP options, so setting the
 * log file leaves the originals unchanged.
 */
#include "screens/documents/documents_ftp.h"

#include "app/log.h"
#include "startup/application.h"
#include "sync/edition_ftp.h"

namespace DocumentsFtp {

FtpConnection connection(Application &app)
{
    FtpOptions options = app.startup().hooks.ftpOptions;
    options.logFile = AppLog::logFilePath(app.state().directories);
    return editionFtpConnection(app.state().settings, options);
}

} // namespace DocumentsFtp
