#pragma once

#include "app/failure.h"
#include "sync/ftp_connection.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// Uploads named by the local time (requests, questions, registrations) must not replace one
// that another device sent in the same second: the name takes the next free second.
namespace StampedUpload {

// Fourteen digits, YYYYMMDDHHMMSS, of the local time.
QString stamp(const QDateTime &time);

// The remote name for the first of now, now + 1 s, now + 2 s, ... that the server does not
// have yet; a failure when the server cannot tell, or when every second of a minute is taken.
// `remoteFor` builds the remote name of a stamp (none for a name that cannot be built).
//
//     StampedUpload::freeName(ftp, now, [&](const QString &stamp) {
//         return folder.actionsFile(EditionFiles::forgottenPasswordRequest(stamp)); });
Result<QString> freeName(const FtpConnection &ftp, const QDateTime &now,
                         const std::function<std::optional<QString>(const QString &stamp)> &remoteFor);

} // namespace StampedUpload
