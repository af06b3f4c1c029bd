#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the app needs to know of a file or folder, and the listing of one folder. A thin layer
// over QFileInfo/QDir that fixes the answers callers compare: modification times as whole
// seconds since 1970 (what the device file and the media lists store), names sorted.
struct FileEntry
{
    QString name; // file name without its folder
    QString path; // absolute path
    bool isDirectory = false;
    qint64 size = 0;         // bytes; 0 for folders
    qint64 modifiedSecs = 0; // modification time, seconds since 1970 (UTC)

    // The entry for `path`, or nothing when nothing exists there.
    static std::optional<FileEntry> of(const QString &path);
};

namespace DirectoryListing {

enum class Filter { FilesAndFolders, FilesOnly, FoldersOnly };

// Entries directly inside `folder` ("." and ".." left out, hidden files included), sorted by
// name; empty when the folder does not exist.
QList<FileEntry> entries(const QString &folder, Filter filter = Filter::FilesAndFolders);

} // namespace DirectoryListing
