#pragma once

#include "app/app_state.h"
#include "sync/file_info.h"
#include "sync/ftp_connection.h"

#include <functional>

// The data-update check: which packages the server holds newer than the device.
namespace UpdateCheck {

// The resume-time comparison (checkDataUpdate). A signed-in user other than the device file's,
// or a data package never recorded on either side, asks for a full renewal (all but categories
// and documents); otherwise a package is flagged only by a strictly newer server time, and
// only when the server publishes it at all (above the base time). Categories never are.
DownloadFlags compareForResume(const FileInfo::ServerTimes &server, const FileInfo::DeviceTimes &device,
                               const QString &currentUser);

// The download chain's comparison (DescargarSN): a change of user or a newer data package
// fetches the data; categories only with `categoryImages` (imatgesCategoria), product types
// only when product types are loaded; documents never.
DownloadFlags compareForDownload(const FileInfo::ServerTimes &server, const FileInfo::DeviceTimes &device,
                                 const QString &currentUser, bool categoryImages, bool productTypesLoaded);

// Downloads the server's "fileinfo.dll" (the user's folder when one is signed in, else the
// root) into the caches directory, reads it and removes the copy.
Result<FileInfo::ServerTimes> fetchServerTimes(const FtpConnection &ftp, const AppState &app);

// What checkDataUpdate needs beyond the state.
struct Services
{
    FtpConnection ftp;
    std::function<bool()> checkInternet;    // CheckInternet
    std::function<bool()> onSplash;         // the splash shows: it fetches the data itself
    std::function<void()> showNetworkAlert; // the alert whose answer ends the app
    std::function<void()> recordCheckTime;  // updateCheckUpdateDate
};

// What the comparison found when it could be made (or, on the splash, was not wanted).
enum class Updates { None, Pending };

// checkDataUpdate: sets the flags by compareForResume and answers whether anything is to be
// downloaded. Without network, or when the server's file cannot be had, the network alert
// shows and the answer is that failure; on the splash it answers None at once.
Result<Updates> checkDataUpdate(AppState &app, const Services &services);

} // namespace UpdateCheck
