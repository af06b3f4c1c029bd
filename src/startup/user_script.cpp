#include "startup/user_script.h"

#include "app/log.h"
#include "engine/core/error_hook.h"
#include "engine/network/http_transfer.h"
#include "sync/edition_folder.h"

#include <QFile>
#include <QUrl>

namespace UserScript {

QString scriptUrl(const QString &editionUrl, const QString &userCode)
{
    if (editionUrl.isEmpty() || !EditionFolder::isSafeName(userCode))
        return {};
    return editionUrl + QStringLiteral("users/") + QString::fromLatin1(QUrl::toPercentEncoding(userCode))
        + QStringLiteral("/DurvelPC.dll");
}

QPointer<HttpTransfer> fetchUserScript(const QString &editionUrl, const QString &userCode, const QString &scriptPath,
                                       Import import, const ErrorHook &errors, QObject *context)
{
    const QString address = scriptUrl(editionUrl, userCode);
    if (address.isEmpty()) {
        AppLog::debugPrint(QStringLiteral("sincro"), QStringLiteral("checkSincro"),
                           QStringLiteral("no script address"));
        return {};
    }
    HttpRequest request{QUrl(address)};
    request.timeoutMs = 60000;
    request.targetFile = scriptPath;
    return HttpTransfer::start(
        request,
        [import = std::move(import), &errors](const HttpEvent &event) {
            if (event.phase != HttpEvent::Phase::Ended)
                return;
            if (event.isError || event.savedFile.isEmpty()) {
                AppLog::debugPrint(QStringLiteral("sincro"), QStringLiteral("checkSincro"),
                                   QStringLiteral("no script: ") + event.errorMessage);
                return;
            }
            if (QFile(event.savedFile).size() == 0) {
                QFile::remove(event.savedFile);
                return;
            }
            if (import)
                errors.guard([&] { import(event.savedFile); });
        },
        context);
}

} // namespace UserScript
