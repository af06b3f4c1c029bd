#include "data/store_file.h"

#include "data/database_file.h"
#include "data/db/sql_catalog.h"
#include "data/schema_description.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <optional>

namespace StoreFile {
namespace {

// The companions SQLite keeps beside a database file. A journal left beside a new store
// would be played back into it, so they move aside with their file.
constexpr const char *companionSuffixes[] = {"-journal", "-wal", "-shm"};

// Whether the file is at least as long as its header says. SQLite reads the missing pages of
// a cut file as zeros, so the catalogue alone does not show it. Pages written since the last
// checkpoint of the write-ahead log live in the log, not yet in the file, so the log counts.
bool isWhole(QSqlDatabase &db, const QString &path)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()"))
        || !query.next())
        return false;
    const QFileInfo log(path + QStringLiteral("-wal"));
    const qint64 logged = log.isFile() ? log.size() : 0;
    return query.value(0).toLongLong() <= QFileInfo(path).size() + logged;
}

// The tables of the file; nothing when its catalogue cannot be read (not a database).
std::optional<QStringList> readTableNames(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return std::nullopt;
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

QStringList tableNames(QSqlDatabase &db)
{
    return readTableNames(db).value_or(QStringList());
}

} // namespace

QStringList requiredTables()
{
    QStringList names;
    for (const Schema::Table &table : Schema::tables()) {
        if (table.origin != Schema::StepOrigin::Additions && table.presence == Schema::Presence::Always)
            names.append(QString::fromLatin1(table.name));
    }
    return names;
}

bool isUsable(const QString &path)
{
    // Opening a missing file would create it.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        return false;
    DatabaseFile::ScopedConnection connection(path);
    if (!connection.isOpen())
        return false;
    const QStringList present = tableNames(connection.database());
    if (present.isEmpty() || !isWhole(connection.database(), path))
        return false;
    for (const QString &table : requiredTables()) {
        if (!SqlCatalog::containsName(present, table))
            return false;
    }
    return true;
}

bool isDatabase(const QString &path)
{
    // Opening a missing file would create it.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        return false;
    DatabaseFile::ScopedConnection connection(path);
    return connection.isOpen() && readTableNames(connection.database()) && isWhole(connection.database(), path);
}

Result<QString> moveAside(const QString &path, const QDateTime &now)
{
    QString aside = path + QStringLiteral(".aside-") + now.toString(QStringLiteral("yyyyMMddHHmmss"));
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".aside-") + now.toString(QStringLiteral("yyyyMMddHHmmss"))
            + QStringLiteral("-%1").arg(n);
    QFile file(path);
    if (!file.rename(aside))
        return Failure{Failure::Kind::LocalFile,
                       QStringLiteral("cannot put %1 aside: %2").arg(path, file.errorString())};
    for (const char *suffix : companionSuffixes) {
        const QString companion = path + QLatin1String(suffix);
        if (QFileInfo::exists(companion) && !QFile::rename(companion, aside + QLatin1String(suffix)))
            QFile::remove(companion); // a stale journal must never meet the new store
    }
    return aside;
}

} // namespace StoreFile
