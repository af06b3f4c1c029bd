#include "sync/download_chain_files.h"

#include "app/log.h"
#include "engine/platform/directory_listing.h"
#include "engine/platform/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace DownloadChainFiles {

void deleteFiles(const QString &folderPath)
{
    for (const FileEntry &entry : DirectoryListing::entries(folderPath, DirectoryListing::Filter::FilesOnly)) {
        if (!QFile::remove(entry.path))
            AppLog::debugPrint(QStringLiteral("main"), QStringLiteral("delFiles"),
                               QStringLiteral("could not delete ") + entry.name);
    }
}

Status unpackAside(const QString &archive, const std::function<void(const QString &, const QStringList &)> &deliver,
                   const ZipArchive::UnpackLimits &limits)
{
    // Beside the archive, where the places it feeds are, so that its files move there by a rename.
    QTemporaryDir folder(QFileInfo(archive).absolutePath() + QStringLiteral("/unpack-XXXXXX"));
    if (!folder.isValid())
        return Failure{Failure::Kind::LocalFile, folder.errorString()};
    QString error;
    const std::optional<QStringList> names = ZipArchive::unpack(archive, folder.path(), &error, limits);
    if (!names)
        return Failure{Failure::Kind::Data, error};
    deliver(folder.path(), *names);
    return {};
}

bool moveReplacing(const QString &fromFolder, const QString &name, const QString &toFolder)
{
    const QString target = QDir(toFolder).filePath(name);
    QDir().mkpath(toFolder);
    // QFile::rename never replaces; the old file goes only once the new one is there to take
    // its place.
    const QString parked = target + QStringLiteral(".old");
    const bool hadOld = QFile::exists(target);
    if (hadOld) {
        QFile::remove(parked);
        if (!QFile::rename(target, parked))
            return false;
    }
    if (!QFile::rename(QDir(fromFolder).filePath(name), target)) {
        if (hadOld)
            QFile::rename(parked, target);
        return false;
    }
    if (hadOld)
        QFile::remove(parked);
    return true;
}

} // namespace DownloadChainFiles
