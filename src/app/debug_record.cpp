/*
 * Turns a nested record into indented text for the debug output. Two helpers call each other: one
 * walks the members of a map or list, the other writes a single member and goes back to the first
 * when its value is itself a record. Masking happens in the walk over a map, where the member
 * names are known.
 */
#include "app/debug_record.h"

#include "app/log.h"
#include "app/settings_registry.h"

#include <QStringList>

namespace DebugRecord {
namespace {

// Declared ahead because the two helpers are mutually recursive.
void appendValue(QStringList &lines, const QString &indent, const QString &label, const QVariant &value);

void appendMembers(QStringList &lines, const QString &indent, const QVariant &record)
{
    if (record.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = record.toMap();
        // The mask replaces the value before it is passed on, so a secret member that holds a
        // whole record prints as one masked line and is never opened.
        for (auto it = map.begin(); it != map.end(); ++it)
            appendValue(lines, indent, it.key(), isSecretName(it.key()) ? QVariant(SecretText::mask()) : it.value());
        return;
    }
    const QVariantList list = record.toList();
    // List items have no names, so they are labelled by position from 1.
    for (qsizetype i = 0; i < list.size(); ++i)
        appendValue(lines, indent, QString::number(i + 1), list[i]);
}

void appendValue(QStringList &lines, const QString &indent, const QString &label, const QVariant &value)
{
    const bool nested = value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList;
    if (!nested) {
        lines.append(indent + QLatin1Char('[') + label + QLatin1String("] = ") + value.toString());
        return;
    }
    // A map holding b = 1 under the name a prints as "[a] = {", then "[b] = 1" two blanks deeper,
    // then "}" back at the indent of a.
    lines.append(indent + QLatin1Char('[') + label + QLatin1String("] = {"));
    appendMembers(lines, indent + QLatin1String("  "), value);
    lines.append(indent + QLatin1Char('}'));
}

} // namespace

bool isSecretName(const QString &name)
{
    static const QStringList kPaymentAndPasswordNames{QStringLiteral("TPV_Clave"), QStringLiteral("clave"),
                                                      QStringLiteral("password")};
    if (kPaymentAndPasswordNames.contains(name, Qt::CaseInsensitive))
        return true;
    for (const SettingEntry &entry : SettingsRegistry::entries()) {
        if (entry.isSecret() && entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString format(const QVariant &record)
{
    const bool nested = record.typeId() == QMetaType::QVariantMap || record.typeId() == QMetaType::QVariantList;
    if (!nested)
        return record.toString();
    QStringList lines{QStringLiteral("{")};
    appendMembers(lines, QStringLiteral("  "), record);
    lines.append(QStringLiteral("}"));
    return lines.join(QLatin1Char('\n'));
}

void print(const QString &module, const QString &function, const QVariant &record)
{
    // Leaving early also spares the work of formatting a large record that nobody would see.
    if (!AppLog::isDebugOutputEnabled())
        return;
    AppLog::debugPrint(module, function, format(record));
}

} // namespace DebugRecord
