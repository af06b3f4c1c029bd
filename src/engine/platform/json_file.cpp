/*
 * Parses, reads and writes JSON, reporting failure through the return value and, when the caller
 * passed a pointer, a message. read() hands the file's bytes to parse() and puts the path in front
 * of the message parse() gives back.
 */
#include "engine/platform/json_file.h"

#include <QFile>
#include <QSaveFile>

namespace JsonFile {
namespace {

// T{} is the caller's own failure value, an empty optional or false, so a failing branch is a
// single return.
template<typename T>
T fail(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
    return T{};
}

} // namespace

std::optional<QJsonDocument> parse(const QByteArray &text, QString *errorMessage)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error == QJsonParseError::NoError)
        return document;
    return fail<std::optional<QJsonDocument>>(
        errorMessage, QStringLiteral("invalid JSON at character %1: %2").arg(error.offset).arg(error.errorString()));
}

std::optional<QJsonDocument> read(const QString &path, QString *errorMessage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail<std::optional<QJsonDocument>>(errorMessage,
                                                  QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    QString parseError;
    std::optional<QJsonDocument> document = parse(file.readAll(), &parseError);
    if (!document)
        return fail<std::optional<QJsonDocument>>(errorMessage, QStringLiteral("%1: %2").arg(path, parseError));
    return document;
}

bool write(const QString &path, const QJsonDocument &document, QString *errorMessage, QJsonDocument::JsonFormat format)
{
    QSaveFile file(path);
    const QByteArray text = document.toJson(format);
    // The tests short-circuit: commit() is reached only when every byte was accepted. Otherwise
    // the QSaveFile is destroyed uncommitted and the old file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return fail<bool>(errorMessage, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

} // namespace JsonFile
