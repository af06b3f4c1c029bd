#pragma once

#include "data/schema_description.h"

#include <QSqlDatabase>
#include <QStringList>

#include <span>

// The column and table additions (AlterTable): bring a database file up to the schema this
// version expects without removing anything. They run at every start on the local database
// and on every package database before its merge, so the list is fixed and ordered: tables
// created when missing, columns appended, indexes created, and two data fixes.
//
// What a file already has is skipped (a column that exists, an index that exists, a table
// that is missing for an added column) and nothing is reported; a statement that fails for
// another reason goes to the debug output and the next step runs. So a second run on the same
// file changes nothing but what the data fixes find.
namespace SchemaAdditions {

enum class StepKind {
    CreateTable,          // the description's create statement, when the table is missing
    AddColumn,            // ALTER TABLE ... ADD COLUMN, when the column is missing
    CreateIndex,          // the description's index, when it is missing
    CreateIndexIfMissing, // the same, written with IF NOT EXISTS in the list
    DataFix,              // `name` holds the statement
};

struct Step
{
    StepKind kind;
    const char *table;
    const char *name;        // column or index name; the statement of a data fix
    const char *declaration; // declaration of an added column
    Schema::Presence presence = Schema::Presence::Always;
    // When set, the value that the rows of the table get in a column this step has just
    // added, so that a later data fix does not mistake upgraded rows for broken ones.
    const char *valueForExistingRows = nullptr;
};

std::span<const Step> steps();

// Runs every step on an open connection (the local database's shared connection).
void apply(QSqlDatabase &db, Schema::Holidays holidays);
// Runs every step on a connection opened on `path` for this call (the package database).
// Returns whether the file exists and could be opened.
bool applyToFile(const QString &path, Schema::Holidays holidays);

// The statement each step would run on a file that lacks what it adds (for tools that replay
// the list elsewhere).
QStringList statements(Schema::Holidays holidays);

} // namespace SchemaAdditions
