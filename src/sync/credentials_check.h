#pragma once

#include "app/failure.h"
#include "engine/platform/directories.h"
#include "sync/ftp_connection.h"
#include "sync/order_sending.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The credentials the device remembers for the signed-in user, in "credenciales.dll" of the
// caches directory: line 1 the user code, line 2 the SHA-256 digest of the password (64 hex
// digits), LF between them. Only the digest is ever kept, in a file only the app's user may
// read (mode 0600), so the password itself never lies on the device.
namespace StoredCredentials {

struct Credentials
{
    QString userCode;
    QString passwordDigest; // 64 lower-case hex digits
};

QString fileName();                               // "credenciales.dll"
QString filePath(const Directories &directories); // in the caches directory

// Writes the file for a user and the password as typed (written whole, then put in place).
Status store(const Directories &directories, const QString &userCode, const QString &password);
bool exists(const Directories &directories);
// The file's two lines; none when the file is missing or has no second line. A second line
// that is not a digest (a file of an older version that kept the password itself) is turned
// into the digest of that password, blanks removed, and the file is rewritten with the digest
// at once, so the password in clear does not outlive its first read.
std::optional<Credentials> read(const Directories &directories);
void remove(const Directories &directories);

// The server's password files of a user: "<code>.nd" holds the digest, "<code>.dll" the
// password. Only the last line of the file counts (a final line end adds no line), with every
// blank removed; an empty file never matches.
enum class ServerFile { Digest, Password };
bool matches(const QString &passwordDigest, const QByteArray &serverFile, ServerFile kind);

// A user code that may name a folder of the edition: one path segment that is not hidden and
// holds no "..". Anything else is refused before it reaches the server.
bool isAcceptableUserCode(const QString &userCode);

// The password digest against the user's files on the server, each read straight into
// memory (nothing of it reaches the disk). The first file of `order` that the server
// has decides; the other is asked for only when the first is not there (the server refuses
// the file itself). A server that cannot be reached, drops the line, refuses the session or
// fails (4xx), or sends a file far larger than a password file is no verdict on the
// password: Unreachable, never Mismatch.
//
//     order         who asks
//     DigestFirst   the remembered digest (silent sign-in, the check before an order)
//     PasswordFirst a password typed in the form (login, old password of a change)
enum class FileOrder { DigestFirst, PasswordFirst };
enum class Verdict { Match, Mismatch, NoServerFile, Unreachable };
struct ServerCheck
{
    Verdict verdict = Verdict::NoServerFile;
    ServerFile answered = ServerFile::Digest; // which file decided (Match and Mismatch)
};
ServerCheck verifyOnServer(const FtpConnection &ftp, const QString &ftpFolder, const QString &userCode,
                           const QString &passwordDigest, FileOrder order);

} // namespace StoredCredentials

// validacioUsuari: before an order leaves the device, checks that the password remembered for
// the signed-in user is still the one the back office holds, then registers the coupon use
// (when coupons are shown) and sends the order (OrderSending::sendOrder).
//
// The user's digest file is asked for first; a back office that offers only the password file
// is checked against the digest of that file's last line. The file is fetched into "user.dll"
// of the caches directory and deleted as soon as it has been read.
//
// Nothing is sent, the cart is left as it was and the busy indicator is hidden 100 ms later
// when: the network or the FTP server does not answer (NoNetwork); the remembered credentials
// lack the password line, or neither server file is there, or the password does not match
// (LoginFailed). The caller tells the user (OrderSendingScreen::presentRefusal). With no credentials
// remembered the order is sent at once: the sign-in remembers them only when the user asks it
// to, and it checked the password itself.
namespace CredentialsCheck {

enum class Result { Sent, SendFailed, NoNetwork, LoginFailed };

Result checkAndSend(OrderSendingContext &context, const std::function<bool()> &internetReachable);

} // namespace CredentialsCheck
