#include "engine/platform/preferences.h"

#include <QSettings>

namespace {

QString fullKey(const QString &group, const QString &key)
{
    return group + QLatin1Char('/') + key;
}

} // namespace

Preferences::Preferences(const Directories &directories)
    : m_storePath(directories.filePath(Directories::Base::Documents, QStringLiteral("preferences.ini")))
{
}

// A QSettings per call re-reads the file, so two stores on the same folder never disagree;
// these values are read a few times per session, not in hot paths.
QVariant Preferences::value(const QString &group, const QString &key, const QVariant &defaultValue) const
{
    return QSettings(m_storePath, QSettings::IniFormat).value(fullKey(group, key), defaultValue);
}

// Every write rewrites the whole file and waits for the disk; a start sets the same few
// values again and again (the language, the offered languages, the customer), so a value the
// store already holds is not written.
void Preferences::setValue(const QString &group, const QString &key, const QVariant &value) const
{
    QSettings settings(m_storePath, QSettings::IniFormat);
    const QString name = fullKey(group, key);
    if (settings.contains(name) && settings.value(name) == value)
        return;
    settings.setValue(name, value);
    settings.sync();
}

void Preferences::remove(const QString &group, const QString &key) const
{
    QSettings settings(m_storePath, QSettings::IniFormat);
    settings.remove(fullKey(group, key));
    settings.sync();
}
