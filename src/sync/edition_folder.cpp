/*
 * Builds remote paths by joining the edition folder, a fixed subfolder and a file name, refusing
 * any outside part that is not a plain name. The per-folder methods all end in remotePath, so its
 * checks cannot be skipped by choosing another of them. The EditionFiles functions only compose
 * names and check nothing; their results become paths once passed through one of those methods.
 */
#include "sync/edition_folder.h"

#include "app/file_safe_code.h"

#include <QStringList>

EditionFolder::EditionFolder(QString ftpFolder)
    : m_ftpFolder(std::move(ftpFolder))
{
}

bool EditionFolder::isSafeName(const QString &name)
{
    return FileSafeCode::isPlainFileName(name);
}

// Splitting keeps empty segments, so "a//b" is tested as "a", "" and "b", and a trailing slash
// adds an empty last segment.
bool EditionFolder::isSafeRelativePath(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QStringList segments = path.split(u'/');
    return std::all_of(segments.cbegin(), segments.cend(), isSafeName);
}

// Only one leading slash is dropped: "/docs/x.dll" is tested as "docs/x.dll", while "//x" still
// has an empty first segment.
bool EditionFolder::isSafeRemotePath(const QString &path)
{
    return isSafeRelativePath(path.startsWith(u'/') ? path.mid(1) : path);
}

// m_ftpFolder is put in front as it stands, so it must bring its own trailing slash: "Pellamo/"
// and "ver.dll" give "Pellamo/ver.dll". userCode is looked at for Folder::User only.
std::optional<QString> EditionFolder::remotePath(Folder folder, const QString &fileName, const QString &userCode) const
{
    if (!isSafeName(fileName))
        return std::nullopt;
    switch (folder) {
    case Folder::Root:
        return m_ftpFolder + fileName;
    case Folder::User:
        if (!isSafeName(userCode))
            return std::nullopt;
        return m_ftpFolder + QStringLiteral("users/") + userCode + u'/' + fileName;
    case Folder::Docs:
        return m_ftpFolder + QStringLiteral("docs/") + fileName;
    case Folder::Actions:
        return m_ftpFolder + QStringLiteral("actions/") + fileName;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return std::nullopt;
}

std::optional<QString> EditionFolder::rootFile(const QString &fileName) const
{
    return remotePath(Folder::Root, fileName);
}

std::optional<QString> EditionFolder::userFile(const QString &userCode, const QString &fileName) const
{
    return remotePath(Folder::User, fileName, userCode);
}

std::optional<QString> EditionFolder::userOrRootFile(const QString &userCode, const QString &fileName) const
{
    return userCode.isEmpty() ? rootFile(fileName) : userFile(userCode, fileName);
}

std::optional<QString> EditionFolder::docsFile(const QString &fileName) const
{
    return remotePath(Folder::Docs, fileName);
}

std::optional<QString> EditionFolder::actionsFile(const QString &fileName) const
{
    return remotePath(Folder::Actions, fileName);
}

namespace EditionFiles {
namespace {

// The underscore goes between parts only, so a prefix must bring its own: "durvel_" with "12" and
// "C7" gives "durvel_12_C7.dll".
QString script(const QString &prefix, const QStringList &parts)
{
    return prefix + parts.join(u'_') + QStringLiteral(".dll");
}

} // namespace

QString orderScript(const QString &orderNumber, const QString &userCode)
{
    return script(QStringLiteral("durvel_"), {orderNumber, userCode});
}

QString receiptPaymentScript(const QString &customerCode, const QString &dateTime14)
{
    return script(QStringLiteral("durvel_"), {customerCode, dateTime14});
}

QString deviceToken(const QString &deviceId, const QString &timeStamp)
{
    return script(QStringLiteral("durvel_token_"), {deviceId, timeStamp});
}

// This prefix has no closing underscore and there is a single part, so device "A1" gives
// "durvel_passwordA1.dll".
QString passwordChange(const QString &deviceId)
{
    return script(QStringLiteral("durvel_password"), {deviceId});
}

QString registrationRecord(const QString &timeStamp)
{
    return script(QStringLiteral("Durvel_"), {timeStamp});
}

QString sessionStatistics(const QString &sessionNumber, const QString &userCode)
{
    return script(QStringLiteral("sessions_"), {sessionNumber, userCode});
}

QString forgottenPasswordRequest(const QString &timeStamp)
{
    return script(QStringLiteral("req_"), {timeStamp});
}

QString registrationRequest(const QString &timeStamp)
{
    return script(QStringLiteral("newuser_"), {timeStamp});
}

QString question(const QString &timeStamp)
{
    return script(QStringLiteral("consulta_"), {timeStamp});
}

QString documentCopyRequest(const QString &timeStamp)
{
    return script(QStringLiteral("reqdoc_"), {timeStamp});
}

QString newsletterRequest(const QString &timeStamp, const QString &userCode)
{
    return script(QStringLiteral("mail_"), {timeStamp, userCode});
}

} // namespace EditionFiles
