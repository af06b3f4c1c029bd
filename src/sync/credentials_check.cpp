#include "sync/credentials_check.h"

#include "app/log.h"
#include "app/text_split.h"
#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/platform/crypto.h"
#include "sales/coupon_usage_online.h"
#include "sync/edition_folder.h"
#include "sync/edition_ftp.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace StoredCredentials {

namespace {

QString withoutBlanks(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

bool isDigest(const QString &text)
{
    if (text.size() != 64)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
    });
}

// The last line of a file, CR LF or LF ended; "" for an empty file.
QString lastLine(const QByteArray &content)
{
    QString text = QString::fromUtf8(content);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.section(QLatin1Char('\n'), -1);
}

} // namespace

QString fileName()
{
    return QStringLiteral("credenciales.dll");
}

QString filePath(const Directories &directories)
{
    return directories.filePath(Directories::Base::Caches, fileName());
}

namespace {

// Written whole and then put in place, readable by the app's user alone.
Status write(const Directories &directories, const Credentials &credentials)
{
    QSaveFile file(filePath(directories));
    if (!file.open(QIODevice::WriteOnly))
        return Failure{Failure::Kind::LocalFile, file.errorString()};
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write((credentials.userCode + QLatin1Char('\n') + credentials.passwordDigest).toUtf8());
    if (!file.commit())
        return Failure{Failure::Kind::LocalFile, file.errorString()};
    return {};
}

} // namespace

Status store(const Directories &directories, const QString &userCode, const QString &password)
{
    return write(directories, {userCode, Crypto::sha256Hex(withoutBlanks(password))});
}

bool exists(const Directories &directories)
{
    return QFile::exists(filePath(directories));
}

std::optional<Credentials> read(const Directories &directories)
{
    QFile file(filePath(directories));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = TextSplit::splitPieces(QString::fromUtf8(file.readAll()), QStringLiteral("\n"));
    file.close();
    if (lines.size() < 2)
        return std::nullopt;
    const QString second = withoutBlanks(lines.at(1)).trimmed();
    if (isDigest(second))
        return Credentials{lines.at(0).trimmed(), second.toLower()};
    // The password of an older version, in clear: the first read replaces it by its digest.
    const Credentials credentials{lines.at(0).trimmed(), Crypto::sha256Hex(second)};
    if (const Status rewritten = write(directories, credentials); !rewritten) {
        // Kept in clear rather than lost: the user stays remembered and the next read tries again.
        AppLog::debugPrint(QStringLiteral("credentials"), QStringLiteral("read"),
                           QStringLiteral("could not replace the password by its digest: ") + rewritten.failure().text);
    }
    return credentials;
}

void remove(const Directories &directories)
{
    QFile::remove(filePath(directories));
}

bool matches(const QString &passwordDigest, const QByteArray &serverFile, ServerFile kind)
{
    const QString line = withoutBlanks(lastLine(serverFile)).trimmed();
    if (line.isEmpty() || passwordDigest.isEmpty())
        return false;
    if (kind == ServerFile::Digest)
        return isDigest(line) && line.toLower() == passwordDigest.toLower();
    return Crypto::sha256Hex(line) == passwordDigest.toLower();
}

bool isAcceptableUserCode(const QString &userCode)
{
    return EditionFolder::isSafeName(userCode) && !userCode.startsWith(QLatin1Char('.'))
        && !userCode.contains(QStringLiteral(".."));
}

