#include "sync/ftp_connection.h"

#include "app/log.h"
#include "sync/edition_folder.h"
#include "sync/ftp_session.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace {

Failure unsafeName(const QString &what, const QString &name)
{
    return {Failure::Kind::InvalidRequest, QStringLiteral("invalid %1 name: %2").arg(what, name)};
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
    if (!m_options.logFile.isEmpty() && m_account.host != m_options.makerHost)
        AppLog::appendLog(m_options.logFile, line);
}

Result<FtpSuccess> FtpConnection::download(const FtpDownloadRequest &request) const
{
    if (!EditionFolder::isSafeRelativePath(request.localFile))
        return unsafeName(QStringLiteral("local file"), request.localFile);
    if (!EditionFolder::isSafeRemotePath(request.remoteFile))
        return unsafeName(QStringLiteral("remote file"), request.remoteFile);
    const QString localPath = QDir(request.localDir).filePath(request.localFile);
    // The file is opened before the server is contacted, so a local problem costs no session.
    // The session writes large blocks, which a buffer would only copy.
    QSaveFile target(localPath);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure{Failure::Kind::LocalFile, target.errorString()};
    log(QStringLiteral("ftp get ") + request.remoteFile);
    AppLog::debugPrint(QStringLiteral("ftp"), QStringLiteral("download"),
                       describe() + u' ' + request.remoteFile + QStringLiteral(" -> ") + localPath);

    const Result<qint64> received =
        run({FtpTransfer::Command::Retrieve, request.remoteFile, nullptr, &target, request.maxBytes});
    if (!received) {
        target.cancelWriting();
        return received.failure();
    }
    if (!target.commit())
        return Failure{Failure::Kind::LocalFile, target.errorString()};
    return FtpSuccess{localPath, *received};
}

Result<QByteArray> FtpConnection::read(const QString &remoteFile, qint64 maxBytes) const
{
    if (!EditionFolder::isSafeRemotePath(remoteFile))
        return unsafeName(QStringLiteral("remote file"), remoteFile);
    log(QStringLiteral("ftp get ") + remoteFile);
    AppLog::debugPrint(QStringLiteral("ftp"), QStringLiteral("read"), describe() + u' ' + remoteFile);
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    const Result<qint64> received = run({FtpTransfer::Command::Retrieve, remoteFile, nullptr, &sink, qMax<qint64>(0, maxBytes)});
    if (!received)
        return received.failure();
    return sink.data();
}

Result<FtpSuccess> FtpConnection::upload(const FtpUploadRequest &request) const
{
    return send(request, UploadMode::Replace);
}

Result<FtpSuccess> FtpConnection::append(const FtpUploadRequest &request) const
{
    return send(request, UploadMode::Append);
}

Result<FtpSuccess> FtpConnection::send(const FtpUploadRequest &request, UploadMode mode) const
{
    if (!EditionFolder::isSafeRemotePath(request.remoteFile))
        return unsafeName(QStringLiteral("remote file"), request.remoteFile);
    // A local file that cannot be read ends the call before the server is contacted, so no
    // remote file is created or emptied.
    // The session reads large blocks: a buffer would only copy.
    QFile source(request.localFile);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Failure{Failure::Kind::LocalFile, source.errorString()};
    log(QStringLiteral("ftp put ") + request.remoteFile);
    AppLog::debugPrint(QStringLiteral("ftp"),
                       mode == UploadMode::Append ? QStringLiteral("append") : QStringLiteral("upload"),
                       request.localFile + QStringLiteral(" -> ") + describe() + u' ' + request.remoteFile);

    return sendFrom(source, request.remoteFile, mode);
}

Result<FtpSuccess> FtpConnection::upload(const QByteArray &content, const QString &remoteFile) const
{
    if (!EditionFolder::isSafeRemotePath(remoteFile))
        return unsafeName(QStringLiteral("remote file"), remoteFile);
    log(QStringLiteral("ftp put ") + remoteFile);
    AppLog::debugPrint(QStringLiteral("ftp"), QStringLiteral("upload"),
                       QStringLiteral("%1 bytes -> ").arg(content.size()) + describe() + u' ' + remoteFile);
    QBuffer source;
    source.setData(content);
    source.open(QIODevice::ReadOnly);
    return sendFrom(source, remoteFile, UploadMode::Replace);
}

