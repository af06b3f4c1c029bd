#pragma once

#include "sync/ftp_connection.h"

struct EditionSettings;

// newConnection with the edition's account: FtpHost, FtpUser, FtpPass and FtpPort, and the
// security FtpSSL / DataSSL ask for. `extra` carries what the settings do not hold (the
// time-out, the trust for the server's certificate, the maker's host); its security is
// replaced by the settings'. An empty FtpHost leaves the placeholder host, so such a
// connection fails at once instead of reaching some default server; so does a
// FtpPort outside 1..65535.
//
//     editionFtpConnection(state.settings, hooks.ftpOptions).download({caches, "ver.dll", remote});
FtpConnection editionFtpConnection(const EditionSettings &settings, FtpOptions extra = {});
