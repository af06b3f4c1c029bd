#pragma once

#include "engine/platform/directories.h"

#include <QString>

#include <array>

// The two files of publication times that tell which packages are newer on the server.
//
// "fileinfo.dll" (server): one time a line, seconds since 1970; of each line only the first ten
// characters count (a time in milliseconds reads as seconds). Lines: 1 data package, 2
// categories, 3 banners, 4 carousel, 5 documents, 6 coupons, 7 product types. A missing line or
// a value that is not a number reads as 0.
//
// "devicefileinfo.txt" (caches directory): line 1 the user of the last write, then the local
// times of the packages the device holds, in another order: 2 data package, 3 carousel, 4
// banners, 5 categories, 6 documents, 7 coupons, 8 product types.
//
// "lastuser.txt" (caches directory): the code of the last user who signed in, no line end.
namespace FileInfo {

constexpr qint64 baseTime = 946684800; // 2000-01-01 00:00:00 UTC: not above it, nothing published

struct ServerTimes
{
    std::array<qint64, 7> lines{}; // lines[0] is line 1
    qint64 line(int number) const { return lines[static_cast<size_t>(number - 1)]; }
};

struct DeviceTimes
{
    QString user;                  // line 1
    std::array<qint64, 7> lines{}; // lines[0] is line 2
    qint64 line(int number) const { return lines[static_cast<size_t>(number - 2)]; }
};

QString deviceFileName(); // "devicefileinfo.txt"

// The server's file of times as it arrived; what it lacks reads as zeros, which asks for a
// full renewal.
ServerTimes parseServerTimes(const QByteArray &content);
// The device file of the caches directory; a missing one reads as an empty user and zeros.
DeviceTimes readDeviceTimes(const Directories &directories);

// initFileInfo: makes the device file when it is missing: the user, "0" for the data package,
// and for every other package the start time (the modification time of an earlier
// installation's "userfile.txt", else "nouserfile.txt", which is then removed; else dateinit).
void initFileInfo(const Directories &directories, const QString &currentUser, const QString &dateinit);

// savefiledownload: rewrites the device file with the current user on line 1 and `value` on
// line `position` (2 to 8); another position only refreshes line 1.
void saveFileDownload(const Directories &directories, int position, const QString &value, const QString &currentUser);

// GetLastUser: the file's last line, "" when missing.
QString lastUser(const Directories &directories);
// SetLastUser.
void setLastUser(const Directories &directories, const QString &userCode);

} // namespace FileInfo
