#include "sync/update_check.h"

#include "engine/platform/directories.h"
#include "modules/scene_names.h"
#include "sync/edition_folder.h"

#include <QFile>

namespace UpdateCheck {

using FileInfo::baseTime;

DownloadFlags compareForResume(const FileInfo::ServerTimes &server, const FileInfo::DeviceTimes &device,
                               const QString &currentUser)
{
    DownloadFlags flags;
    const bool otherUser = !currentUser.isEmpty() && currentUser != device.user;
    if (otherUser || server.line(1) == 0 || device.line(2) == 0) {
        flags.downSincro = flags.downHig = flags.downDes = flags.downCup = flags.downTipPro = true;
        return flags;
    }
    // A package counts only when the server publishes it.
    const auto newer = [](qint64 serverTime, qint64 deviceTime) { return serverTime > baseTime && deviceTime < serverTime; };
    flags.downSincro = device.line(2) < server.line(1);
    flags.downHig = newer(server.line(4), device.line(3));
    flags.downDes = newer(server.line(3), device.line(4));
    flags.downDoc = currentUser.isEmpty() && device.line(6) < baseTime;
    flags.downCup = newer(server.line(6), device.line(7));
    flags.downTipPro = newer(server.line(7), device.line(8));
    return flags;
}

DownloadFlags compareForDownload(const FileInfo::ServerTimes &server, const FileInfo::DeviceTimes &device,
                                 const QString &currentUser, bool categoryImages, bool productTypesLoaded)
{
    DownloadFlags flags;
    flags.downSincro = device.user != currentUser || server.line(1) > device.line(2);
    flags.downCat = categoryImages && server.line(2) > device.line(5);
    flags.downDes = server.line(3) > device.line(4);
    flags.downHig = server.line(4) > device.line(3);
    flags.downCup = server.line(6) > device.line(7);
    flags.downTipPro = productTypesLoaded && server.line(7) > device.line(8);
    return flags;
}

Result<FileInfo::ServerTimes> fetchServerTimes(const FtpConnection &ftp, const AppState &app)
{
    const std::optional<QString> remote =
        EditionFolder(app.settings.ftpFolder).userOrRootFile(app.usuario, EditionFiles::updateTimes());
    if (!remote)
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("unsafe user code")};
    const QString caches = Directories::path(Directories::Base::Caches);
    if (const Result<FtpSuccess> downloaded = ftp.download({caches, EditionFiles::updateTimes(), *remote}); !downloaded)
        return downloaded.failure();
    const QString local = Directories::filePath(Directories::Base::Caches, EditionFiles::updateTimes());
    const FileInfo::ServerTimes times = FileInfo::readServerTimes(local);
    QFile::remove(local);
    return times;
}

Result<Updates> checkDataUpdate(AppState &app, const Services &services)
{
    if (!services.checkInternet()) {
        services.showNetworkAlert();
        return Failure{Failure::Kind::Network, QStringLiteral("no network")};
    }
    if (services.currentSceneName() == SceneNames::identify)
        return Updates::None;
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
    app.downloadFlags = compareForResume(server, FileInfo::readDeviceTimes(), app.usuario);
    services.recordCheckTime();
    return app.downloadFlags.any() ? Updates::Pending : Updates::None;
}

} // namespace UpdateCheck
