#include "sync/ftp_connection.h"

#include "app/log.h"
#include "sync/edition_folder.h"
#include "sync/ftp_session.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

void report(const FtpErrorCallback &onError, const FtpError &error)
{
    if (onError)
        onError(error);
}

void report(const FtpSuccessCallback &onSuccess, const QString &path)
{
    if (onSuccess)
        onSuccess(FtpSuccess{path});
}

FtpError unsafeName(const QString &what, const QString &name)
{
    return {FtpError::Kind::InvalidRequest, QStringLiteral("invalid %1 name: %2").arg(what, name)};
}

} // namespace

FtpConnection::FtpConnection(FtpAccount account, FtpOptions options)
    : m_account(std::move(account))
    , m_options(std::move(options))
{
}

// The account as debug traces show it: user, host and port, never the password.
QString FtpConnection::describe() const
{
    return m_account.user + u'@' + m_account.host + u':' + QString::number(m_account.port);
}

void FtpConnection::log(const QString &line) const
{
    if (m_account.host != m_options.makerHost)
        AppLog::appendLog(line);
}

bool FtpConnection::download(const FtpDownloadRequest &request) const
{
    if (!EditionFolder::isSafeRelativePath(request.localFile)) {
        report(request.onError, unsafeName(QStringLiteral("local file"), request.localFile));
        return false;
    }
    if (!EditionFolder::isSafeRemotePath(request.remoteFile)) {
        report(request.onError, unsafeName(QStringLiteral("remote file"), request.remoteFile));
        return false;
    }
    const QString localPath = QDir(request.localDir).filePath(request.localFile);
    // The file is opened before the server is contacted, so a local problem costs no session.
    QSaveFile target(localPath);
    if (!target.open(QIODevice::WriteOnly)) {
        report(request.onError, FtpError{FtpError::Kind::LocalFile, target.errorString()});
        return false;
    }
    log(QStringLiteral("ftp get ") + request.remoteFile);
    AppLog::debugPrint(QStringLiteral("ftp"), QStringLiteral("download"),
                       describe() + u' ' + request.remoteFile + QStringLiteral(" -> ") + localPath);

    FtpSession session(m_account, m_options);
    const FtpOutcome outcome = session.run({FtpTransfer::Command::Retrieve, request.remoteFile, nullptr, &target});
    if (!outcome.succeeded()) {
        target.cancelWriting();
        report(request.onError, outcome.error);
        return false;
    }
    if (!target.commit()) {
        report(request.onError, FtpError{FtpError::Kind::LocalFile, target.errorString()});
        return false;
    }
    report(request.onSuccess, localPath);
    return true;
}

std::optional<qint64> FtpConnection::upload(const FtpUploadRequest &request) const
{
    return send(request, UploadMode::Replace);
}

std::optional<qint64> FtpConnection::append(const FtpUploadRequest &request) const
{
    return send(request, UploadMode::Append);
}

std::optional<qint64> FtpConnection::send(const FtpUploadRequest &request, UploadMode mode) const
{
    if (!EditionFolder::isSafeRemotePath(request.remoteFile)) {
        report(request.onError, unsafeName(QStringLiteral("remote file"), request.remoteFile));
        return std::nullopt;
    }
    // A local file that cannot be read ends the call before the server is contacted, so no
    // remote file is created or emptied.
    QFile source(request.localFile);
    if (!source.open(QIODevice::ReadOnly)) {
        report(request.onError, FtpError{FtpError::Kind::LocalFile, source.errorString()});
        return std::nullopt;
    }
    log(QStringLiteral("ftp put ") + request.remoteFile);
    AppLog::debugPrint(QStringLiteral("ftp"), mode == UploadMode::Append ? QStringLiteral("append") : QStringLiteral("upload"),
                       request.localFile + QStringLiteral(" -> ") + describe() + u' ' + request.remoteFile);

    const FtpTransfer::Command command = mode == UploadMode::Append ? FtpTransfer::Command::Append
                                                                    : FtpTransfer::Command::Store;
    FtpSession session(m_account, m_options);
    const FtpOutcome outcome = session.run({command, request.remoteFile, &source, nullptr});
    if (!outcome.succeeded()) {
        report(request.onError, outcome.error);
        return std::nullopt;
    }
    report(request.onSuccess, m_account.host + request.remoteFile);
    return outcome.bytes;
}
