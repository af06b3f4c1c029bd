#pragma once

#include "app/failure.h"
#include "engine/platform/directories.h"
#include "engine/platform/zip_archive.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <optional>

// The files of the download chain in the caches directory: unpacking a package where it can
// do no harm, and placing only what a package may deliver.
namespace DownloadChainFiles {

// delFiles: deletes every file directly inside `folder` of `base`; sub-folders stay.
void deleteFiles(const QString &folderPath);

// Unpacks the package `archive` into a fresh folder of the caches directory and hands it and
// the relative names of its files to `deliver`; the folder and anything `deliver` left in it
// are removed afterwards. A Data failure, with nothing delivered, when the archive does not
// unpack (not a zip archive, an entry with an absolute path or "..", sizes beyond `limits` or
// the free space); a LocalFile failure when there is no folder to unpack it into.
Status unpackAside(const QString &archive,
                   const std::function<void(const QString &folder, const QStringList &names)> &deliver,
                   const ZipArchive::UnpackLimits &limits = {});

// Moves `name` of `fromFolder` over the file of that name in `toFolder`; false when it could
// not be placed (the previous file then stays).
bool moveReplacing(const QString &fromFolder, const QString &name, const QString &toFolder);

} // namespace DownloadChainFiles
