#pragma once

#include "lang/text_table.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

// The language module's state, shared by its source files only.
namespace Lang::detail {

struct State
{
    bool loaded = false;
    QString language;
    TextTable texts;   // the current language's valid table with the edition's overrides
    TextTable spanish; // the fallback for keys the current table lacks
    QHash<QString, QString> units;
    bool editionRowsSet = false;
    QJsonObject editionRows;
};

State &state();
// The default language's texts when no language was set yet.
State &loadedState();
// Makes `language` current with the overrides of the edition `edition` ("" for none).
void loadLanguage(const QString &language, const QString &edition);
void ensureResources();

} // namespace Lang::detail
