/*
 * Decides which download flags to raise by comparing numbered times from the server's file with
 * those recorded on the device. The two comparisons are pure: they build fresh flags from their
 * arguments and touch no state. checkDataUpdate drives the resume path: it probes the network,
 * fetches and parses the server times, compares them and stores the result in the app state.
 */
#include "sync/update_check.h"

#include "engine/platform/directories.h"
#include "sync/edition_folder.h"

namespace UpdateCheck {

using FileInfo::baseTime;

DownloadFlags compareForResume(const FileInfo::ServerTimes &server, const FileInfo::DeviceTimes &device,
                               const QString &currentUser)
{
    DownloadFlags flags;
    const bool otherUser = !currentUser.isEmpty() && currentUser != device.user;
    // Being signed out is not a change of user here, unlike in compareForDownload, where an empty
    // user differing from the device's also fetches the data.
    if (otherUser || server.line(1) == 0 || device.line(2) == 0) {
        flags.dataPackage = flags.carouselImages = flags.featuredBanners = flags.couponImages =
            flags.productTypeImages = true;
        return flags;
    }
    // A package counts only when the server publishes it.
    const auto newer = [](qint64 serverTime, qint64 deviceTime) {
        // Strict on both sides: equal times raise nothing, and neither does a server time at the
        // base, however old the device's.
        return serverTime > baseTime && deviceTime < serverTime;
    };
    flags.dataPackage = device.line(2) < server.line(1);
    flags.carouselImages = newer(server.line(4), device.line(3));
    flags.featuredBanners = newer(server.line(3), device.line(4));
    // No server time takes part: signed out, a device time below the base is enough.
    flags.commercialDocuments = currentUser.isEmpty() && device.line(6) < baseTime;
    flags.couponImages = newer(server.line(6), device.line(7));
    flags.productTypeImages = newer(server.line(7), device.line(8));
    return flags;
}

DownloadFlags compareForDownload(const FileInfo::ServerTimes &server, const FileInfo::DeviceTimes &device,
                                 const QString &currentUser, bool categoryImages, bool productTypesLoaded)
{
    DownloadFlags flags;
    // Plain comparisons with no base-time test: a server time of 5 against a device time of 3
    // raises the flag.
    flags.dataPackage = device.user != currentUser || server.line(1) > device.line(2);
    flags.categoryImages = categoryImages && server.line(2) > device.line(5);
    flags.featuredBanners = server.line(3) > device.line(4);
    flags.carouselImages = server.line(4) > device.line(3);
    flags.couponImages = server.line(6) > device.line(7);
    flags.productTypeImages = productTypesLoaded && server.line(7) > device.line(8);
    return flags;
}

Result<FileInfo::ServerTimes> fetchServerTimes(const FtpConnection &ftp, const AppState &app)
{
    const std::optional<QString> remote =
        EditionFolder(app.settings.ftpFolder).userOrRootFile(app.user, EditionFiles::updateTimes());
    if (!remote)
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("unsafe user code")};
    // A few lines of times: a server that sends more is failing, and the file is never read whole.
    constexpr qint64 maxBytes = 64 * 1024;
    const Result<QByteArray> times = ftp.read(*remote, maxBytes);
    if (!times)
        return times.failure();
    return FileInfo::parseServerTimes(*times);
}

Result<Updates> checkDataUpdate(AppState &app, const Services &services)
{
    if (!services.checkInternet()) {
        services.showNetworkAlert();
        return Failure{Failure::Kind::Network, QStringLiteral("no network")};
    }
    if (services.onSplash())
        return Updates::None;
    // Cleared only past the splash test, so a splash return keeps the earlier flags, while a
    // failed fetch leaves them cleared.
    app.downloadFlags = {};
    Result<FileInfo::ServerTimes> fetched = fetchServerTimes(services.ftp, app);
    if (!fetched) {
        services.showNetworkAlert();
        return fetched.failure();
    }
    FileInfo::ServerTimes server = *fetched;
    // Categories and documents are not compared here: their server times stand at the base.
    server.lines[1] = baseTime;
    server.lines[4] = baseTime;
    app.downloadFlags = compareForResume(server, FileInfo::readDeviceTimes(app.directories), app.user);
    // Reached only after a completed comparison, even one that finds nothing pending; failures
    // record no check.
    services.recordCheckTime();
    return app.downloadFlags.any() ? Updates::Pending : Updates::None;
}

} // namespace UpdateCheck
