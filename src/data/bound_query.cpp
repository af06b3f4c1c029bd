#include "data/bound_query.h"

#include "app/log.h"
#include "data/db/sql_catalog.h"

#include <QSqlError>

namespace BoundQuery {

bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values, const QString &function)
{
    query.setForwardOnly(true);
    bool ok = query.prepare(sql);
    if (ok) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok) {
        // The statement text holds placeholders only, so it may be shown whole.
        AppLog::debugPrint(QStringLiteral("database"), function,
                           query.lastError().text() + QStringLiteral(" (") + sql + QLatin1Char(')'));
    }
    return ok;
}

bool run(QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &function)
{
    QSqlQuery query(db);
    return exec(query, sql, values, function);
}

QVariant lastValue(QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &function)
{
    QSqlQuery query(db);
    QVariant value;
    if (exec(query, sql, values, function)) {
        while (query.next())
            value = query.isNull(0) ? QVariant() : query.value(0);
    }
    return value;
}

bool hasRow(QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &function)
{
    QSqlQuery query(db);
    return exec(query, sql, values, function) && query.next();
}

bool tableHasRows(QSqlDatabase &db, const QString &table, const QString &function)
{
    const QString stored = SqlCatalog::storedTableName(db, table, Qt::CaseInsensitive);
    if (stored.isEmpty())
        return false;
    return hasRow(db, QStringLiteral("SELECT 1 FROM ") + SqlCatalog::quoted(stored) + QStringLiteral(" LIMIT 1"),
                  {}, function);
}

} // namespace BoundQuery
