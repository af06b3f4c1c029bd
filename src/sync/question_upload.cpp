#include "sync/question_upload.h"

#include "engine/platform/whole_file.h"
#include "sync/action_line.h"
#include "sync/edition_folder.h"
#include "sync/stamped_upload.h"

#include <QDir>
#include <QFile>

namespace QuestionUpload {

QByteArray line(const Question &question)
{
    return ActionLine::join({question.nombre, question.telefono, question.email, question.mensaje});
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
