#include "data/shared_connection.h"

#include "app/log.h"
#include "data/bound_query.h"
#include "data/database_file.h"
#include "data/db/sql_catalog.h"

#include <QSqlQuery>

#include <sqlite3.h>

#include <atomic>

namespace {

QString sharedConnectionName()
{
    // One name per opening, so a state that is replaced never pulls the connection from under
    // another one that still holds it.
    static std::atomic<int> counter{0};
    return QStringLiteral("pellamo-shared-%1").arg(++counter);
}

} // namespace

bool checkDbConn(const AppState &app, DataState &data, const QString &tag)
{
    if (data.dbConn.isOpen())
        return true;
    const QString previous = data.dbConn.connectionName();
    data.dbConn = QSqlDatabase();
    if (!previous.isEmpty())
        QSqlDatabase::removeDatabase(previous);
    data.dbConn = DatabaseFile::open(app.pathDB, sharedConnectionName());
    if (!data.dbConn.isOpen())
        AppLog::debugPrint(QStringLiteral("database"), tag, QStringLiteral("the shared connection did not open"));
    return data.dbConn.isOpen();
}

void executeQuery(const AppState &app, DataState &data, const QString &sql)
{
    if (sql.trimmed().isEmpty() || !checkDbConn(app, data, QStringLiteral("ExecuteQuery")))
        return;
    sqlite3 *handle = SqlCatalog::handle(data.dbConn);
    if (!handle)
        return;
    char *error = nullptr;
    if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        AppLog::debugPrint(QStringLiteral("database"), QStringLiteral("ExecuteQuery"),
                           QString::fromUtf8(error ? error : "failed") + QStringLiteral(" (")
                               + SqlCatalog::firstWord(sql) + QStringLiteral(" ...)"));
    }
    sqlite3_free(error);
}

std::optional<RowRecord> getArticleById(const AppState &app, DataState &data, const QString &code)
{
    if (code.isEmpty() || !checkDbConn(app, data, QStringLiteral("getArticleById")))
        return std::nullopt;
    QSqlQuery query(data.dbConn);
    if (!BoundQuery::exec(query, QStringLiteral("SELECT * FROM articles WHERE codic_article = ? LIMIT 1"),
                          {code}, QStringLiteral("getArticleById"))
        || !query.next())
        return std::nullopt;
    return RowRecord(query.record());
}

void deleteTempLine(const AppState &app, DataState &data, qint64 idlinea)
{
    if (!checkDbConn(app, data, QStringLiteral("DeleteTEMP")))
        return;
    BoundQuery::run(data.dbConn, QStringLiteral("DELETE FROM LINVENTATEMP WHERE CAST(IDLINEA AS REAL) = ?"),
                    {double(idlinea)}, QStringLiteral("DeleteTEMP"));
}
