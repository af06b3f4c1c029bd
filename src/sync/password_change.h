#pragma once

#include "app/failure.h"
#include "engine/platform/directories.h"
#include "sync/credentials_check.h"
#include "sync/ftp_connection.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The change of a user's password, in the two uploads the back office expects, and the
// request for a forgotten one. Each upload goes through the scratch file "token.dll" of the
// documents directory, deleted as soon as its upload has ended: a file that holds a password
// never stays on the device.
//
//     first   docs/durvel_password<device>.dll   UPDATE CLIENTS_NDCATALOGO ... (CR LF)
//     second  users/<code>/<code>.nd             code LF digest      (the digest file answered)
//        or   users/<code>/<code>.dll            the password alone  (the password file answered)
//
// The second goes only once the first has reached the server; a failure of either is the
// caller's to show. After a failed second upload the back office has the new password while
// the user's file keeps the old one, which therefore still signs in.
namespace PasswordChange {

struct Request
{
    QString userCode;
    QString customerCode; // codic_client of the signed-in customer's own row
    QString deviceId;
    QString ftpFolder;
    QString newPassword;
    StoredCredentials::ServerFile form = StoredCredentials::ServerFile::Password; // the file that answered
};

// A new password the check of a typed password can match later: not empty, without blanks
// (they are removed from the server's lines) and without control characters.
bool isAcceptable(const QString &password);

// The statement for the back office: both values through the one SQL escape.
QByteArray backOfficeStatement(const QString &customerCode, const QString &newPassword);
// The user's password file in the form of the one that answered the check.
QByteArray passwordFile(const QString &userCode, const QString &newPassword, StoredCredentials::ServerFile form);

Status sendToBackOffice(const Directories &directories, const FtpConnection &ftp, const Request &request);
Status replacePasswordFile(const Directories &directories, const FtpConnection &ftp, const Request &request);

} // namespace PasswordChange

namespace ForgottenPassword {

// "actions/req_<time>.dll" holding the user code and a line feed, named by the first second
// from `now` whose name the server does not have yet; written as "Tmp/alta.dll" of the caches
// directory.
Status send(const Directories &directories, const FtpConnection &ftp, const QString &ftpFolder, const QString &userCode,
            const QDateTime &now);

} // namespace ForgottenPassword
