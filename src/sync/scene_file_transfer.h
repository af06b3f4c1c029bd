#pragma once

#include "sync/ftp_connection.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class Engine;

// Whether a transfer asked for is to run at all (the callers' start flag).
enum class TransferStart { Run, Skip };

// The outcome a scene hears of a transfer it asked for (the result records of GetFile and
// PutFile). `status` says whether the file arrived and why not (a Network failure when there
// was no network); `msg` is the text to show ("" after a transfer that reached the server);
// `remotefile` (downloads) and `tipo` are absent when there was no network.
struct FileTransferResult
{
    Status status;
    QString msg;
    QString localfile;
    std::optional<QString> remotefile;
    std::optional<QString> tipo;
};

// What a scene implements to hear its transfers (downloadCompleted, UploadCompleted).
class FileTransferReceiver
{
public:
    virtual ~FileTransferReceiver() = default;
    virtual void downloadCompleted(const FileTransferResult &result) = 0;
    virtual void uploadCompleted(const FileTransferResult &result) = 0;
};

// GetFile and PutFile: one file through the edition's FTP account, on behalf of a loaded scene
// (or the overlay) named by the caller, which hears the outcome before the call returns. A
// name that is no loaded receiver, or TransferStart::Skip, does nothing at all.
//
//     transfer.getFile("credenciales.dll", caches, "Pellamo/users/C1/C1.dll", TransferStart::Run,
//                      "validateuser", "validacio");
class SceneFileTransfer
{
public:
    struct Services
    {
        Engine &engine;
        std::function<FtpConnection()> ftp;
        std::function<bool()> checkInternet;     // CheckInternet
        std::function<void()> hideBusyIndicator; // 200 ms after a failed probe; unset: none
    };

    explicit SceneFileTransfer(Services services);

    // The busy indicator lives above this layer; its owner attaches the switch-off here.
    void setHideBusyIndicator(std::function<void()> hide) { m_services.hideBusyIndicator = std::move(hide); }

    void getFile(const QString &localFile, const QString &localDir, const QString &remoteFile, TransferStart start,
                 const QString &sceneName, const QString &tipo);
    // `localFile` is a full path.
    void putFile(const QString &localFile, const QString &remoteFile, TransferStart start, const QString &sceneName,
                 const QString &tipo);

private:
    enum class Direction { Download, Upload };
    // The steps both share: the start flag, the scene, the network, then `run` and the answer.
    void transfer(Direction direction, TransferStart start, const QString &sceneName, const QString &localFile,
                  const std::function<FileTransferResult()> &run);
    FileTransferReceiver *receiver(const QString &sceneName) const;
    // Without network: the busy indicator goes 200 ms later, the scene hears it at once.
    bool offline(const QString &localFile, FileTransferResult &result);

    Services m_services;
};
