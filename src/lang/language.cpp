#include "lang/lang.h"
#include "lang/lang_state.h"

#include "app/log.h"
#include "app/text_split.h"
#include "engine/platform/preferences.h"

#include <QFile>
#include <QJsonDocument>
#include <QLocale>

namespace Lang {
namespace detail {

State &state()
{
    static State instance;
    return instance;
}

State &loadedState()
{
    if (!state().loaded)
        setLanguage();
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
    return QJsonDocument::fromJson(file.readAll()).object();
}

const QJsonObject &editionRows()
{
    detail::State &s = detail::state();
    if (!s.editionRowsSet) {
        s.editionRows = jsonResource(QStringLiteral(":/lang/editions.json"));
        s.editionRowsSet = true;
    }
    return s.editionRows;
}

QJsonObject editionRowsFor(const QString &kind, const QString &language)
{
    const QString edition = Preferences::value(appGroup, QStringLiteral("client")).toString();
    if (edition.isEmpty())
        return {};
    return editionRows().value(kind).toObject().value(edition).toObject().value(language).toObject();
}

// getStringTableByLanguage + updateTableLanguageByClient: the valid table of a language with
// the edition's overrides, or an empty table.
TextTable textTableFor(const QString &language)
{
    detail::ensureResources();
    QString error;
    TextTable table = TextTable::fromFile(QStringLiteral(":/lang/") + language + QStringLiteral(".json"), &error);
    if (!error.isEmpty())
        AppLog::debugPrint(QStringLiteral("lang"), QStringLiteral("textTableFor"), error);
    if (!table.isValid())
        return {};
    table.applyOverrides(editionRowsFor(QStringLiteral("texts"), language));
    return table;
}

// updateTableLanguageByUnit: the unit names of a language with the edition's rows applied;
// none when the language has no unit names.
QHash<QString, QString> unitNamesFor(const QString &language)
{
    QHash<QString, QString> names;
    const QJsonObject base = jsonResource(QStringLiteral(":/lang/units.json")).value(language).toObject();
    for (auto it = base.begin(); it != base.end(); ++it)
        names.insert(it.key(), it.value().toString());
    if (names.isEmpty())
        return names;
    const QJsonObject rows = editionRowsFor(QStringLiteral("units"), language);
    for (auto it = rows.begin(); it != rows.end(); ++it)
        names.insert(it.key(), it.value().toString());
    return names;
}

} // namespace

QString applicationLanguage()
{
    return Preferences::value(appGroup, QStringLiteral("lang")).toString();
}

bool isLanguageSelectedByUser()
{
    return Preferences::value(appGroup, QStringLiteral("lang_selected_by_client")).toString() == QLatin1String("true");
}

QString deviceLanguage()
{
    const QVariant stored = Preferences::value(QStringLiteral("ui"), QStringLiteral("language"));
    const QString language = stored.isValid() ? stored.toString() : QLocale::system().name();
    return language.left(2).toLower();
}

QStringList availableLanguages()
{
    const QString stored = Preferences::value(appGroup, QStringLiteral("availableLanguages")).toString();
    if (stored.isEmpty())
        return {};
    return TextSplit::splitText(stored, QStringLiteral(","));
}

void setAvailableLanguages(const QStringList &codes)
{
    const QString joined = codes.isEmpty() ? defaultLanguage() : codes.join(QLatin1Char(','));
    Preferences::setValue(appGroup, QStringLiteral("availableLanguages"), joined);
}

QString resolveLanguage(const QString &requested)
{
    LanguageInputs inputs;
    inputs.requested = requested;
    inputs.offered = availableLanguages();
    inputs.stored = applicationLanguage();
    inputs.selectedByUser = isLanguageSelectedByUser();
    inputs.device = deviceLanguage();
    return chooseLanguage(inputs);
}

void setLanguage(const QString &requested, Choice choice)
{
    detail::State &s = detail::state();
    s.language = resolveLanguage(requested);
    s.texts = textTableFor(s.language);
    s.spanish = s.language == defaultLanguage() ? s.texts : textTableFor(defaultLanguage());
    s.units = unitNamesFor(s.language);
    s.loaded = true;
    Preferences::setValue(appGroup, QStringLiteral("lang"), s.language);
    if (choice == Choice::ByUser)
        Preferences::setValue(appGroup, QStringLiteral("lang_selected_by_client"), QStringLiteral("true"));
}

QString currentLanguage()
{
    return detail::loadedState().language;
}

void setEditionRows(const QJsonObject &rows)
{
    detail::State &s = detail::state();
    s.editionRows = rows;
    s.editionRowsSet = true;
}

} // namespace Lang
