/*
 * Reads the two data times from the device file info and formats them for the rows.
 */
#include "screens/home/about_times.h"

#include "sync/file_info.h"

#include <QDateTime>
#include <QFileInfo>

namespace AboutTimes {

qint64 lastUpdated(const Directories &directories)
{
    return FileInfo::readDeviceTimes(directories).line(2);
}

qint64 lastCheck(const Directories &directories)
{
    const QFileInfo file(directories.filePath(Directories::Base::Caches, FileInfo::deviceFileName()));
    return file.exists() ? file.lastModified().toSecsSinceEpoch() : 0;
}

QString format(qint64 seconds)
{
    // MM is the month and mm the minutes. Where local time was UTC+1, 0 gives "01/01/1970 01:00".
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace AboutTimes
