/*
 * Lists, unpacks and packs zip archives with QuaZip. unpack() checks every entry name and the
 * declared sizes first, extracts into a staging folder inside the destination, and moves files to
 * their final places only after all entries were read without error, so a corrupt archive replaces
 * nothing. packFile() and packFolder() only gather pairs of entry name and source file;
 * writeArchive() does the writing, into a temporary file that takes the archive's name at the end.
 */
#include "engine/platform/zip_archive.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace ZipArchive {
namespace {

// Copying in blocks keeps memory use independent of a file's size.
constexpr qint64 copyBlockSize = 64 * 1024;

template<typename T>
T fail(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
    return T{};
}

// Tests for the file first, so that a missing archive and a damaged one give different messages.
bool openForReading(QuaZip &zip, const QString &archive, QString *errorMessage)
{
    if (!QFileInfo(archive).isFile())
        return fail<bool>(errorMessage, QStringLiteral("%1: no such file").arg(archive));
    if (!zip.open(QuaZip::mdUnzip))
        return fail<bool>(
            errorMessage,
            QStringLiteral("%1 is not a readable zip archive (error %2)").arg(archive).arg(zip.getZipError()));
    return true;
}

// Why an entry name may not be unpacked, or an empty text when it may. Names from an archive
// come from outside: one that climbs out of the destination or names an absolute place could
// overwrite any file the app can write.
QString unsafeReason(const QString &name)
{
    // A drive needs its own test: "C:x.txt" has no leading slash, yet does not lie under the
    // destination on Windows.
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    // Backslashes count as separators, so "..\x" is judged as "../x". Only a whole ".." component
    // is refused: "a/../b" is, "notes..txt" is not.
    const QString path = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return QStringLiteral("an entry has no name");
    if (path.startsWith(QLatin1Char('/')))
        return QStringLiteral("entry \"%1\" has an absolute path").arg(name);
    if (driveLetter.match(path).hasMatch())
        return QStringLiteral("entry \"%1\" names a drive").arg(name);
    if (path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QStringLiteral("entry \"%1\" climbs out of the destination folder with \"..\"").arg(name);
    return {};
}

// A trailing separator marks a folder. unpack() skips such entries, so a folder that holds no file
// is not created.
bool isFolderEntry(const QString &name)
{
    return name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
}

// Turns "a\b/./c.txt" into "a/b/c.txt". unpack() uses the result for the staging path, the final
// path and the returned list, so different spellings of one file count as one.
QString cleanedName(const QString &name)
{
    return QDir::cleanPath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// Copies at most `limit` bytes (no bound when negative); false when `from` holds more.
bool copyData(QIODevice &from, QIODevice &to, qint64 limit = -1)
{
    qint64 copied = 0;
    while (!from.atEnd()) {
        const QByteArray block = from.read(copyBlockSize);
        copied += block.size();
        // An empty block before the end means a failed read and would otherwise loop forever. The
        // limit is tested before the write: with a limit of 100,000 bytes and a longer source, the
        // first block brings `copied` to 65,536 and is written, the second to 131,072 and is not.
        if (block.isEmpty() || (limit >= 0 && copied > limit) || to.write(block) != block.size())
            return false;
    }
    return true;
}

// Room kept free beyond what an archive declares, so that unpacking never fills the disk.
constexpr qint64 freeSpaceMargin = 64 * 1024 * 1024;

// Why the declared sizes may not be unpacked into `folder`, or an empty text when they may.
QString sizeReason(QuaZip &zip, const QString &folder, const UnpackLimits &limits)
{
    qint64 total = 0;
    for (const QuaZipFileInfo64 &info : zip.getFileInfoList64()) {
        // The archive's size is unsigned; one beyond the signed range turns negative here and is
        // refused below.
        const qint64 size = qint64(info.uncompressedSize);
        if (size < 0 || (limits.entrySizeCap >= 0 && size > limits.entrySizeCap))
            return QStringLiteral("entry \"%1\" is too large (%2 bytes)").arg(info.name).arg(size);
        total += size;
    }
    // unpack() creates the folder before this call, since the volume is looked up by an existing
    // path. A free space given in the limits overrides the measured one; when neither is known,
    // the check is skipped.
    const QStorageInfo storage(folder);
    const std::optional<qint64> available = limits.freeSpace ? limits.freeSpace
        : storage.isValid()                                  ? std::optional(storage.bytesAvailable())
                                                             : std::nullopt;
    // An archive declaring 100 MiB needs 164 MiB available; exactly that much still passes.
    if (available && total + freeSpaceMargin > *available)
        return QStringLiteral("%1 bytes do not fit the free space").arg(total);
    return {};
}

// Unpacks the current entry of `zip` as `path`.
bool unpackEntry(QuaZip &zip, const QString &name, const QString &path, QString *errorMessage)
{
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
        return fail<bool>(errorMessage, QStringLiteral("cannot read entry \"%1\"").arg(name));
    // An archive need not list its folders, so the parent is made for each file.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail<bool>(errorMessage, QStringLiteral("cannot create the folder for %1").arg(name));
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return fail<bool>(errorMessage,
                          QStringLiteral("cannot read entry \"%1\" (error %2)").arg(name).arg(entry.getZipError()));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return fail<bool>(errorMessage, QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
    // An entry that grows past its declared size is not what the size check let through.
    const bool copied = copyData(entry, out, qint64(info.uncompressedSize));
    entry.close(); // checks the entry's CRC
    // The error code is read after close(), because the CRC result is known only then.
    if (!copied || entry.getZipError() != UNZ_OK)
        return fail<bool>(errorMessage,
                          QStringLiteral("entry \"%1\" is corrupt (error %2)").arg(name).arg(entry.getZipError()));
    return true;
}

bool moveIntoPlace(const QString &from, const QString &to, QString *errorMessage)
{
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return fail<bool>(errorMessage, QStringLiteral("cannot create the folder for %1").arg(to));
    // Tested before anything is removed, so the caller learns that a folder is in the way.
    if (QFileInfo(to).isDir())
        return fail<bool>(errorMessage, QStringLiteral("%1 is a folder; cannot put a file there").arg(to));
    // QFile::rename() does not overwrite, so an existing file has to go first. That remove() fails
    // when there is none does not matter.
    QFile::remove(to);
    QFile file(from);
    if (!file.rename(to))
        return fail<bool>(errorMessage, QStringLiteral("cannot move %1 into place: %2").arg(to, file.errorString()));
    return true;
}

// Writes the entries (archive name -> source file) into a temporary file next to `archive`
// and renames it over `archive` only when all of it was written.
bool writeArchive(const QString &archive, const QList<QPair<QString, QString>> &entries, QString *errorMessage)
{
    const QFileInfo target(archive);
    // Gives names like ".out.zip.a1B2c3". Being in the archive's own folder keeps the final rename
    // within one file system; packFolder() recognises the same pattern, so the two must change
    // together.
    QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                           + QStringLiteral(".XXXXXX"));
    if (!partial.open())
        return fail<bool>(errorMessage, QStringLiteral("cannot write %1: %2").arg(archive, partial.errorString()));
    // open() has created the file and settled its name; from here QuaZip writes to it by that
    // name.
    partial.close();

    QuaZip zip(partial.fileName());
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        return fail<bool>(errorMessage,
                          QStringLiteral("cannot create %1 (error %2)").arg(archive).arg(zip.getZipError()));
    for (const auto &[name, source] : entries) {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            return fail<bool>(errorMessage, QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
        QuaZipFile entry(&zip);
        // QuaZipNewInfo takes the entry's modification time from the source file.
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name, source)))
            return fail<bool>(errorMessage,
                              QStringLiteral("cannot add %1 (error %2)").arg(name).arg(entry.getZipError()));
        const bool copied = copyData(in, entry);
        // Closing writes out the rest of the entry, so its error code counts only afterwards.
        entry.close();
        if (!copied || entry.getZipError() != ZIP_OK)
            return fail<bool>(errorMessage,
                              QStringLiteral("cannot add %1 (error %2)").arg(name).arg(entry.getZipError()));
    }
    // The central directory is written on closing; without a successful close the archive is
    // unreadable.
    zip.close();
    if (zip.getZipError() != ZIP_OK)
        return fail<bool>(errorMessage,
                          QStringLiteral("cannot finish %1 (error %2)").arg(archive).arg(zip.getZipError()));
    // As in moveIntoPlace(), the rename needs the name to be free.
    QFile::remove(archive);
    if (!partial.rename(archive))
        return fail<bool>(errorMessage, QStringLiteral("cannot write %1: %2").arg(archive, partial.errorString()));
    // The temporary file object now bears the archive's name and would delete the finished archive
    // when destroyed.
    partial.setAutoRemove(false);
    return true;
}

} // namespace

