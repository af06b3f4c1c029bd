/*
 * Opens a named savepoint on construction and releases it on destruction.
 */
#include "data/schema_transaction.h"

#include "data/db/sql_catalog.h"

SchemaTransaction::SchemaTransaction(QSqlDatabase &db, const QString &module, const QString &function)
    : m_db(db)
    , m_module(module)
    , m_function(function)
    , m_open(SqlCatalog::run(db, QStringLiteral("SAVEPOINT schema_work"), module, function))
{
}

SchemaTransaction::~SchemaTransaction()
{
    // With no savepoint of its own, a RELEASE would fail or end an enclosing one of the same name.
    if (m_open)
        SqlCatalog::run(m_db, QStringLiteral("RELEASE schema_work"), m_module, m_function);
}
