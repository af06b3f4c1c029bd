/*
 * Builds a local database under a given set of directories and reads back what SQLite really
 * holds, so that tests can compare columns, indexes and whole schemas. The two opening functions
 * hand the caller an owned ScopedConnection, which has to live as long as its database is in use.
 * The reading helpers borrow a QSqlDatabase, keep nothing between calls and return their lists in
 * a fixed order. In those lists a failed query looks the same as one without rows.
 */
#pragma once

// Helpers shared by the database tests: reading a file's real shape back from SQLite.

#include "data/database_file.h"
#include "data/schema_additions.h"
#include "data/schema_step.h"
#include "engine/platform/directories.h"
#include "test_root.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace SchemaTestSupport {

// The local database file opened as the store preparation opens it: its folder first.
inline std::unique_ptr<DatabaseFile::ScopedConnection> openLocalDatabase(const Directories &directories)
{
    // SQLite creates a missing file but not a missing folder. mkpath also succeeds when the folder
    // is already there.
    QDir().mkpath(QFileInfo(DatabaseFile::localPath(directories)).path());
    return std::make_unique<DatabaseFile::ScopedConnection>(DatabaseFile::localPath(directories));
}

// A local database as a first launch leaves it: the schema step, then the additions.
inline std::unique_ptr<DatabaseFile::ScopedConnection>
newLocalDatabase(const Directories &directories, Schema::Holidays holidays = Schema::Holidays::Off)
{
    std::unique_ptr<DatabaseFile::ScopedConnection> connection = openLocalDatabase(directories);
    SchemaStep::create(connection->database(), holidays);
    SchemaAdditions::apply(connection->database(), holidays);
    return connection;
}

struct ColumnInfo
{
    QString name;
    QString type;
    bool notNull = false;
    // True for each column of a key: SQLite gives pk as the column's place in the key, counted
    // from 1, and 0 outside it, so a key over two columns marks both.
    bool primaryKey = false;
};

inline QList<ColumnInfo> columnInfo(QSqlDatabase &db, const QString &table,
                                    const QString &schema = QStringLiteral("main"))
{
    QList<ColumnInfo> columns;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?, ?) ORDER BY cid"));
    query.addBindValue(table);
    query.addBindValue(schema);
    query.exec();
    while (query.next())
        columns.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toInt() != 0,
                        query.value(3).toInt() != 0});
    return columns;
}

inline QStringList columnNames(QSqlDatabase &db, const QString &table, const QString &schema = QStringLiteral("main"))
{
    QStringList names;
    for (const ColumnInfo &column : columnInfo(db, table, schema))
        names.append(column.name);
    return names;
}

// Sorted by seqno because the order of an index's columns is part of its meaning. An indexed
// expression has no name and comes back as an empty text.
inline QStringList indexColumns(QSqlDatabase &db, const QString &index)
{
    QStringList names;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
    query.addBindValue(index);
    query.exec();
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

inline QStringList catalogue(QSqlDatabase &db, const QString &type)
{
    QStringList names;
    QSqlQuery query(db);
    // The name filter leaves out what SQLite makes for itself, such as the automatic index behind
    // a UNIQUE column.
    query.prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    query.addBindValue(type);
    query.exec();
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

// Everything a schema change could touch: the catalogue's statements.
inline QStringList schemaSnapshot(QSqlDatabase &db)
{
    QStringList rows;
    QSqlQuery query(db);
    // Automatic indexes have a NULL sql, and joining NULL with || gives NULL; IFNULL keeps their
    // type and name in the row.
    query.exec(
        QStringLiteral("SELECT type || ' ' || name || ' ' || IFNULL(sql, '') FROM sqlite_master ORDER BY type, name"));
    while (query.next())
        rows.append(query.value(0).toString());
    return rows;
}

// Takes the first column of the first row. An invalid QVariant means a failure or no row, while a
// NULL column comes back valid but null.
inline QVariant scalar(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        return {};
    return query.value(0);
}

// Takes one statement a call, as Qt's SQLite driver refuses several in one text.
inline bool exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    return query.exec(sql);
}

} // namespace SchemaTestSupport
