/*
 * Builds the paths of the two database files and opens SQLite connections under a name the caller
 * picks. ScopedConnection rests on open(), but draws its name from a counter and takes the
 * registration back in its destructor.
 */
#include "data/database_file.h"

#include "app/log.h"

#include <QSqlError>

#include <atomic>

namespace DatabaseFile {

QString localPath(const Directories &directories)
{
    return directories.filePath(Directories::Base::Caches, QStringLiteral("database/trestal.sqlite"));
}

QString packagePath(const Directories &directories)
{
    return directories.filePath(Directories::Base::Caches, QStringLiteral("trestal.sqlite"));
}

QSqlDatabase open(const QString &path, const QString &connectionName)
{
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    if (!db.open())
        AppLog::debugPrint(QStringLiteral("database"), QStringLiteral("open"), db.lastError().text());
    return db;
}

namespace {

QString uniqueConnectionName()
{
    // Atomic, so scopes opened on different threads still draw different numbers; the first name
    // ends in 1.
    static std::atomic<int> counter{0};
    return QStringLiteral("pellamo-scoped-%1").arg(++counter);
}

} // namespace

ScopedConnection::ScopedConnection(const QString &path)
    : m_name(uniqueConnectionName())
    , m_database(open(path, m_name))
{
}

ScopedConnection::~ScopedConnection()
{
    m_database.close();
    // Qt complains of a connection still in use when a QSqlDatabase copy outlives its
    // registration, so the member lets go first.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

} // namespace DatabaseFile
