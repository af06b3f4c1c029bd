#pragma once

#include "app/failure.h"
#include "engine/platform/directories.h"
#include "sync/ftp_connection.h"

#include <QDateTime>
#include <QString>

// SolicitarCopia: asks the back office for a copy of one document of the history. The request
// is one line "user;number;series;type" in the scratch file "Tmp/request.dll" of the caches
// directory, uploaded as "actions/reqdoc_<YYYYMMDDHHMMSS>.dll"; a name already on the server
// takes the next second. The scratch file stays (the start-up empties "Tmp").
namespace DocumentCopyRequest {

struct Document
{
    QString number; // num_pedido
    QString series; // "" when none
    QString type;   // tipo
};

// The request's line, ended by LF. Each field is one line of text with ";" in it replaced,
// so that a value can never add a field or a line to the request.
QByteArray line(const QString &userCode, const Document &document);

// The remote name used, or why the request did not reach the server.
Result<QString> send(const Directories &directories, const FtpConnection &ftp, const QString &ftpFolder,
                     const QString &userCode, const Document &document, const QDateTime &now);

} // namespace DocumentCopyRequest
