#pragma once

#include "app/failure.h"
#include "engine/platform/directories.h"
#include "sync/ftp_connection.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// A question for the distributor: one ";" line (ActionLine; the message, its last field, keeps
// its ";") uploaded as
// actions/consulta_<time>.dll, the time being the first second from `now` whose name the
// server does not have yet, so two questions of one second both arrive. The line goes through
// the scratch file "Tmp/Alta.dll" of the caches directory, deleted once its upload has ended.
namespace QuestionUpload {

struct Question
{
    QString nombre;
    QString telefono;
    QString email;
    QString mensaje;
};

QByteArray line(const Question &question);

Status send(const Directories &directories, const FtpConnection &ftp, const QString &ftpFolder,
            const Question &question, const QDateTime &now);

} // namespace QuestionUpload
