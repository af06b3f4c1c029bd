#include "sales/sales_database.h"

#include "app/log.h"
#include "app/value_conversions.h"
#include "data/database_file.h"

#include <QSqlError>
#include <QSqlQuery>

namespace SalesDatabase {
namespace {

const QString kModule = QStringLiteral("sales");

QString nextSharedConnectionName()
{
    static int counter = 0;
    return QStringLiteral("pellamo-sales-shared-%1").arg(++counter);
}

} // namespace

bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values, const QString &function)
{
    if (!query.prepare(sql)) {
        AppLog::debugPrint(kModule, function, query.lastError().text());
        return false;
    }
    for (const QVariant &value : values) {
        // A null QString binds as SQL NULL; an empty code is "" in the data, never NULL.
        if (value.metaType().id() == QMetaType::QString && value.toString().isNull())
            query.addBindValue(QStringLiteral(""));
        else
            query.addBindValue(value);
    }
    if (!query.exec()) {
        AppLog::debugPrint(kModule, function, query.lastError().text());
        return false;
    }
    return true;
}

bool ensureSharedConnection(SalesContext &context, const QString &function)
{
    QSqlDatabase &db = context.data.dbConn;
    if (db.isOpen())
        return true;
    const QString previous = db.connectionName();
    db = QSqlDatabase();
    if (!previous.isEmpty())
        QSqlDatabase::removeDatabase(previous);
    db = DatabaseFile::open(context.app.pathDB, nextSharedConnectionName());
    if (!db.isOpen())
        AppLog::debugPrint(kModule, function, QStringLiteral("the shared connection did not open"));
    return db.isOpen();
}

bool run(QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &function)
{
    QSqlQuery query(db);
    return exec(query, sql, values, function);
}

QVariant lookup(const SalesContext &context, const QString &expression, const QString &table,
                const QString &condition, const QVariantList &bindings, As as)
{
    QVariant value;
    {
        DatabaseFile::ScopedConnection connection(context.app.pathDB);
        if (connection.isOpen()) {
            QString sql = QStringLiteral("Select ") + expression;
            if (!table.isEmpty())
                sql += QStringLiteral(" from ") + table;
            if (!condition.isEmpty())
                sql += QStringLiteral(" where ") + condition;
            QSqlQuery query(connection.database());
            query.setForwardOnly(true);
            if (exec(query, sql, bindings, QStringLiteral("Dlookup"))) {
                while (query.next())
                    value = query.value(0);
            }
        }
    }
    if (Values::isMissing(value))
        value = QString(QLatin1String(""));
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

bool lookupFlag(const SalesContext &context, const QString &expression, const QString &table,
                const QString &condition, const QVariantList &bindings)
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
    m_began = false;
}

bool couponsShown(const SalesContext &context)
{
    if (context.app.usuario.isEmpty())
        return false;
    QString mode = context.data.configuration.text(QStringLiteral("VisualizacionCupon"));
    if (mode.isEmpty())
        mode = context.app.settings.showCupones ? QStringLiteral("list") : QStringLiteral("invisible");
    return mode != QLatin1String("invisible");
}

} // namespace SalesDatabase
