#pragma once

#include "app/settings_registry.h"

// Helpers that keep the registry rows of each settings group short and readable as a table.
// Internal to the registry.
namespace SettingRows {

// Most settings may also come from the online server's per-user values; connection,
// credential, path and session values only from the deployment.
inline const SettingSources kFromOutside = SettingSource::Deployment | SettingSource::OnlineUser;
inline const SettingSources kDeploymentOnly = SettingSource::Deployment;

inline SettingEntry makeEntry(SettingKind kind, const char *name, SettingField field, SettingSources from)
{
    return {QString::fromLatin1(name), kind, field, from, {}};
}

// One builder a kind, so a row cannot pair a kind with a field of another type.
using S = EditionSettings;
inline SettingEntry text(const char *name, QString S::*field, SettingSources from = kFromOutside)
{
    return makeEntry(SettingKind::Text, name, field, from);
}
inline SettingEntry secret(const char *name, SecretText S::*field, SettingSources from = kDeploymentOnly)
{
    return makeEntry(SettingKind::Secret, name, field, from);
}
inline SettingEntry flag(const char *name, bool S::*field, SettingSources from = kFromOutside)
{
    return makeEntry(SettingKind::Flag, name, field, from);
}
inline SettingEntry whole(const char *name, int S::*field, SettingSources from = kFromOutside)
{
    return makeEntry(SettingKind::WholeNumber, name, field, from);
}
inline SettingEntry number(const char *name, double S::*field, SettingSources from = kFromOutside)
{
    return makeEntry(SettingKind::Number, name, field, from);
}
inline SettingEntry colour(const char *name, Colour S::*field, SettingSources from = kFromOutside)
{
    return makeEntry(SettingKind::Colour, name, field, from);
}
inline SettingEntry image(const char *name, QString S::*field, SettingSources from = kFromOutside)
{
    return makeEntry(SettingKind::ImagePath, name, field, from);
}
inline SettingEntry list(const char *name, QStringList S::*field, SettingSources from = kFromOutside)
{
    return makeEntry(SettingKind::TextList, name, field, from);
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
