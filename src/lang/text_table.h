#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The texts of one language by key, as the language files hold them: a key maps to one text,
// or to a list of texts where a caller picks one by count (the coupon requirement sentences
// hold one for a single objective and one for several).
class TextTable
{
public:
    TextTable() = default;

    // A table from a JSON object of key -> text or key -> [texts]; entries of any other
    // shape are skipped and named in *error.
    static TextTable fromJson(const QJsonObject &object, QString *error = nullptr);
    // The same from a resource or file path; an unreadable or malformed file gives an
    // empty table and the reason in *error.
    static TextTable fromFile(const QString &path, QString *error = nullptr);

    // A table counts only when it names the Spanish language ("settings_nav_language_es"),
    // the one key every complete language file has; a broken or foreign file is not used.
    bool isValid() const;
    bool isEmpty() const { return m_texts.isEmpty(); }
    qsizetype size() const { return m_texts.size(); }
    QStringList keys() const { return m_texts.keys(); }

    // The texts of a key, or nothing when the table lacks it.
    std::optional<QStringList> find(const QString &key) const;

    // Replaces the texts of the keys the overrides name (same shape as fromJson); every
    // other key keeps its text.
    void applyOverrides(const QJsonObject &overrides);

private:
    QHash<QString, QStringList> m_texts;
};
