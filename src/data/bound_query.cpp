#include "data/bound_query.h"

#include "app/log.h"
#include "app/value_conversions.h"
#include "data/db/sql_catalog.h"

#include <QSqlError>

namespace BoundQuery {

namespace {

// The readers' texts are never NULL ("" is the text rule's value for one), but QtSql binds a
// null QString as NULL, which no comparison matches: bind it as the empty text.
QVariant boundValue(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QString && value.toString().isNull())
        return QVariant(QStringLiteral(""));
    return value;
}

} // namespace

bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values, const QString &function)
{
    query.setForwardOnly(true);
    bool ok = query.prepare(sql);
    if (ok) {
        for (const QVariant &value : values)
            query.addBindValue(boundValue(value));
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

QStringList texts(QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &function)
{
    QStringList result;
    QSqlQuery query(db);
    if (exec(query, sql, values, function)) {
        while (query.next())
            result.append(Values::valueText(query.value(0)));
    }
    return result;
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
    return hasRow(db, QStringLiteral("SELECT 1 FROM ") + SqlCatalog::quoted(stored) + QStringLiteral(" LIMIT 1"), {},
                  function);
}

} // namespace BoundQuery
