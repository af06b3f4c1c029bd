#pragma once

#include <QString>

#include <optional>

// The layout of the edition's folder on the FTP server, and the one place where remote names
// are built. Every remote name is the edition folder (the `FtpFolder` setting, e.g.
// "Pellamo/") followed by one of the layout's folders and a file name:
//
//   root        ver.dll, version_en_revision.json, cliente.json, fileinfo.dll, packages, _BDD.zip
//   users/<code>/   the signed-in user's packages, fileinfo.dll, password files
//   docs/       order, receipt, token, password-change and registration scripts (uploads)
//   actions/    statistics and request scripts (uploads)
//
// Names made from outside data (user codes, order numbers, device ids, document names) are
// checked here: a name is one path segment, so it can never reach another folder.
class EditionFolder
{
public:
    enum class Folder { Root, User, Docs, Actions };

    explicit EditionFolder(QString ftpFolder);

    const QString &ftpFolder() const { return m_ftpFolder; }

    // FtpFolder + folder + fileName; std::nullopt when the file name, or for Folder::User the
    // user code, is not a safe name.
    std::optional<QString> remotePath(Folder folder, const QString &fileName, const QString &userCode = {}) const;
    std::optional<QString> rootFile(const QString &fileName) const;
    std::optional<QString> userFile(const QString &userCode, const QString &fileName) const;
    // The user's folder when a user is signed in (userCode not empty), else the root: where
    // the data-update times and the packages of the anonymous edition lie.
    std::optional<QString> userOrRootFile(const QString &userCode, const QString &fileName) const;
    std::optional<QString> docsFile(const QString &fileName) const;
    std::optional<QString> actionsFile(const QString &fileName) const;

    // One path segment: FileSafeCode::isPlainFileName, the app's one check of such names.
    static bool isSafeName(const QString &name);
    // Segments joined by "/", each a safe name (so no absolute path, no "..", no "//").
    static bool isSafeRelativePath(const QString &path);
    // A remote path: a safe relative path, optionally below the login folder's root "/".
    static bool isSafeRemotePath(const QString &path);

    // The local working folder of the layout (in the caches directory); it is never on the
    // server.
    static QString localTemporaryFolder() { return QStringLiteral("Tmp"); }

private:
    QString m_ftpFolder;
};

// The file names of the layout. Composed names take outside data; EditionFolder checks the
// result when it is turned into a remote path.
namespace EditionFiles {

inline QString versionList()
{
    return QStringLiteral("ver.dll");
}
inline QString versionsUnderReview()
{
    return QStringLiteral("version_en_revision.json");
}
inline QString registrationFields()
{
    return QStringLiteral("cliente.json");
}
inline QString updateTimes()
{
    return QStringLiteral("fileinfo.dll");
}
inline QString dataPackage()
{
    return QStringLiteral("PELLAMO2.zip");
}
inline QString documentsPackage()
{
    return QStringLiteral("DocComerciales.zip");
}
inline QString supportDatabase()
{
    return QStringLiteral("_BDD.zip");
}

inline QString userPassword(const QString &userCode)
{
    return userCode + QStringLiteral(".dll");
}
inline QString userPasswordDigest(const QString &userCode)
{
    return userCode + QStringLiteral(".nd");
}

// docs/
QString orderScript(const QString &orderNumber, const QString &userCode);
QString receiptPaymentScript(const QString &customerCode, const QString &dateTime14);
QString deviceToken(const QString &deviceId, const QString &timeStamp);
QString passwordChange(const QString &deviceId);
QString registrationRecord(const QString &timeStamp);

// actions/
QString sessionStatistics(const QString &sessionNumber, const QString &userCode);
QString forgottenPasswordRequest(const QString &timeStamp);
QString registrationRequest(const QString &timeStamp);
QString question(const QString &timeStamp);
QString documentCopyRequest(const QString &timeStamp);
QString newsletterRequest(const QString &timeStamp, const QString &userCode);

} // namespace EditionFiles
