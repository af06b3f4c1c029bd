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
// Sets the language once, as the module's first loading does, when nothing has set it yet.
State &loadedState();
void ensureResources();

} // namespace Lang::detail
