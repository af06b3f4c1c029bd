#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

struct AppState;
struct EditionSettings;

// The remote settings client (module remote_query): per-user settings that the online query
// server holds for the signed-in user, applied over the edition's and the configuration
// table's values until the app ends (nothing is stored).
//
// The reply of "PELLAMO_MYAPP" has lines of items separated by ";", each item
// "name#value~type" (or "name#value#type"), type "int", "string" or "bool":
//     msHighlights#6000~int;showMarcas#0~bool
// Every item goes through the settings registry as an online-user value: unknown names,
// settings the server may not set (connection, credential, path and session values) and
// values that do not suit the setting's type change nothing.
namespace RemoteSettings {

struct SettingItem
{
    QString name;
    QString value;
    QString type;
    friend bool operator==(const SettingItem &, const SettingItem &) = default;
};

// One item read by the three-values rule: the name is the text before the first "#"; each
// further "#" piece is cut at "~" and its pieces follow the name; the item counts as soon as
// exactly three values (name, value, type) are collected after a piece, and is otherwise
// skipped (name#~string, name#a~b~c). Empty pieces at either end of a cut are dropped.
std::optional<SettingItem> parseItem(const QString &item);

// Applies every item of every line, in order; the names that were applied.
QStringList applyLines(EditionSettings &settings, const QStringList &lines);

// updateMyAppDataByUser: sends "PELLAMO_MYAPP" (with ";" + user code + ";" when the code is not
// empty) and applies the reply when it arrives. A failed query changes nothing and reports
// nothing. `state` must outlive `context`; nothing is applied once `context` is destroyed.
void updateMyAppDataByUser(AppState &state, QObject *context, const QString &userCode);

} // namespace RemoteSettings
