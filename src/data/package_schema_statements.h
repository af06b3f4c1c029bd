#pragma once

#include <QSqlDatabase>
#include <QString>

// The package's own schema statements: the rows of its table ALTERTABLES (one column, SQL),
// which the back office uses to add to the local database what the app's own steps do not
// create (a table BARCODES, a column of RUTES_SEMANALS).
//
// Only schema statements run: CREATE TABLE, CREATE INDEX, CREATE UNIQUE INDEX and
// ALTER TABLE ... ADD [COLUMN]. Anything else is skipped and named in debug output by its first
// word only (a row's text may hold anything). The statements that run do so under the
// back-office guard, each on its own, failures printed in debug output and skipped.
namespace PackageSchemaStatements {

bool isSchemaStatement(const QString &sql);

// On the local connection with the package attached as `packageSchema`: makes sure the
// package has ALTERTABLES (created empty when missing), then runs its rows in the order the
// table returns them. Returns how many statements ran successfully.
int run(QSqlDatabase &db, const QString &packageSchema);

} // namespace PackageSchemaStatements
