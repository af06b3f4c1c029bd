#pragma once

#include "engine/platform/preferences.h"
#include "lang/language_choice.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// The language module: which language the app speaks, its texts by key, the names of units
// of measure, case of accented text and language-specific resource files.
//
//   Lang::setAvailableLanguages(prefs, edition.supportedClientLanguages); // what the edition offers
//   Lang::setLanguage(prefs);                         // resolve and load
//   alert.title = Lang::text("attention");
//   label = Lang::format("stock_available_numeric", {"12"});              // fills %1, %2, ...
//   Lang::setLanguage(prefs, "ca", Lang::Choice::ByUser);                  // the selector's choice
//
// The language in force and its texts are the process's one translator, as a Qt translator
// is once installed: every drawn text reads it. What decides the language is kept in the
// preferences store the caller hands over (the engine's); until the first setLanguage() the
// texts are those of the default language.
//
// Texts live in the resource files :/lang/es.json, ca.json and en.json; per-edition
// overrides and unit names in :/lang/editions.json and :/lang/units.json. Callers read texts
// through text() at each use, so a language change reaches everything drawn afterwards.
//
// Preferences (group "app"): "lang" the language in force, written on every change;
// "lang_selected_by_client" "true" once the user has picked a language (never cleared);
// "availableLanguages" the offered codes joined by ","; "client" the edition code that selects
// the overrides. The device language is the preference "language" of group "ui" when set, else
// the system locale; only its first two letters, lower-cased, count.
namespace Lang {

enum class Choice { Automatic, ByUser };

// getApplicationLanguage: the stored "lang", "" when none.
QString applicationLanguage(const Preferences &preferences);
// isLangSelectedByClient: the user has picked a language at least once.
bool isLanguageSelectedByUser(const Preferences &preferences);
QString deviceLanguage(const Preferences &preferences);
// The offered languages: the preference "availableLanguages" split at ","; none when empty.
QStringList availableLanguages(const Preferences &preferences);
// setAvailableLanguages: stores the codes joined by ","; an empty list stores the default
// language alone.
void setAvailableLanguages(const Preferences &preferences, const QStringList &codes);
// getLanguage: chooseLanguage() over the stored inputs.
QString resolveLanguage(const Preferences &preferences, const QString &requested = QString());

// setLanguage: makes the resolved language current (its texts with the edition's overrides,
// its unit names), stores it as "lang" and, for Choice::ByUser, marks it as the user's choice.
void setLanguage(const Preferences &preferences, const QString &requested = QString(),
                 Choice choice = Choice::Automatic);
// The language in force.
QString currentLanguage();

// The text of a key in the current language. A key the language lacks falls back to its
// Spanish text and then to the key itself (and says so on the debug output), so a screen never
// shows nothing. For a key that holds several texts, the first.
QString text(const QString &key);
// All texts of a key (one for most keys); same fallbacks.
QStringList texts(const QString &key);
// Whether the current language itself has a text for the key.
bool hasText(const QString &key);
// text(key) with %1, %2, ... replaced by args in order, each once; a placeholder without an
// argument stays as written. Arguments are not scanned again.
QString format(const QString &key, const QStringList &args);
// The same fill on a text the caller already holds (one of texts()).
QString fillPlaceholders(const QString &pattern, const QStringList &args);

// upper, lower: the text in upper or lower case, accented letters included; a missing (null)
// text gives "".
QString upper(const QString &text);
QString lower(const QString &text);

// getUnitStr: the display name of a unit of measure, looked up by the lower-cased text (the
// edition's unit rows applied); the text itself, unchanged, when the table has no entry; ""
// for the empty text and for a value that is not a text (a number, a missing value).
QString unitName(const QVariant &unit);

// getFileNameWithLanguage: for "images/x.png" while Catalan is current, "images/x_ca.png" when that file
// exists in `directory` (the resource directory), else the name given. A name without "."
// gives a null QString (no file name).
QString fileNameWithLanguage(const QString &name, const QString &directory);

// The per-edition rows, in the shape of :/lang/editions.json:
//   {"texts": {edition: {language: {key: text}}}, "units": {edition: {language: {unit: name}}}}
// They take effect at the next setLanguage(). The resource's rows are used until this is called.
void setEditionRows(const QJsonObject &rows);

} // namespace Lang
