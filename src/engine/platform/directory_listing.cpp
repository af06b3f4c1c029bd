/*
 * Turns QFileInfo records into FileEntry values, for one path through FileEntry::of() or for a
 * folder's direct children through entries(). Both build their result in entryFor(), so a file is
 * described alike whichever way it was found.
 */
#include "engine/platform/directory_listing.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

FileEntry entryFor(const QFileInfo &info)
{
    FileEntry entry;
    entry.name = info.fileName();
    entry.path = info.absoluteFilePath();
    entry.isDirectory = info.isDir();
    entry.size = info.isDir() ? 0 : info.size();
    entry.modifiedSecs = info.lastModified().toSecsSinceEpoch();
    return entry;
}

} // namespace

std::optional<FileEntry> FileEntry::of(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows symbolic links: a link whose target is gone yields nothing.
    if (!info.exists())
        return std::nullopt;
    return entryFor(info);
}

namespace DirectoryListing {

QList<FileEntry> entries(const QString &folder, Filter filter)
{
    // QDir::System also admits dangling links, so a listing can hold one that FileEntry::of()
    // reports as absent.
    QDir::Filters filters = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    switch (filter) {
    case Filter::FilesAndFolders:
        filters |= QDir::Files | QDir::Dirs;
        break;
    case Filter::FilesOnly:
        filters |= QDir::Files;
        break;
    case Filter::FoldersOnly:
        filters |= QDir::Dirs;
        break;
    }
    QList<FileEntry> result;
    const QFileInfoList infos = QDir(folder).entryInfoList(filters, QDir::Name);
    for (const QFileInfo &info : infos)
        result.append(entryFor(info));
    return result;
}

} // namespace DirectoryListing
