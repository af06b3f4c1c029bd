/*
 * Turns the schema description into a flat list of statements, each table followed by its own
 * indexes, and runs that same list when a database is created, so a replay elsewhere and the real
 * run share one source.
 */
#include "data/schema_step.h"

#include "data/db/sql_catalog.h"
#include "data/schema_transaction.h"

namespace SchemaStep {

QStringList statements(Schema::Holidays holidays)
{
    QStringList result;
    for (const Schema::Table &table : Schema::tables()) {
        // Origin Both passes here; only Additions is left out, and a skipped table takes its
        // indexes with it.
        if (table.origin == Schema::StepOrigin::Additions || !Schema::isPresent(table.presence, holidays))
            continue;
        result.append(Schema::createTableStatement(table));
        for (const Schema::Index &index : table.indexes) {
            if (index.origin == Schema::StepOrigin::Additions)
                continue;
            // Most fail harmlessly when the step meets a file that already has them.
            result.append(Schema::createIndexStatement(table, index, index.schemaStepIfMissing));
        }
    }
    return result;
}

void create(QSqlDatabase &db, Schema::Holidays holidays)
{
    if (!db.isOpen())
        return;
    // Must be a named local: its destructor releases the savepoint after the loop's last
    // statement.
    SchemaTransaction transaction(db, QStringLiteral("database"), QStringLiteral("creaDatabase"));
    for (const QString &sql : statements(holidays))
        SqlCatalog::run(db, sql, QStringLiteral("database"), QStringLiteral("creaDatabase"));
}

} // namespace SchemaStep
