#include "app/log.h"

#include <QDebug>
#include <QFile>

#include <ctime>

namespace AppLog {
namespace {

bool debugOutputEnabled = false;

QByteArray localTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[128];
    // The log's date is the platform's standard form by contract, whatever its year digits.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-y2k"
    const std::size_t length = std::strftime(text, sizeof text, "%c", &local);
#pragma GCC diagnostic pop
    return QByteArray(text, qsizetype(length));
}

} // namespace

QString logFilePath(const Directories &directories)
{
    return directories.filePath(Directories::Base::Documents, QStringLiteral("log.txt"));
}

void appendLog(const QString &logFile, const QString &message)
{
    // Append mode writes the same bytes as reading the file back and rewriting it, without
    // the rewrite; a file that cannot be opened loses the entry, as nothing can be shown.
    QFile file(logFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(localTimestamp() + " --> " + message.toUtf8() + '\n');
}

void setDebugOutputEnabled(bool enabled)
{
    debugOutputEnabled = enabled;
}

bool isDebugOutputEnabled()
{
    return debugOutputEnabled;
}

void debugPrint(const QString &module, const QString &function, const QString &message)
{
    if (!debugOutputEnabled)
        return;
    qDebug().noquote() << module + QStringLiteral(" > ") + function + QStringLiteral(" > ") + message;
}

} // namespace AppLog
