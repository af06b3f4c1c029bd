#pragma once

#include "engine/platform/directories.h"

#include <QString>
#include <QVariant>

// The device's preferences store: small values by group and key that outlive the app
// ("app"/"lang", "app"/"lastCheckRemoteDataUpdate", ...). Kept as an INI file in the documents
// directory, so a test that roots the directories gets a fresh, private store.
class Preferences
{
public:
    explicit Preferences(const Directories &directories);

    QVariant value(const QString &group, const QString &key, const QVariant &defaultValue = {}) const;
    void setValue(const QString &group, const QString &key, const QVariant &value) const;
    void remove(const QString &group, const QString &key) const;

private:
    QString m_storePath;
};