// Names come as the archive stores them, folder entries included, whereas unpack() returns cleaned
// names of files only.
std::optional<QStringList> entryNames(const QString &archive, QString *errorMessage)
{
    QuaZip zip(archive);
    if (!openForReading(zip, archive, errorMessage))
        return std::nullopt;
    return zip.getFileNameList();
}

std::optional<QStringList> unpack(const QString &archive, const QString &folder, QString *errorMessage,
                                  const UnpackLimits &limits)
{
    QuaZip zip(archive);
    if (!openForReading(zip, archive, errorMessage))
        return std::nullopt;
    const QStringList names = zip.getFileNameList();
    // All names are checked before anything is written, so one refused name refuses the whole
    // archive.
    for (const QString &name : names) {
        const QString reason = unsafeReason(name);
        if (!reason.isEmpty())
            return fail<std::optional<QStringList>>(errorMessage,
                                                    QStringLiteral("%1 refused: %2").arg(archive, reason));
    }

    if (!QDir().mkpath(folder))
        return fail<std::optional<QStringList>>(errorMessage, QStringLiteral("cannot create %1").arg(folder));
    if (const QString reason = sizeReason(zip, folder, limits); !reason.isEmpty())
        return fail<std::optional<QStringList>>(errorMessage, QStringLiteral("%1 refused: %2").arg(archive, reason));
    // Staging inside the destination lets files be renamed into place rather than copied, so they
    // need their room only once. The folder is removed when `staging` leaves scope, on failure
    // too.
    QTemporaryDir staging(QDir(folder).filePath(QStringLiteral(".unpacking-XXXXXX")));
    if (!staging.isValid())
        return fail<std::optional<QStringList>>(
            errorMessage, QStringLiteral("cannot unpack into %1: %2").arg(folder, staging.errorString()));

    QStringList files;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString name = zip.getCurrentFileName();
        if (isFolderEntry(name))
            continue;
        const QString cleaned = cleanedName(name);
        if (!unpackEntry(zip, name, staging.filePath(cleaned), errorMessage))
            return std::nullopt;
        // An archive may hold a name twice. The later entry overwrites the earlier in staging;
        // listed twice, the second move would find its source gone.
        if (!files.contains(cleaned))
            files.append(cleaned);
    }
    // The loop ends alike after the last entry and on a read error; only the error code tells them
    // apart.
    if (zip.getZipError() != UNZ_OK)
        return fail<std::optional<QStringList>>(
            errorMessage, QStringLiteral("%1 is corrupt (error %2)").arg(archive).arg(zip.getZipError()));

    const QDir destination(folder);
    for (const QString &name : std::as_const(files)) {
        if (!moveIntoPlace(staging.filePath(name), destination.filePath(name), errorMessage))
            return std::nullopt;
    }
    return files;
}

