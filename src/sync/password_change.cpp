/*
 * Builds small text files and uploads them by FTP for a password change or a forgotten password.
 * All of them pass through upload, which writes a local file and then sends it. The two password
 * functions share one scratch path, so they must not overlap, and neither checks that the other
 * has run: their order is up to the caller.
 */
#include "sync/password_change.h"

#include "app/text_sql.h"
#include "engine/platform/crypto.h"
#include "engine/platform/whole_file.h"
#include "sync/edition_folder.h"
#include "sync/stamped_upload.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

Status upload(const FtpConnection &ftp, const QString &local, const QByteArray &content,
              const std::optional<QString> &remote)
{
    // Tested before the write, so a request without a remote name puts nothing on disk.
    if (!remote)
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("no remote name for the upload")};
    if (!WholeFile::write(local, content))
        return Failure{Failure::Kind::LocalFile, QStringLiteral("cannot write ") + local};
    return statusOf(ftp.upload({local, *remote}));
}

// Through "token.dll", which goes again however the upload ended.
Status uploadScratch(const Directories &directories, const FtpConnection &ftp, const QByteArray &content,
                     const std::optional<QString> &remote)
{
    const QString local = directories.filePath(Directories::Base::Documents, QStringLiteral("token.dll"));
    const Status sent = upload(ftp, local, content, remote);
    QFile::remove(local);
    return sent;
}

} // namespace

namespace PasswordChange {

bool isAcceptable(const QString &password)
{
    // The empty test is needed because none_of is true for an empty range. isSpace already covers
    // tabs and line ends; the category test adds controls such as NUL.
    return !password.isEmpty() && std::none_of(password.begin(), password.end(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control;
    });
}

QByteArray backOfficeStatement(const QString &customerCode, const QString &newPassword)
{
    using SqlText::sqlStringLiteral;
    // No quotes are written around the values here, so sqlStringLiteral has to return complete
    // literals.
    return (QStringLiteral("UPDATE CLIENTS_NDCATALOGO SET ND_PASS=") + sqlStringLiteral(newPassword)
            + QStringLiteral(" WHERE CODIC_CLIENT=") + sqlStringLiteral(customerCode) + QStringLiteral("\r\n"))
        .toUtf8();
}

QByteArray passwordFile(const QString &userCode, const QString &newPassword, StoredCredentials::ServerFile form)
{
    // The digest covers the password alone. User 17 gives "17", a line feed and the hex text, with
    // no line feed after it.
    if (form == StoredCredentials::ServerFile::Digest)
        return (userCode + QLatin1Char('\n') + Crypto::sha256Hex(newPassword)).toUtf8();
    return newPassword.toUtf8();
}

Status sendToBackOffice(const Directories &directories, const FtpConnection &ftp, const Request &request)
{
    if (!isAcceptable(request.newPassword))
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("unacceptable password")};
    return uploadScratch(directories, ftp, backOfficeStatement(request.customerCode, request.newPassword),
                         EditionFolder(request.ftpFolder).docsFile(EditionFiles::passwordChange(request.deviceId)));
}

Status replacePasswordFile(const Directories &directories, const FtpConnection &ftp, const Request &request)
{
    if (!isAcceptable(request.newPassword))
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("unacceptable password")};
    // The name and the content both follow request.form and must stay in step, or a digest would
    // land in the plain password's file.
    const QString name = request.form == StoredCredentials::ServerFile::Digest
        ? EditionFiles::userPasswordDigest(request.userCode)
        : EditionFiles::userPassword(request.userCode);
    return uploadScratch(directories, ftp, passwordFile(request.userCode, request.newPassword, request.form),
                         EditionFolder(request.ftpFolder).userFile(request.userCode, name));
}

} // namespace PasswordChange

namespace ForgottenPassword {

Status send(const Directories &directories, const FtpConnection &ftp, const QString &ftpFolder, const QString &userCode,
            const QDateTime &now)
{
    if (!StoredCredentials::isAcceptableUserCode(userCode))
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("unacceptable user code")};
    const EditionFolder folder(ftpFolder);
    // The lambda turns each stamp that freeName tries into a full remote path. A failure here
    // returns before anything is written locally.
    const Result<QString> remote = StampedUpload::freeName(ftp, now, [&folder](const QString &stamp) {
        return folder.actionsFile(EditionFiles::forgottenPasswordRequest(stamp));
    });
    if (!remote)
        return remote.failure();
    const QString scratch = directories.filePath(Directories::Base::Caches, EditionFolder::localTemporaryFolder());
    // mkpath also succeeds when the folder already exists.
    QDir().mkpath(scratch);
    // Calls upload directly, so alta.dll is not removed afterwards as token.dll is; it holds the
    // user code and no password.
    return upload(ftp, scratch + QStringLiteral("/alta.dll"), (userCode + QLatin1Char('\n')).toUtf8(), *remote);
}

} // namespace ForgottenPassword
