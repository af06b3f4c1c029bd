#pragma once

#include "engine/platform/directories.h"

#include <QString>

// The two moments of the information scene's data rows, in seconds since 1970, and their form.
namespace AboutTimes {

// The last download of the main data package: line 2 of the device file info; 0 before the
// first download, or when the file or the line is missing.
qint64 lastUpdated(const Directories &directories);
// The last time the app rewrote the device file info (at every sign-in and download): the
// file's modification time; 0 when it does not exist.
qint64 lastCheck(const Directories &directories);

// "dd/MM/yyyy hh:mm" in the device's time zone; 0 is the epoch in local time.
QString format(qint64 seconds);

} // namespace AboutTimes
