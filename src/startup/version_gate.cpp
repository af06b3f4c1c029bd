#include "startup/version_gate.h"

#include "app/app_state.h"
#include "app/log.h"
#include "engine/core/engine.h"
#include "engine/platform/alerts.h"
#include "engine/platform/directories.h"
#include "lang/lang.h"
#include "modules/network_alert.h"
#include "modules/shell.h"
#include "startup/startup_context.h"
#include "sync/edition_folder.h"
#include "sync/ftp_connection.h"

namespace VersionGate {

bool isVersionListed(const QByteArray &list, const QString &version)
{
    const QByteArray wanted = version.toUtf8();
    for (QByteArray line : list.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line == wanted)
            return true;
    }
    return false;
}

namespace {

void refuseVersion(StartupContext &context)
{
    AppControl &control = context.shell.app();
    control.showFirstScreen();
    const Alert alert{Lang::text(QStringLiteral("error_app_version")),
                      Lang::text(QStringLiteral("error_app_version_update_required")),
                      {Lang::text(QStringLiteral("action_exit"))}};
    context.engine.alerts().show(alert, [&control](int) { control.exit(); });
}

// A list of version numbers, a line each: one far larger is not one.
constexpr qint64 maxListBytes = 1024 * 1024;

// The version list's content, read straight from the server.
Result<QByteArray> downloadList(StartupContext &context)
{
    const std::optional<QString> remote =
        EditionFolder(context.app.settings.ftpFolder).rootFile(EditionFiles::versionList());
    if (!remote)
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("unsafe edition folder")};
    return context.ftp().read(*remote, maxListBytes);
}

} // namespace

Status checkVersion(StartupContext &context)
{
    if (!context.checkInternet()) {
        showAlertNetworkExitApplication(context.shell.app());
        return Failure{Failure::Kind::Network, QStringLiteral("no network")};
    }
    AppState &app = context.app;
    const Result<QByteArray> list = downloadList(context);
    if (!list) {
        AppLog::debugPrint(QStringLiteral("version"), QStringLiteral("CheckVersion"),
                           QStringLiteral("no version list (") + list.failure().text
                               + QStringLiteral("); the version counts as valid"));
        app.validVersion = true;
        return {};
    }
    app.validVersion = isVersionListed(*list, app.settings.appversion);
    if (!app.validVersion)
        refuseVersion(context);
    return {};
}

} // namespace VersionGate
