#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// Reading one field of a scene's params map. The map comes from another scene, so a key may be
// missing or hold a value of another kind: either gives the field's default, never a guess.
namespace ParamFields {

// A text, or a number written as text; anything else is the default.
QString text(const QVariantMap &params, const QString &key, const QString &fallback = {});
// text() of a field that may be left out: none when the key is missing.
std::optional<QString> optionalText(const QVariantMap &params, const QString &key);
// A number, or a text that is one.
double number(const QVariantMap &params, const QString &key, double fallback = 0);
// A whole number, or a text that is one.
int whole(const QVariantMap &params, const QString &key, int fallback = 0);
// whole() of a field that may be left out: none when the key is missing or holds no number.
std::optional<int> optionalWhole(const QVariantMap &params, const QString &key);
// The same for numbers past the int range (order numbers of 14 digits).
qint64 wholeLong(const QVariantMap &params, const QString &key, qint64 fallback = 0);
// A flag: a boolean, or a number (0 false).
bool flag(const QVariantMap &params, const QString &key, bool fallback = false);
// A record (map); an empty one for anything else.
QVariantMap record(const QVariantMap &params, const QString &key);

} // namespace ParamFields
