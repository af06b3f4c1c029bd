#pragma once

#include "app/edition_settings.h"

#include <QFlags>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <variant>
#include <vector>

// The name -> field registry of the edition settings. Values that arrive from outside the
// compiled-in table come in by name and go through here: the back office's configuration
// table (the database layer's configuration reader), the per-user values of the online query
// server and the deployment values (the FTP account and secrets of a build or the demo).
//
// A value is taken only for a known setting that its source may set, converted to the
// setting's type; an unknown name, a source that may not set it or a value of the wrong type
// changes nothing and is reported on the debug output (by name, never with the value).
// Connection, credential, path, session and SQL-clause settings take deployment values only.

enum class SettingKind {
    Text,        // QString
    Secret,      // SecretText: masked in every printable form
    Flag,        // bool
    WholeNumber, // int
    Number,      // double (amounts, percentages)
    Colour,      // Colour, components 0..1
    ImagePath,   // QString, relative to the resource directory
    TextList,    // QStringList
};

enum class SettingSource {
    Deployment = 0x1,         // the build's or the demo's own values: may set any setting
    ConfigurationTable = 0x2, // the back office's configuration row
    OnlineUser = 0x4,         // the online query server's per-user values
};
Q_DECLARE_FLAGS(SettingSources, SettingSource)
Q_DECLARE_OPERATORS_FOR_FLAGS(SettingSources)

using SettingField = std::variant<QString EditionSettings::*, SecretText EditionSettings::*, bool EditionSettings::*,
                                  int EditionSettings::*, double EditionSettings::*, Colour EditionSettings::*,
                                  QStringList EditionSettings::*>;

struct SettingEntry
{
    QString name; // exact, case-sensitive
    SettingKind kind;
    SettingField field;
    SettingSources settableFrom;
    // The configuration table's column that overrides the setting ("" when none); columns
    // are matched without regard to letter case.
    QString configurationColumn;

    bool isSecret() const { return kind == SettingKind::Secret; }
};

enum class SetOutcome { Applied, UnknownName, NotSettableFromSource, WrongType };

namespace SettingsRegistry {

// Every setting, grouped as the edition groups them.
const std::vector<SettingEntry> &entries();
const SettingEntry *find(const QString &name);
const SettingEntry *findByConfigurationColumn(const QString &column);

// Sets a setting from a value of a database row, a JSON document or code. The value is read
// by the setting's type: flags by the flag rule (null, false, 0, "", "false" and "0" are
// false), numbers by the number rule (null and "" are 0; other text must read as a number),
// text by the text rule (null is ""), colours from three components 0..1 (a list or
// "r,g,b"), lists from a list or from text split at ",", image paths only as relative paths
// inside the resource directory.
SetOutcome setByName(EditionSettings &settings, const QString &name, const QVariant &value, SettingSource source);

// Sets a setting from one item of the online server's per-user values: a value text and its
// type "int", "string" or "bool". The type must suit the setting: "bool" a flag, "int" a
// number, "string" a text, image path, colour or list.
SetOutcome setByTypedText(EditionSettings &settings, const QString &name, const QString &value, const QString &type,
                          SettingSource source);

// Applies every member of a deployment document ({"FtpHost": "...", "FtpPort": 2121, ...}).
// Returns the names that were not applied.
QStringList applyDeploymentValues(EditionSettings &settings, const QJsonObject &values);

// The current value by name; a secret or an unknown name gives an invalid QVariant (secrets
// are read through their field only).
QVariant value(const EditionSettings &settings, const QString &name);
// The value as a dump shows it: secrets masked, colours as "r, g, b", lists joined by ",".
QString printableValue(const EditionSettings &settings, const SettingEntry &entry);

} // namespace SettingsRegistry
