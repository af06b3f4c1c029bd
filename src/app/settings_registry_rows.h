#pragma once

#include "app/settings_registry.h"

// Helpers that keep the registry rows of each settings group short and readable as a table.
// Internal to the registry.
namespace SettingRows {

// Most settings may also come from the online server's per-user values; connection,
// credential, path and session values only from the deployment.
inline const SettingSources kFromOutside = SettingSource::Deployment | SettingSource::OnlineUser;
inline const SettingSources kDeploymentOnly = SettingSource::Deployment;

inline SettingEntry text(const char *name, QString EditionSettings::*field, SettingSources from = kFromOutside)
{
    return {QString::fromLatin1(name), SettingKind::Text, field, from, {}};
}
inline SettingEntry secret(const char *name, SecretText EditionSettings::*field, SettingSources from = kDeploymentOnly)
{
    return {QString::fromLatin1(name), SettingKind::Secret, field, from, {}};
}
inline SettingEntry flag(const char *name, bool EditionSettings::*field, SettingSources from = kFromOutside)
{
    return {QString::fromLatin1(name), SettingKind::Flag, field, from, {}};
}
inline SettingEntry whole(const char *name, int EditionSettings::*field, SettingSources from = kFromOutside)
{
    return {QString::fromLatin1(name), SettingKind::WholeNumber, field, from, {}};
}
inline SettingEntry number(const char *name, double EditionSettings::*field, SettingSources from = kFromOutside)
{
    return {QString::fromLatin1(name), SettingKind::Number, field, from, {}};
}
inline SettingEntry colour(const char *name, Colour EditionSettings::*field, SettingSources from = kFromOutside)
{
    return {QString::fromLatin1(name), SettingKind::Colour, field, from, {}};
}
inline SettingEntry image(const char *name, QString EditionSettings::*field, SettingSources from = kFromOutside)
{
    return {QString::fromLatin1(name), SettingKind::ImagePath, field, from, {}};
}
inline SettingEntry list(const char *name, QStringList EditionSettings::*field, SettingSources from = kFromOutside)
{
    return {QString::fromLatin1(name), SettingKind::TextList, field, from, {}};
}

// The setting is overridden by a column of the back office's configuration table (the
// reader applies the column's own rule, e.g. seconds to milliseconds, before setting it).
inline SettingEntry column(SettingEntry entry, const char *configurationColumn)
{
    entry.settableFrom |= SettingSource::ConfigurationTable;
    entry.configurationColumn = QString::fromLatin1(configurationColumn);
    return entry;
}

std::vector<SettingEntry> identityRows();
std::vector<SettingEntry> signInRows();
std::vector<SettingEntry> catalogueRows();
std::vector<SettingEntry> orderingRows();
std::vector<SettingEntry> appearanceRows();

} // namespace SettingRows
