#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <optional>

// JSON text and files over QJsonDocument, with the two things it lacks: a readable error
// (what went wrong and where) and a file write that never leaves half a file.
namespace JsonFile {

// Parses JSON text (an object or an array, as QJsonDocument takes); nothing when it does not
// parse, with the parser's message and the character offset in `errorMessage`.
std::optional<QJsonDocument> parse(const QByteArray &text, QString *errorMessage = nullptr);

std::optional<QJsonDocument> read(const QString &path, QString *errorMessage = nullptr);

// Writes through a temporary file renamed over `path` at the end (QSaveFile).
bool write(const QString &path, const QJsonDocument &document, QString *errorMessage = nullptr,
           QJsonDocument::JsonFormat format = QJsonDocument::Indented);

} // namespace JsonFile
