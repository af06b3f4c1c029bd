#include "engine/platform/preferences.h"

#include "engine/platform/directories.h"

#include <QSettings>

namespace Preferences {
namespace {

QString storePath()
{
    return Directories::filePath(Directories::Base::Documents, QStringLiteral("preferences.ini"));
}

QString fullKey(const QString &group, const QString &key)
{
    return group + QLatin1Char('/') + key;
}

} // namespace

// A QSettings per call re-reads the file, so a store re-rooted by a test is never stale;
// these values are read a few times per session, not in hot paths.
QVariant value(const QString &group, const QString &key, const QVariant &defaultValue)
{
    return QSettings(storePath(), QSettings::IniFormat).value(fullKey(group, key), defaultValue);
}

void setValue(const QString &group, const QString &key, const QVariant &value)
{
    QSettings settings(storePath(), QSettings::IniFormat);
    settings.setValue(fullKey(group, key), value);
    settings.sync();
}

void remove(const QString &group, const QString &key)
{
    QSettings settings(storePath(), QSettings::IniFormat);
    settings.remove(fullKey(group, key));
    settings.sync();
}

} // namespace Preferences
