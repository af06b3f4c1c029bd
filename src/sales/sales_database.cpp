/*
 * Reads single values from what is committed in the database and wraps batches of writes in a
 * transaction. lookup() composes the statement, runs it through a CommittedReader that lives just
 * for that read, and converts the value to the wanted kind; lookupNumber() and lookupFlag() are
 * typed forms of it. BatchTransaction works on the shared connection instead and remembers in
 * m_began whether the transaction is its own to end.
 */
#include "sales/sales_database.h"

#include "app/log.h"
#include "app/value_conversions.h"
#include "data/bound_query.h"
#include "data/db/sql_catalog.h"

#include <QSqlError>

#include <sqlite3.h>

namespace SalesDatabase {
namespace {

const QString kModule = QStringLiteral("sales");

// Whether the shared connection would read exactly what is committed on `path`.
bool sharedReadsCommitted(const QSqlDatabase &shared, const QString &path)
{
    if (!shared.isOpen() || shared.databaseName() != path)
        return false;
    // Autocommit is off while a transaction is open; the shared connection would then also see its
    // own uncommitted rows, so it does not qualify.
    sqlite3 *handle = SqlCatalog::handle(shared);
    return handle && sqlite3_get_autocommit(handle) != 0;
}

} // namespace

CommittedReader::CommittedReader(const SalesContext &context)
{
    if (sharedReadsCommitted(context.data.dbConn, context.app.databasePath)) {
        m_database = context.data.dbConn;
        return;
    }
    // m_own is declared before m_database, so the handle copied below is destroyed before the
    // connection it refers to.
    m_own.emplace(context.app.databasePath);
    m_database = m_own->database();
}

QVariant lookup(const SalesContext &context, const QString &expression, const QString &table, const QString &condition,
                const QVariantList &bindings, As as)
{
    QVariant value;
    {
        CommittedReader connection(context);
        if (connection.isOpen()) {
            QString sql = QStringLiteral("Select ") + expression;
            if (!table.isEmpty())
                sql += QStringLiteral(" from ") + table;
            if (!condition.isEmpty())
                sql += QStringLiteral(" where ") + condition;
            value = BoundQuery::lastValue(connection.database(), sql, bindings, QStringLiteral("Dlookup"));
        }
    }
    // A missing value becomes "" before the conversion, so Number yields 0 and Flag yields false
    // without a case of their own.
    if (Values::isMissing(value))
        value = QStringLiteral("");
    switch (as) {
    case As::Value:
        return value;
    case As::Number:
        return Values::numberOrZero(value);
    case As::Flag:
        if (Values::isNumber(value))
            return value.toDouble() != 0;
        return !(value.toString().isEmpty() || value.toString() == QLatin1String("0"));
    }
    return value;
}

double lookupNumber(const SalesContext &context, const QString &expression, const QString &table,
                    const QString &condition, const QVariantList &bindings)
{
    return lookup(context, expression, table, condition, bindings, As::Number).toDouble();
}

bool lookupFlag(const SalesContext &context, const QString &expression, const QString &table, const QString &condition,
                const QVariantList &bindings)
{
    return lookup(context, expression, table, condition, bindings, As::Flag).toBool();
}

BatchTransaction::BatchTransaction(SalesContext &context)
    : m_db(context.data.dbConn)
{
    // A connection that already holds a transaction refuses a second BEGIN: the batch then
    // simply becomes part of the open one.
    m_began = m_db.isOpen() && m_db.transaction();
}

BatchTransaction::~BatchTransaction()
{
    if (m_began && !m_db.commit())
        AppLog::debugPrint(kModule, QStringLiteral("commit"), m_db.lastError().text());
}

void BatchTransaction::rollBack()
{
    if (m_began && !m_db.rollback())
        AppLog::debugPrint(kModule, QStringLiteral("rollback"), m_db.lastError().text());
    // Cleared even when the rollback fails, so the destructor does not go on to commit the batch.
    m_began = false;
}

} // namespace SalesDatabase
