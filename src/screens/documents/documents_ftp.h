#pragma once

#include "sync/ftp_connection.h"

class Application;

namespace DocumentsFtp {

// The edition's FTP connection for the uploads these scenes make long after the start-up:
// the start-up's options (time-out, trust of the server's certificate) and log, but not its
// shared time budget, which is long spent by then.
FtpConnection connection(Application &app);

} // namespace DocumentsFtp
