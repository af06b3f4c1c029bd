#pragma once

#include <QString>
#include <QVariant>

// The device's preferences store: small values by group and key that outlive the app
// ("app"/"lang", "app"/"lastCheckRemoteDataUpdate", ...). Kept as an INI file in the documents
// directory, so a test that roots the directories gets a fresh, private store.
namespace Preferences {

QVariant value(const QString &group, const QString &key, const QVariant &defaultValue = {});
void setValue(const QString &group, const QString &key, const QVariant &value);
void remove(const QString &group, const QString &key);

} // namespace Preferences
