#include "sync/document_copy_request.h"

#include "app/text_sql.h"
#include "engine/platform/whole_file.h"
#include "sync/edition_folder.h"
#include "sync/stamped_upload.h"

#include <QDir>

namespace DocumentCopyRequest {

namespace {

QString field(const QString &value)
{
    QString plain = SqlText::oneLine(value);
    plain.replace(QLatin1Char(';'), QLatin1Char(','));
    return plain;
}

} // namespace

QByteArray line(const QString &userCode, const Document &document)
{
    return (QStringList{field(userCode), field(document.number), field(document.series), field(document.type)}.join(
                QLatin1Char(';'))
            + QLatin1Char('\n'))
        .toUtf8();
}

Result<QString> send(const Directories &directories, const FtpConnection &ftp, const QString &ftpFolder,
                     const QString &userCode, const Document &document, const QDateTime &now)
{
    const QString scratchFolder =
        directories.filePath(Directories::Base::Caches, EditionFolder::localTemporaryFolder());
    QDir().mkpath(scratchFolder);
    const QString scratch = scratchFolder + QStringLiteral("/request.dll");
    if (!WholeFile::write(scratch, line(userCode, document)))
        return Failure{Failure::Kind::LocalFile, QStringLiteral("cannot write ") + scratch};
    const EditionFolder folder(ftpFolder);
    const Result<QString> remote = StampedUpload::freeName(ftp, now, [&folder](const QString &stamp) {
        return folder.actionsFile(EditionFiles::documentCopyRequest(stamp));
    });
    if (!remote)
        return remote.failure();
    if (const Result<FtpSuccess> sent = ftp.upload({scratch, *remote}); !sent)
        return sent.failure();
    return *remote;
}

} // namespace DocumentCopyRequest
