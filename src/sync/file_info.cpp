/*
 * Reads and writes the small text files in the caches directory that record package times and the
 * last user, and parses the server's list of times. Reading is lenient: missing lines and
 * malformed numbers become 0. Changes to the device file rewrite it in full through
 * writeDeviceFile.
 */
#include "sync/file_info.h"

#include "engine/platform/directories.h"
#include "engine/platform/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <optional>

namespace FileInfo {

namespace {

QString cachesFile(const Directories &directories, const QString &name)
{
    return directories.filePath(Directories::Base::Caches, name);
}

// The whole trimmed text must be a number: " 12 " gives 12, while "12x" and an empty text give 0.
qint64 readTime(const QByteArray &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// A closing line feed yields an extra empty last entry, and an empty file yields one empty line.
// An empty list therefore means the file could not be opened, which is also what *exists reports.
QList<QByteArray> readLines(const QString &path, bool *exists = nullptr)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (exists)
        *exists = opened;
    if (!opened)
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// Written whole or not at all: a device file cut short would ask for every package again.
void writeDeviceFile(const Directories &directories, const QString &user, const QStringList &times)
{
    QByteArray content = user.toUtf8() + '\n';
    for (const QString &time : times)
        content += time.toUtf8() + '\n';
    WholeFile::write(cachesFile(directories, deviceFileName()), content);
}

// The modification time of an earlier installation's marker, which is then removed.
std::optional<qint64> takeMarkerTime(const Directories &directories, const QString &name)
{
    const QString path = cachesFile(directories, name);
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const qint64 time = info.lastModified().toSecsSinceEpoch();
    QFile::remove(path);
    return time;
}

} // namespace

QString deviceFileName()
{
    return QStringLiteral("devicefileinfo.txt");
}

ServerTimes parseServerTimes(const QByteArray &content)
{
    ServerTimes times;
    const QList<QByteArray> lines = content.split('\n');
    for (size_t i = 0; i < times.lines.size() && i < static_cast<size_t>(lines.size()); ++i)
        times.lines[i] = readTime(lines[static_cast<qsizetype>(i)].left(10));
    return times;
}

DeviceTimes readDeviceTimes(const Directories &directories)
{
    const QList<QByteArray> lines = readLines(cachesFile(directories, deviceFileName()));
    DeviceTimes times;
    if (lines.isEmpty())
        return times;
    times.user = QString::fromUtf8(lines.first());
    for (size_t i = 0; i < times.lines.size() && i + 1 < static_cast<size_t>(lines.size()); ++i)
        times.lines[i] = readTime(lines[static_cast<qsizetype>(i + 1)]);
    return times;
}

void initFileInfo(const Directories &directories, const QString &currentUser, const QString &dateinit)
{
    if (QFileInfo::exists(cachesFile(directories, deviceFileName())))
        return;
    // Reading a marker also deletes it, so the second is tried only when the first is missing and
    // otherwise stays on disk.
    std::optional<qint64> start = takeMarkerTime(directories, QStringLiteral("userfile.txt"));
    if (!start)
        start = takeMarkerTime(directories, QStringLiteral("nouserfile.txt"));
    const QString startTime = start ? QString::number(*start) : dateinit;
    QStringList times{QStringLiteral("0")};
    for (int line = 3; line <= 8; ++line)
        times << startTime;
    writeDeviceFile(directories, currentUser, times);
}

void saveFileDownload(const Directories &directories, int position, const QString &value, const QString &currentUser)
{
    const QList<QByteArray> lines = readLines(cachesFile(directories, deviceFileName()));
    QStringList times;
    for (qsizetype line = 1; line < 8; ++line)
        times << (line < lines.size() ? QString::fromUtf8(lines[line]) : QString());
    if (position >= 2 && position <= 8)
        times[position - 2] = value;
    writeDeviceFile(directories, currentUser, times);
}

QString lastUser(const Directories &directories)
{
    bool exists = false;
    const QList<QByteArray> lines = readLines(cachesFile(directories, QStringLiteral("lastuser.txt")), &exists);
    if (!exists)
        return {};
    // The last line that holds anything: a file ended by a line feed still names its user.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        // "C7" followed by a line feed splits into "C7" and "", and the empty tail is passed over.
        if (!lines[i].isEmpty())
            return QString::fromUtf8(lines[i]);
    }
    return {};
}

void setLastUser(const Directories &directories, const QString &userCode)
{
    WholeFile::write(cachesFile(directories, QStringLiteral("lastuser.txt")), userCode.toUtf8());
}

} // namespace FileInfo
