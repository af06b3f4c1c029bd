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

void Preferences::setValue(const QString &group, const QString &key, const QVariant &value) const
{
    QSettings settings(m_storePath, QSettings::IniFormat);
    settings.setValue(fullKey(group, key), value);
    settings.sync();
}

void Preferences::remove(const QString &group, const QString &key) const
{
    QSettings settings(m_storePath, QSettings::IniFormat);
    settings.remove(fullKey(group, key));
    settings.sync();
}
