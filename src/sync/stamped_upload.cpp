#include "sync/stamped_upload.h"

namespace StampedUpload {

namespace {

// More seconds than any burst of requests from one edition needs; a server that answers
// "taken" to every name stops here instead of looping.
constexpr int secondsToTry = 60;

} // namespace

QString stamp(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyyMMddHHmmss"));
}

Result<QString> freeName(const FtpConnection &ftp, const QDateTime &now,
                         const std::function<std::optional<QString>(const QString &stamp)> &remoteFor)
{
    for (int second = 0; second < secondsToTry; ++second) {
        const std::optional<QString> remote = remoteFor(stamp(now.addSecs(second)));
        if (!remote)
            return Failure{Failure::Kind::InvalidRequest, QStringLiteral("no remote name for the upload")};
        const Result<bool> taken = ftp.exists(*remote);
        if (!taken)
            return taken.failure();
        if (!*taken)
            return *remote;
    }
    return Failure{Failure::Kind::UnexpectedReply, QStringLiteral("every stamped name of a minute is taken")};
}

} // namespace StampedUpload
