#include "startup/start_up_files.h"

#include "app/app_state.h"
#include "engine/platform/directories.h"
#include "modules/network_alert.h"
#include "modules/shell.h"
#include "startup/startup_context.h"
#include "sync/edition_folder.h"
#include "sync/ftp_connection.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace StartUpFiles {
namespace {

QString readText(const QString &path, bool *opened = nullptr)
{
    QFile file(path);
    const bool ok = file.open(QIODevice::ReadOnly);
    if (opened)
        *opened = ok;
    return ok ? QString::fromUtf8(file.readAll()) : QString();
}

bool downloadRootFile(StartupContext &context, const QString &fileName)
{
    const std::optional<QString> remote = EditionFolder(context.app.settings.ftpFolder).rootFile(fileName);
    return remote && context.ftp().download({context.app.cacheDirectory, fileName, *remote});
}

// A registration form with at least one field, or nothing.
std::optional<QJsonObject> formWithFields(const QString &text)
{
    const QJsonValue value = decodeJson(text);
    if (!value.isObject())
        return std::nullopt;
    const QJsonValue fields = value.toObject().value(QStringLiteral("fields"));
    if (!fields.isArray() || fields.toArray().isEmpty())
        return std::nullopt;
    return value.toObject();
}

} // namespace

void getFtpJsonByFilename(StartupContext &context, const QString &fileName,
                          const std::function<void(const QString &)> &onSuccess, const std::function<void()> &onError)
{
    if (fileName.isEmpty() || !context.checkInternet() || !downloadRootFile(context, fileName)) {
        onError();
        return;
    }
    onSuccess(readText(context.app.directories.filePath(Directories::Base::Caches, fileName)));
}

QJsonValue decodeJson(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonObject();
    if (document.isArray())
        return document.array();
    return document.object();
}

void loadRegistrationForm(StartupContext &context)
{
    QString &form = context.app.settings.regExtraFields;
    const QString fallback = form;
    if (!context.checkInternet()) {
        showAlertNetworkExitApplication(context.shell.app());
        return;
    }
    const QString fileName = EditionFiles::registrationFields();
    QString text; // a failed download yields no fields
    if (downloadRootFile(context, fileName)) {
        bool opened = false;
        text = readText(context.app.directories.filePath(Directories::Base::Caches, fileName), &opened);
        if (!opened)
            text = fallback;
    }
    std::optional<QJsonObject> loaded = formWithFields(text);
    if (!loaded) {
        const QJsonValue edition = decodeJson(fallback);
        loaded = edition.isObject() ? edition.toObject() : QJsonObject();
        if (!loaded->value(QStringLiteral("fields")).isArray())
            loaded->insert(QStringLiteral("fields"), QJsonArray());
    }
    form = QString::fromUtf8(QJsonDocument(*loaded).toJson(QJsonDocument::Compact));
}

void updateReviewVersions(StartupContext &context)
{
    AppState &app = context.app;
    bool &reviewVersion = context.reviewVersion;
    reviewVersion = false;
    getFtpJsonByFilename(
        context, EditionFiles::versionsUnderReview(),
        [&app, &reviewVersion](const QString &text) {
            const QJsonValue list = decodeJson(text);
            if (!list.isArray())
                return;
            for (const QJsonValue &version : list.toArray()) {
                if (version.isString() && version.toString() == app.settings.appversion) {
                    reviewVersion = true;
                    break;
                }
            }
            // aplicaReviewVersion
            if (reviewVersion && app.platform != QLatin1String("android"))
                app.settings.registration = false;
        },
        [] {});
}

} // namespace StartUpFiles
