#pragma once

#include "engine/platform/directories.h"

#include <QSqlDatabase>
#include <QString>

// Where the app's two SQLite files live and how a connection is opened on one.
//
// The local database is "database/trestal.sqlite" in the caches directory; the package
// database that a data package brings is "trestal.sqlite" in the caches root. Opening a path
// creates the file when its folder exists and fails when it does not (the store preparation
// creates the folder first, so nothing is created before it).
namespace DatabaseFile {

QString localPath(const Directories &directories);
QString packagePath(const Directories &directories);

// Opens `path` with the QSQLITE driver under `connectionName` (replacing a connection of that
// name). The result is invalid or closed when the file cannot be opened; the failure goes to
// the debug output.
QSqlDatabase open(const QString &path, const QString &connectionName);

// A connection opened on a file for one piece of work and removed when it goes out of scope,
// under a name of its own so it never disturbs the shared connection.
class ScopedConnection
{
public:
    explicit ScopedConnection(const QString &path);
    ~ScopedConnection();
    ScopedConnection(const ScopedConnection &) = delete;
    ScopedConnection &operator=(const ScopedConnection &) = delete;

    bool isOpen() const { return m_database.isOpen(); }
    QSqlDatabase &database() { return m_database; }

private:
    QString m_name;
    QSqlDatabase m_database;
};

} // namespace DatabaseFile
