#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Zip archives: list, unpack, pack. Every function reports a failure with a readable text in
// `errorMessage` (when given) and leaves no half-written result behind.
namespace ZipArchive {

// Names of the entries (files and folders, as stored), or nothing when `archive` is not a
// readable zip archive.
std::optional<QStringList> entryNames(const QString &archive, QString *errorMessage = nullptr);

// Bounds on what an archive may unpack, checked on its declared sizes before anything is
// written; an entry that grows past its declared size while it is written fails the unpacking.
// The declared sizes together must also leave a margin of free space in `folder`.
struct UnpackLimits
{
    qint64 entrySizeCap = -1;        // the largest entry allowed; no cap when negative
    std::optional<qint64> freeSpace; // the bytes free in `folder`; unset: as its volume says
};

// Unpacks `archive` into `folder` (created when missing) and gives the relative names of the
// files written, in archive order. Everything is first unpacked into a fresh temporary folder
// inside `folder`, and moved into place only when the whole archive has unpacked cleanly, so a
// corrupt archive changes nothing. An archive with an entry that would land outside `folder`
// (a ".." segment, an absolute path, a drive letter) is refused as a whole. Files of the same
// name are replaced; other files in `folder` stay.
std::optional<QStringList> unpack(const QString &archive, const QString &folder, QString *errorMessage = nullptr,
                                  const UnpackLimits &limits = {});

// Writes `archive` holding the one file `file`, stored under its own name.
bool packFile(const QString &file, const QString &archive, QString *errorMessage = nullptr);
// Writes `archive` holding every file below `folder`, stored by its path relative to `folder`.
bool packFolder(const QString &folder, const QString &archive, QString *errorMessage = nullptr);

} // namespace ZipArchive
