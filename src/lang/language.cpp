/*
 * Resolves the language from the preferences and fills the single State that text and unit lookups
 * read. setLanguage() runs resolveLanguage(), passes the result and the stored edition code to
 * loadLanguage(), and then writes the preferences. loadLanguage() builds the text table, the
 * Spanish fallback and the unit names from JSON resources, merging the edition's rows into each.
 * Reads go through loadedState(), which loads the default language if nothing was loaded before.
 */
#include "lang/lang.h"
#include "lang/lang_state.h"

#include "app/log.h"
#include "app/text_split.h"

#include <QFile>
#include <QJsonDocument>
#include <QLocale>

namespace Lang {
namespace detail {

State &state()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // source files are initialised.
    static State instance;
    return instance;
}

State &loadedState()
{
    // loadLanguage() uses state(), not this function, so the load cannot call itself. No edition
    // is known here, so these texts carry no overrides.
    if (!state().loaded)
        loadLanguage(defaultLanguage(), QString());
    return state();
}

} // namespace detail

namespace {

const QString appGroup = QStringLiteral("app");

QJsonObject jsonResource(const QString &path)
{
    detail::ensureResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        AppLog::debugPrint(QStringLiteral("lang"), QStringLiteral("load"), path + QStringLiteral(" cannot be read"));
        return {};
    }
    // Malformed JSON, or a root that is not an object, gives an empty object too, but only a file
    // that cannot be opened is logged.
    return QJsonDocument::fromJson(file.readAll()).object();
}

const QJsonObject &editionRows()
{
    detail::State &s = detail::state();
    // A flag rather than a test for emptiness: rows set to an empty object stay in force, and a
    // failed read is not repeated.
    if (!s.editionRowsSet) {
        s.editionRows = jsonResource(QStringLiteral(":/lang/editions.json"));
        s.editionRowsSet = true;
    }
    return s.editionRows;
}

QJsonObject editionRowsFor(const QString &kind, const QString &edition, const QString &language)
{
    if (edition.isEmpty())
        return {};
    // A missing level reads as an empty object, so an unknown edition or language simply yields no
    // rows.
    return editionRows().value(kind).toObject().value(edition).toObject().value(language).toObject();
}

// getStringTableByLanguage + updateTableLanguageByClient: the valid table of a language with
// the edition's overrides, or an empty table.
TextTable textTableFor(const QString &language, const QString &edition)
{
    detail::ensureResources();
    QString error;
    TextTable table = TextTable::fromFile(QStringLiteral(":/lang/") + language + QStringLiteral(".json"), &error);
    if (!error.isEmpty())
        AppLog::debugPrint(QStringLiteral("lang"), QStringLiteral("textTableFor"), error);
    if (!table.isValid())
        return {};
    table.applyOverrides(editionRowsFor(QStringLiteral("texts"), edition, language));
    return table;
}

// updateTableLanguageByUnit: the unit names of a language with the edition's rows applied;
// none when the language has no unit names.
QHash<QString, QString> unitNamesFor(const QString &language, const QString &edition)
{
    QHash<QString, QString> names;
    const QJsonObject base = jsonResource(QStringLiteral(":/lang/units.json")).value(language).toObject();
    // unitName() searches by lower-cased text, so a key is found only if the file writes it in
    // lower case.
    for (auto it = base.begin(); it != base.end(); ++it)
        names.insert(it.key(), it.value().toString());
    if (names.isEmpty())
        return names;
    const QJsonObject rows = editionRowsFor(QStringLiteral("units"), edition, language);
    for (auto it = rows.begin(); it != rows.end(); ++it)
        names.insert(it.key(), it.value().toString());
    return names;
}

} // namespace

namespace detail {

void loadLanguage(const QString &language, const QString &edition)
{
    State &s = state();
    s.language = language;
    s.texts = textTableFor(language, edition);
    // Spanish is read once when it is the current language. For "ca" both files are read, each
    // with the same edition's overrides.
    s.spanish = language == defaultLanguage() ? s.texts : textTableFor(defaultLanguage(), edition);
    s.units = unitNamesFor(language, edition);
    s.loaded = true;
}

} // namespace detail

namespace {

QString systemLanguage()
{
    // A locale name such as "ca_ES" becomes "ca".
    return QLocale::system().name().left(2).toLower();
}

} // namespace

QString applicationLanguage(const Preferences &preferences)
{
    return preferences.value(appGroup, QStringLiteral("lang")).toString();
}

bool isLanguageSelectedByUser(const Preferences &preferences)
{
    return preferences.value(appGroup, QStringLiteral("lang_selected_by_client")).toString() == QLatin1String("true");
}

QString deviceLanguage(const Preferences &preferences)
{
    const QVariant stored = preferences.value(QStringLiteral("ui"), QStringLiteral("language"));
    // A stored empty string is still valid, so it gives "" and the system locale is not asked.
    return stored.isValid() ? stored.toString().left(2).toLower() : systemLanguage();
}

QStringList availableLanguages(const Preferences &preferences)
{
    const QString stored = preferences.value(appGroup, QStringLiteral("availableLanguages")).toString();
    if (stored.isEmpty())
        return {};
    return TextSplit::splitText(stored, QStringLiteral(","));
}

void setAvailableLanguages(const Preferences &preferences, const QStringList &codes)
{
    const QString joined = codes.isEmpty() ? defaultLanguage() : codes.join(QLatin1Char(','));
    preferences.setValue(appGroup, QStringLiteral("availableLanguages"), joined);
}

QString resolveLanguage(const Preferences &preferences, const QString &requested)
{
    LanguageInputs inputs;
    inputs.requested = requested;
    inputs.offered = availableLanguages(preferences);
    inputs.stored = applicationLanguage(preferences);
    inputs.selectedByUser = isLanguageSelectedByUser(preferences);
    inputs.device = deviceLanguage(preferences);
    return chooseLanguage(inputs);
}

void setLanguage(const Preferences &preferences, const QString &requested, Choice choice)
{
    // Resolved before "lang" is overwritten, because the old value is one of the inputs.
    const QString language = resolveLanguage(preferences, requested);
    detail::loadLanguage(language, preferences.value(appGroup, QStringLiteral("client")).toString());
    preferences.setValue(appGroup, QStringLiteral("lang"), language);
    // Automatic leaves the mark untouched. After a user's "ca", a later call without a request
    // keeps "ca" on an "en" device while "ca" is offered.
    if (choice == Choice::ByUser)
        preferences.setValue(appGroup, QStringLiteral("lang_selected_by_client"), QStringLiteral("true"));
}

QString currentLanguage()
{
    return detail::loadedState().language;
}

// Tables already loaded hold their rows merged in, so replacing the rows here does not alter them.
void setEditionRows(const QJsonObject &rows)
{
    detail::State &s = detail::state();
    s.editionRows = rows;
    s.editionRowsSet = true;
}

} // namespace Lang
