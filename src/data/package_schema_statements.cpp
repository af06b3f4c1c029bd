/*
 * Runs the schema statements that a package database carries in its ALTERTABLES table and counts
 * those that succeeded. The texts are collected first, then filtered by isSchemaStatement() and
 * run one by one while a BackOfficeSqlGuard is in place. A skipped or failed statement does not
 * stop the later ones.
 */
#include "data/package_schema_statements.h"

#include "app/log.h"
#include "data/back_office_sql_guard.h"
#include "data/db/sql_catalog.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

namespace PackageSchemaStatements {
namespace {

const QString module = QStringLiteral("database");
const QString function = QStringLiteral("ALTERTABLES");

} // namespace

bool isSchemaStatement(const QString &sql)
{
    // A table name may be qualified by its schema and quoted in any of SQLite's ways.
    static const QString name = QStringLiteral(R"((?:"[^"]+"|\[[^\]]+\]|`[^`]+`|[A-Za-z_][\w$]*))");
    // Matches on the opening words: "create unique index i on t(a)" and "ALTER TABLE main.[my
    // table] ADD c" pass, while "ALTER TABLE t RENAME TO u" and "DROP TABLE t" do not.
    static const QRegularExpression schemaStatement(
        QStringLiteral(
            R"(^\s*(?:CREATE\s+TABLE\s|CREATE\s+(?:UNIQUE\s+)?INDEX\s|ALTER\s+TABLE\s+%1(?:\s*\.\s*%1)?\s+ADD\s))")
            .arg(name),
        QRegularExpression::CaseInsensitiveOption);
    return schemaStatement.match(sql).hasMatch();
}

int run(QSqlDatabase &db, const QString &packageSchema)
{
    if (!SqlCatalog::isPlainIdentifier(packageSchema))
        return 0;
    const QString table = SqlCatalog::quoted(packageSchema) + QStringLiteral(".ALTERTABLES");
    // Creating the table when absent lets the SELECT below find an empty list in a package that
    // brings none.
    SqlCatalog::run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table + QStringLiteral(" (SQL NVARCHAR(100))"),
                    module, function);

    // The inner block destroys the query before anything is run, so no read of the table is still
    // open while the schema changes.
    QStringList statements;
    {
        QSqlQuery rows(db);
        if (!rows.exec(QStringLiteral("SELECT SQL FROM ") + table))
            return 0;
        while (rows.next())
            statements.append(rows.value(0).toString());
    }

    int succeeded = 0;
    // Lives until the function returns and so spans the whole loop; when it is not active, nothing
    // is run.
    BackOfficeSqlGuard guard(db);
    if (!guard.isActive())
        return 0;
    for (const QString &sql : std::as_const(statements)) {
        if (sql.trimmed().isEmpty())
            continue;
        if (!isSchemaStatement(sql)) {
            AppLog::debugPrint(module, function,
                               QStringLiteral("skipped a statement that is not a schema statement: ")
                                   + SqlCatalog::firstWord(sql));
            continue;
        }
        if (SqlCatalog::run(db, sql, module, function, SqlCatalog::Echo::FirstWordOnly))
            ++succeeded;
    }
    return succeeded;
}

} // namespace PackageSchemaStatements
