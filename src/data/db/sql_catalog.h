#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct sqlite3;

// Small helpers over an open QSQLITE connection that every schema step shares: running one
// statement with its failure sent to the debug output, and reading the schema catalogue.
//
// Table names that come from outside are never spliced into SQL: they are looked up in the
// catalogue (storedTableName) and only the stored name, quoted, goes into a statement.
// Schema names ("main", an attached alias) must be plain identifiers; others are refused.
namespace SqlCatalog {

// How much of a failed statement the debug output may show. Back-office statements are shown
// by their first word only, since their text may carry anything, secrets included.
enum class Echo { Statement, FirstWordOnly };

// Runs one statement; on failure prints "module > function > error (statement)" in debug
// output and returns false. The work of the caller goes on either way.
bool run(QSqlDatabase &db, const QString &sql, const QString &module, const QString &function,
         Echo echo = Echo::Statement);

// The statement's first word, upper-cased ("" for an empty text).
QString firstWord(const QString &sql);

bool isPlainIdentifier(const QString &name);
// The name between double quotes, inner quotes doubled.
QString quoted(const QString &name);

// The name of a table of `schema` as the catalogue stores it, matched case for case or in
// any case; "" when there is no such table (or the schema name is not a plain identifier).
QString storedTableName(QSqlDatabase &db, const QString &table, Qt::CaseSensitivity sensitivity,
                        const QString &schema = QStringLiteral("main"));
bool indexExists(QSqlDatabase &db, const QString &index, const QString &schema = QStringLiteral("main"));
// Column names of a table in their order; empty when the table does not exist.
QStringList columnNames(QSqlDatabase &db, const QString &table, const QString &schema = QStringLiteral("main"));
bool containsName(const QStringList &names, const QString &name); // SQL names ignore case
// What SQLite compares when it copies a table's rows with their index entries into a table of
// the same definition: for each index, its uniqueness and key columns (position, direction,
// collation) in order, one text an index, sorted. A partial or expression index is given its
// name as well, as its condition or expression is not compared here.
QStringList indexKeys(QSqlDatabase &db, const QString &table, const QString &schema = QStringLiteral("main"));

// The SQLite handle under a QSQLITE connection, or nullptr.
sqlite3 *handle(const QSqlDatabase &db);

} // namespace SqlCatalog
