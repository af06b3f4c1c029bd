#pragma once

#include "data/schema_description.h"

#include <QSqlDatabase>
#include <QStringList>

// The schema step (creaDatabase): gives a newly created local database file its 37 tables
// with their indexes, in the description's order, and writes no rows. It runs once, right
// after the file has been created (the additions then bring it up to date).
//
// Each statement runs on its own; one that fails is printed in debug output and the next one
// runs. The statements share one transaction, which only saves time: SQLite undoes a failed
// statement alone, so every other statement keeps its effect.
namespace SchemaStep {

void create(QSqlDatabase &db, Schema::Holidays holidays);

// The statements create() runs, in order (for tools that replay them elsewhere).
QStringList statements(Schema::Holidays holidays);

} // namespace SchemaStep
