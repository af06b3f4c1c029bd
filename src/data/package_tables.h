#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <span>

// What the app requires of a package database (the "trestal.sqlite" of the data package) for
// the package merge: the tables it takes, how each is taken, and the columns each way needs.
//
// Names: a table that the merge replaces whole is looked up case for case (a package table
// "Articles" counts as missing for "articles"); every other table is found in any case, as SQL
// finds it. check() reports where a package will not be taken as the merge expects.
namespace PackageTables {

enum class TakenAs {
    ReplacedWhole,      // local table dropped, made again from the package's definition, refilled
    CopiedByPosition,   // every package column into the local columns in order
    CopiedByName,       // the listed columns, by name
    WeekZeroRowsByName, // the rows of week 0, the listed columns by name
    ConfigurationCopy,  // local table made again as a copy of the package's, when it has rows
};

// When the merge takes the table at all.
enum class Condition { Always, WithPromotions, WithHolidays, WithCoupons, WhenLocalTableIsEmpty };

struct Requirement
{
    const char *table; // as the merge spells it
    TakenAs takenAs;
    Condition condition;
    std::span<const char *const> columns; // the columns a copy by name names
};

std::span<const Requirement> requirements();
const Requirement *findRequirement(const QString &table); // any case

// Configuration columns the app reads by name (their case does not matter to the reader).
std::span<const char *const> configurationColumnsRead();

Qt::CaseSensitivity nameMatching(TakenAs takenAs);
// The package table that the merge will take for `requirement` under `schema` (the alias the
// package is attached as, or "main" for the package file opened alone); "" when it counts as
// missing.
QString findPackageTable(QSqlDatabase &db, const Requirement &requirement, const QString &schema);
// Whether a table (a name found in the catalogue) holds a row.
bool hasRows(QSqlDatabase &db, const QString &storedTable, const QString &schema);

struct Finding
{
    enum class Kind {
        Missing,       // the package lacks the table (under the name the merge looks up)
        ColumnsDiffer, // a copy by position would not line up with the local table
        ColumnMissing, // a column the copy or the reader names is missing
    };
    QString table;
    Kind kind;
    QString detail;
};

// Checks the package attached as `packageSchema` against the local tables of "main" on the
// same connection. Run it after the additions have been applied to the package.
QList<Finding> check(QSqlDatabase &db, const QString &packageSchema);

} // namespace PackageTables
