#include "sync/question_upload.h"

#include "app/text_sql.h"
#include "engine/platform/whole_file.h"
#include "sync/action_line.h"
#include "sync/edition_folder.h"
#include "sync/stamped_upload.h"

#include <QDir>
#include <QFile>

namespace QuestionUpload {

QByteArray line(const Question &question)
{
    // The back office takes the rest of the line as the message, so a ";" typed in it arrives
    // as typed; a line break would still end the request, and becomes a blank.
    QString message = SqlText::oneLine(question.mensaje);
    message.remove(QChar(0));
    const QStringList fields{ActionLine::field(question.nombre), ActionLine::field(question.telefono),
                             ActionLine::field(question.email), message};
    return (fields.join(QLatin1Char(';')) + QLatin1Char('\n')).toUtf8();
}

Status send(const Directories &directories, const FtpConnection &ftp, const QString &ftpFolder,
            const Question &question, const QDateTime &now)
{
    const EditionFolder folder(ftpFolder);
    const Result<QString> remote = StampedUpload::freeName(
        ftp, now, [&folder](const QString &stamp) { return folder.actionsFile(EditionFiles::question(stamp)); });
    if (!remote)
        return remote.failure();
    const QString scratch = directories.filePath(Directories::Base::Caches, EditionFolder::localTemporaryFolder());
    QDir().mkpath(scratch);
    const QString local = scratch + QStringLiteral("/Alta.dll");
    if (!WholeFile::write(local, line(question)))
        return Failure{Failure::Kind::LocalFile, QStringLiteral("cannot write ") + local};
    const Status sent = statusOf(ftp.upload({local, *remote}));
    QFile::remove(local);
    return sent;
}

} // namespace QuestionUpload
