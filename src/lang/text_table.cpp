/*
 * Turns JSON objects into a map from key to texts. textsOf() decides what counts as text for both
 * fromJson() and applyOverrides(), while fromFile() adds the reading and parsing in front of
 * fromJson().
 */
#include "lang/text_table.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

std::optional<QStringList> textsOf(const QJsonValue &value)
{
    if (value.isString())
        return QStringList{value.toString()};
    // An empty list is refused, so each stored entry has at least one text; Lang::text() takes the
    // first without checking.
    if (!value.isArray() || value.toArray().isEmpty())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue &item : value.toArray()) {
        // One item that is not a string rejects the whole list, not just that item.
        if (!item.isString())
            return std::nullopt;
        texts.append(item.toString());
    }
    return texts;
}

} // namespace

TextTable TextTable::fromJson(const QJsonObject &object, QString *error)
{
    TextTable table;
    QStringList skipped;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (const auto texts = textsOf(it.value()))
            table.m_texts.insert(it.key(), *texts);
        else
            skipped.append(it.key());
    }
    // Written on success as well, so an old message is cleared and an empty string means nothing
    // was skipped.
    if (error)
        *error =
            skipped.isEmpty() ? QString() : QStringLiteral("entries not text: ") + skipped.join(QLatin1String(", "));
    return table;
}

TextTable TextTable::fromFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + QStringLiteral(": ") + file.errorString();
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        if (error)
            *error = path + QStringLiteral(": ") + parseError.errorString();
        return {};
    }
    return fromJson(document.object(), error);
}

bool TextTable::isValid() const
{
    return m_texts.contains(QStringLiteral("settings_nav_language_es"));
}

std::optional<QStringList> TextTable::find(const QString &key) const
{
    const auto it = m_texts.constFind(key);
    if (it == m_texts.constEnd())
        return std::nullopt;
    return *it;
}

void TextTable::applyOverrides(const QJsonObject &overrides)
{
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        // An override of another shape is passed over silently and the key keeps its earlier text.
        if (const auto texts = textsOf(it.value()))
            m_texts.insert(it.key(), *texts);
    }
}
