#pragma once

#include <QString>

#include <span>

// The shape of the local database, as data: every table with every column in its final order
// (name, case and declaration are the contract with the back office's packages and scripts),
// its table constraint and its indexes, and which step creates each. The schema step
// (schema_step.h) and the additions (schema_additions.h) build their statements from it, and
// the tests check real files against it.
//
// Declarations are the back office's dialect and run unchanged on SQLite, which derives each
// column's affinity from them ("nvarchar(20)" text, "int IDENTITY (1,1)" integer but not the
// row id, "bit" numeric...).
namespace Schema {

enum class ColumnOrigin {
    Created,          // in the table's create statement
    AddedByAdditions, // appended by the additions
    AddedByMigration, // appended by a numbered migration
};

struct Column
{
    const char *name;
    const char *declaration; // "" for a column without a declared type
    ColumnOrigin origin;
};

enum class StepOrigin { SchemaStep, Additions, Both };
// Whether an index statement is written to tolerate an index that exists (IF NOT EXISTS).
enum class IfMissing { No, Yes };

struct Index
{
    const char *name;
    const char *columns; // "a, b, c"
    StepOrigin origin;
    IfMissing schemaStepIfMissing = IfMissing::No; // how the schema step writes it
};

// Whether a table exists in every edition or only where the edition keeps holidays.
enum class Presence { Always, WithHolidays };
// The edition setting that decides the holiday table (checkFestivos).
enum class Holidays { Off, On };

struct Table
{
    const char *name;
    StepOrigin origin;
    Presence presence;
    std::span<const Column> columns;
    std::span<const Index> indexes;
    const char *constraint; // table constraint after the columns, or ""
};

// Tables in the schema step's order, then those that only the additions create.
std::span<const Table> tables();
// A table by name in any case (SQL names ignore case); nullptr when unknown.
const Table *findTable(const QString &name);
const Index *findIndex(const Table &table, const QString &indexName);

bool isPresent(Presence presence, Holidays holidays);
// The column's SQLite declared type: the declaration without its column constraints.
QString declaredType(const Column &column);

// "CREATE TABLE IF NOT EXISTS" with the columns of origin Created, then the constraint.
QString createTableStatement(const Table &table);
QString createIndexStatement(const Table &table, const Index &index, IfMissing ifMissing);

} // namespace Schema
