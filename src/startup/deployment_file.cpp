#include "startup/deployment_file.h"

#include "app/settings_registry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace Deployment {

Reading read()
{
    Reading reading;
    const QString path = qEnvironmentVariable(environmentVariable);
    if (path.isEmpty())
        return reading;
    const QString variable = QString::fromLatin1(environmentVariable);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.problems << QStringLiteral("%1: %2 cannot be read (%3)").arg(variable, path, file.errorString());
        return reading;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        const QString reason =
            error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not an object");
        reading.problems << QStringLiteral("%1: %2 is not a JSON object of settings (%3)").arg(variable, path, reason);
        return reading;
    }
    const QStringList rejected = SettingsRegistry::applyDeploymentValues(reading.edition, document.object());
    if (!rejected.isEmpty())
        reading.problems
            << QStringLiteral("%1: %2: not applied: %3").arg(variable, path, rejected.join(QStringLiteral(", ")));
    return reading;
}

} // namespace Deployment