namespace {

// One of the user's password files as the server has it.
struct Fetched
{
    enum class Outcome { Read, Missing, Unreachable } outcome = Outcome::Missing;
    QByteArray content;
};

// The most a password file may hold: a digest or a password, on a line or a few. A server
// that sends more is failing, and a file that large is never read into memory.
constexpr qint64 maxUserFileBytes = 16 * 1024;

// Fetches one of the user's password files and reads it. A refusal of the server (no such
// file) is Missing; every other failure is Unreachable, so that a server that is down or
// misbehaves never reads as a wrong user.
Fetched fetch(const FtpConnection &ftp, const QString &ftpFolder, const QString &userCode, const QString &name)
{
    const std::optional<QString> remote = EditionFolder(ftpFolder).userFile(userCode, name);
    if (!remote)
        return {};
    const Result<QByteArray> arrived = ftp.read(*remote, maxUserFileBytes);
    if (!arrived) {
        AppLog::debugPrint(QStringLiteral("credentials"), name, arrived.failure().text);
        return {isMissingFile(arrived.failure()) ? Fetched::Outcome::Missing : Fetched::Outcome::Unreachable, {}};
    }
    return {Fetched::Outcome::Read, *arrived};
}

QString serverFileName(const QString &userCode, ServerFile kind)
{
    return kind == ServerFile::Digest ? EditionFiles::userPasswordDigest(userCode)
                                      : EditionFiles::userPassword(userCode);
}

} // namespace

ServerCheck verifyOnServer(const FtpConnection &ftp, const QString &ftpFolder, const QString &userCode,
                           const QString &passwordDigest, FileOrder order)
{
    if (!isAcceptableUserCode(userCode))
        return {};
    const ServerFile first = order == FileOrder::DigestFirst ? ServerFile::Digest : ServerFile::Password;
    const ServerFile second = first == ServerFile::Digest ? ServerFile::Password : ServerFile::Digest;
    for (const ServerFile kind : {first, second}) {
        const Fetched file = fetch(ftp, ftpFolder, userCode, serverFileName(userCode, kind));
        if (file.outcome == Fetched::Outcome::Unreachable)
            return {Verdict::Unreachable, kind};
        if (file.outcome == Fetched::Outcome::Read)
            return {matches(passwordDigest, file.content, kind) ? Verdict::Match : Verdict::Mismatch, kind};
    }
    return {};
}

} // namespace StoredCredentials

namespace CredentialsCheck {

namespace {

// Nothing goes: the busy indicator goes a moment later, and the caller tells the user why.
void refuse(OrderSendingContext &context)
{
    OrderSending::hideBusyIndicatorLater(context);
}

StoredCredentials::Verdict checkRemembered(const OrderSendingContext &context,
                                           const StoredCredentials::Credentials &stored)
{
    const AppState &app = context.sales.app;
    return StoredCredentials::verifyOnServer(editionFtpConnection(app.settings, context.ftpOptions),
                                             app.settings.ftpFolder, stored.userCode, stored.passwordDigest,
                                             StoredCredentials::FileOrder::DigestFirst)
        .verdict;
}

} // namespace

Result checkAndSend(OrderSendingContext &context, const std::function<bool()> &internetReachable)
{
    if (internetReachable && !internetReachable()) {
        refuse(context);
        return Result::NoNetwork;
    }
    // The sign-in remembers the credentials only when the user asks for it, and it checked the
    // password itself: with nothing remembered there is nothing left to check.
    if (StoredCredentials::exists(context.sales.app.directories)) {
        const std::optional<StoredCredentials::Credentials> stored =
            StoredCredentials::read(context.sales.app.directories);
        const StoredCredentials::Verdict verdict =
            stored ? checkRemembered(context, *stored) : StoredCredentials::Verdict::NoServerFile;
        // A server that cannot be reached says nothing of the password.
        if (verdict == StoredCredentials::Verdict::Unreachable) {
            refuse(context);
            return Result::NoNetwork;
        }
        if (verdict != StoredCredentials::Verdict::Match) {
            refuse(context);
            return Result::LoginFailed;
        }
    }
    if (context.couponUsage && shouldShowCoupons(context.sales.app, context.sales.data))
        context.couponUsage->registerUse();
    return OrderSending::sendOrder(context) == OrderSending::Outcome::Sent ? Result::Sent : Result::SendFailed;
}

} // namespace CredentialsCheck