Result<FtpSuccess> FtpConnection::sendFrom(QIODevice &source, const QString &remoteFile, UploadMode mode) const
{
    const FtpTransfer::Command command =
        mode == UploadMode::Append ? FtpTransfer::Command::Append : FtpTransfer::Command::Store;
    const Result<qint64> sent = run({command, remoteFile, &source, nullptr});
    if (!sent)
        return sent.failure();
    return FtpSuccess{m_account.host + remoteFile, *sent};
}

Result<bool> FtpConnection::exists(const QString &remoteFile) const
{
    if (!EditionFolder::isSafeRemotePath(remoteFile))
        return unsafeName(QStringLiteral("remote file"), remoteFile);
    AppLog::debugPrint(QStringLiteral("ftp"), QStringLiteral("exists"), describe() + u' ' + remoteFile);
    QBuffer listing;
    listing.open(QIODevice::WriteOnly);
    bool foundBySize = false;
    const Result<qint64> asked = run({FtpTransfer::Command::Exists, remoteFile, nullptr, &listing}, &foundBySize);
    if (!asked)
        return asked.failure();
    if (foundBySize)
        return true;
    // Servers list bare names or paths, with LF or CR LF: the last segment is the name.
    const QString name = remoteFile.section(u'/', -1);
    const QStringList entries = QString::fromUtf8(listing.data()).split(u'\n', Qt::SkipEmptyParts);
    return std::any_of(entries.begin(), entries.end(),
                       [&name](const QString &entry) { return entry.trimmed().section(u'/', -1) == name; });
}

FtpConnection FtpConnection::sharing(std::shared_ptr<FtpSharedSession> shared) const
{
    FtpConnection connection(*this);
    connection.m_shared = std::move(shared);
    return connection;
}

Result<qint64> FtpConnection::run(const FtpTransfer &transfer, bool *foundBySize) const
{
    // A secured data connection resumes the control connection's TLS session, and a server
    // that insists on it may allow one resumption per ticket it hands out (vsftpd refuses the
    // second data connection of a session): such transfers keep a session each.
    if (m_shared && m_options.security != FtpSecurity::ControlAndDataTls)
        return m_shared->run(m_account, m_options, transfer, foundBySize);
    FtpSession session(m_account, m_options);
    const Result<qint64> moved = session.run(transfer);
    if (foundBySize)
        *foundBySize = session.foundBySize();
    return moved;
}

FtpSharedSession::FtpSharedSession() = default;

FtpSharedSession::~FtpSharedSession()
{
    close();
}

bool FtpSharedSession::serves(const FtpAccount &account, const FtpOptions &options) const
{
    return account.host == m_account.host && account.port == m_account.port && account.user == m_account.user
        && account.password == m_account.password && options.security == m_options.security
        && options.caCertificates == m_options.caCertificates
        && options.trustedCertificate == m_options.trustedCertificate && options.makerHost == m_options.makerHost
        && options.logFile == m_options.logFile && options.sessionGrace == m_options.sessionGrace
        && options.minimumThroughput == m_options.minimumThroughput;
}

// A session the server ended while idle is dropped without a goodbye: there is no one to hear it.
void FtpSharedSession::close()
{
    if (m_session && m_session->isReady())
        m_session->finish();
    m_session.reset();
}

Result<qint64> FtpSharedSession::run(const FtpAccount &account, const FtpOptions &options,
                                     const FtpTransfer &transfer, bool *foundBySize)
{
    if (m_session && (!serves(account, options) || !m_session->isReady()))
        close();
    if (m_session) {
        m_session->setTimeout(options.timeout);
    } else {
        m_session = std::make_unique<FtpSession>(account, options, FtpSession::Ending::StayLoggedIn);
        m_account = account;
        m_options = options;
    }
    const Result<qint64> moved = m_session->run(transfer);
    if (foundBySize)
        *foundBySize = m_session->foundBySize();
    // A failed session has dropped its connections; the next transfer opens another.
    if (!moved)
        m_session.reset();
    return moved;
}
