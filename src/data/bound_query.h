#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Running the readers' statements: every value from outside is bound, never spliced, and a
// statement that fails is printed on the debug output ("database > function > error
// (statement)") while the caller goes on, as every local SQL failure is handled.
namespace BoundQuery {

// Prepares `sql` on `query`'s connection, binds `values` in order and runs it, forward only.
bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values, const QString &function);

// Runs a data-changing statement; its outcome only reaches the debug output.
bool run(QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &function);

// The first column of the last row, or an invalid value when there is none (or on failure).
QVariant lastValue(QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &function);

// Whether the statement gives at least one row.
bool hasRow(QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &function);

// Whether `table` has at least one row; a missing table has none.
bool tableHasRows(QSqlDatabase &db, const QString &table, const QString &function);

} // namespace BoundQuery
