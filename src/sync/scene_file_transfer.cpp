#include "sync/scene_file_transfer.h"

#include "app/log.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/timers.h"
#include "lang/lang.h"

SceneFileTransfer::SceneFileTransfer(Services services)
    : m_services(std::move(services))
{
}

FileTransferReceiver *SceneFileTransfer::receiver(const QString &sceneName) const
{
    SceneManager &scenes = m_services.engine.scenes();
    Scene *scene = scenes.overlayName() == sceneName ? scenes.overlay() : scenes.scene(sceneName);
    auto *found = dynamic_cast<FileTransferReceiver *>(scene);
    if (!found)
        AppLog::debugPrint(QStringLiteral("main"), QStringLiteral("GetFile"),
                           sceneName + QStringLiteral(" is not loaded"));
    return found;
}

bool SceneFileTransfer::offline(const QString &localFile, FileTransferResult &result)
{
    if (m_services.checkInternet())
        return false;
    if (m_services.hideBusyIndicator) {
        m_services.engine.timers().performWithDelay(
            200, [hide = m_services.hideBusyIndicator](const TimerEvent &) { hide(); });
    }
    result.status = Failure{Failure::Kind::Network, QStringLiteral("no network")};
    result.msg = Lang::text(QStringLiteral("error_network_required"));
    result.localfile = localFile;
    return true;
}

void SceneFileTransfer::transfer(Direction direction, TransferStart start, const QString &sceneName,
                                 const QString &localFile, const std::function<FileTransferResult()> &run)
{
    if (start == TransferStart::Skip)
        return;
    FileTransferReceiver *scene = receiver(sceneName);
    if (!scene)
        return;
    FileTransferResult result;
    if (!offline(localFile, result))
        result = run();
    if (direction == Direction::Download)
        scene->downloadCompleted(result);
    else
        scene->uploadCompleted(result);
}

void SceneFileTransfer::getFile(const QString &localFile, const QString &localDir, const QString &remoteFile,
                                TransferStart start, const QString &sceneName, const QString &tipo)
{
    transfer(Direction::Download, start, sceneName, localFile, [&] {
        FileTransferResult result;
        result.status = statusOf(m_services.ftp().download({localDir, localFile, remoteFile}));
        result.localfile = localFile;
        result.remotefile = remoteFile;
        result.tipo = tipo;
        return result;
    });
}

void SceneFileTransfer::putFile(const QString &localFile, const QString &remoteFile, TransferStart start,
                                const QString &sceneName, const QString &tipo)
{
    transfer(Direction::Upload, start, sceneName, localFile, [&] {
        FileTransferResult result;
        result.status = statusOf(m_services.ftp().upload({localFile, remoteFile}));
        result.localfile = localFile;
        result.tipo = tipo;
        return result;
    });
}