bool packFile(const QString &file, const QString &archive, QString *errorMessage)
{
    const QFileInfo source(file);
    if (!source.isFile())
        return fail<bool>(errorMessage, QStringLiteral("%1: no such file").arg(file));
    // The entry carries the bare file name, so unpacking puts the file directly in the
    // destination.
    return writeArchive(archive, {{source.fileName(), source.absoluteFilePath()}}, errorMessage);
}

bool packFolder(const QString &folder, const QString &archive, QString *errorMessage)
{
    if (!QFileInfo(folder).isDir())
        return fail<bool>(errorMessage, QStringLiteral("%1: no such folder").arg(folder));
    const QDir root(folder);
    const QString archivePath = QFileInfo(archive).absoluteFilePath();
    // This run's temporary file does not exist yet while the entries are gathered; the prefix
    // catches those of an interrupted or concurrent run.
    const QString partialPrefix =
        QFileInfo(archive).absolutePath() + QStringLiteral("/.") + QFileInfo(archive).fileName() + QLatin1Char('.');
    QList<QPair<QString, QString>> entries;
    // Only files are visited, so empty subfolders leave no trace in the archive.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QFileInfo(it.next()).absoluteFilePath();
        // An archive written inside the folder it packs must not pack itself.
        if (path == archivePath || path.startsWith(partialPrefix))
            continue;
        // With "/a" as the folder, "/a/b/c.txt" is stored as "b/c.txt".
        entries.append({root.relativeFilePath(path), path});
    }
    // Directory order depends on the file system; sorting by name gives the same files the same
    // entry order everywhere.
    std::sort(entries.begin(), entries.end());
    return writeArchive(archive, entries, errorMessage);
}

} // namespace ZipArchive
