#include "data/shared_connection.h"

#include "app/log.h"
#include "data/bound_query.h"
#include "data/database_file.h"
#include "data/db/sql_catalog.h"

#include <QSqlError>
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

// Every change of the cart is a commit, and with a rollback journal each commit waits for the
// disk several times; with the write-ahead log it appends to the log and, at synchronous
// NORMAL, waits for the disk only at checkpoints. A commit may then be lost to a power cut,
// never to a crash of the app, and the file is never left corrupt. The journal mode stays with
// the file, so every later connection on it logs ahead too; the log is folded back into the
// file when its last connection closes, which is why the file is copied or replaced only with
// the shared connection closed.
void useWriteAheadLog(QSqlDatabase &db, const QString &tag)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))
        || !query.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        AppLog::debugPrint(QStringLiteral("database"), tag, query.lastError().text());
}

// The shared connection stays open for the app's life and reads the whole catalogue on every
// load: SQLite's default page cache (2 MB) holds a fifth of a 20,000-article file, so each load
// read most pages from the system again. 32 MB keeps a catalogue of that size in memory; the
// cache only grows as pages are read, so a small file costs no more than before.
void useLargePageCache(QSqlDatabase &db, const QString &tag)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA cache_size=-32768")))
        AppLog::debugPrint(QStringLiteral("database"), tag, query.lastError().text());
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
    data.dbConn = DatabaseFile::open(app.databasePath, sharedConnectionName());
    if (!data.dbConn.isOpen()) {
        AppLog::debugPrint(QStringLiteral("database"), tag, QStringLiteral("the shared connection did not open"));
        return false;
    }
    useWriteAheadLog(data.dbConn, tag);
    useLargePageCache(data.dbConn, tag);
    return true;
}

void releaseCachedPages(const DataState &data)
{
    if (sqlite3 *handle = SqlCatalog::handle(data.dbConn))
        sqlite3_db_release_memory(handle);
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
    if (!BoundQuery::exec(query, QStringLiteral("SELECT * FROM articles WHERE codic_article = ? LIMIT 1"), {code},
                          QStringLiteral("getArticleById"))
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
