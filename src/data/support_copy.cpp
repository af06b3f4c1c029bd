/*
 * Copies a SQLite database to a temporary file, empties the secret configuration values there, and
 * only then gives the file its final name. writeBlankedCopy runs these steps in that order and
 * deletes the temporary file when copying or blanking fails. Each of the two steps opens its own
 * scoped connection, and blanking touches the copy alone.
 */
#include "data/support_copy.h"

#include "app/log.h"
#include "data/database_file.h"
#include "data/db/sql_catalog.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace SupportCopy {
namespace {

const QString module = QStringLiteral("database");
const QString function = QStringLiteral("supportCopy");

// SQLite writes a clean copy of the whole file, journal included, without changing it.
bool copyDatabase(const QString &source, const QString &destination)
{
    DatabaseFile::ScopedConnection from(source);
    if (!from.isOpen())
        return false;
    QSqlQuery vacuum(from.database());
    vacuum.prepare(QStringLiteral("VACUUM INTO ?"));
    vacuum.addBindValue(destination);
    if (vacuum.exec())
        return true;
    AppLog::debugPrint(module, function, vacuum.lastError().text());
    return false;
}

bool blankSecrets(const QString &path)
{
    DatabaseFile::ScopedConnection copy(path);
    if (!copy.isOpen())
        return false;
    QSqlDatabase &db = copy.database();
    const QString table = SqlCatalog::storedTableName(db, QStringLiteral("configuration"), Qt::CaseInsensitive);
    // A database without this table has nothing to blank, which counts as success.
    if (table.isEmpty())
        return true;
    // Overwrite the old cells rather than leave them in free pages, then compact the file.
    bool blanked = SqlCatalog::run(db, QStringLiteral("PRAGMA secure_delete = ON"), module, function);
    for (const QString &column : SqlCatalog::columnNames(db, table)) {
        if (!isSecretConfigurationColumn(column))
            continue;
        const QString quotedColumn = SqlCatalog::quoted(column);
        // The update stands before && so that it still runs after an earlier column failed, while
        // one failure keeps the result false.
        blanked = SqlCatalog::run(db,
                                  QStringLiteral("UPDATE ") + SqlCatalog::quoted(table) + QStringLiteral(" SET ")
                                      + quotedColumn + QStringLiteral(" = '' WHERE ") + quotedColumn
                                      + QStringLiteral(" IS NOT NULL"),
                                  module, function)
            && blanked;
    }
    // The file is compacted even after a failed update, but that failure still makes the caller
    // discard the copy.
    return SqlCatalog::run(db, QStringLiteral("VACUUM"), module, function) && blanked;
}

} // namespace

bool isSecretConfigurationColumn(const QString &column)
{
    return column.compare(QLatin1String("TPV_Clave"), Qt::CaseInsensitive) == 0;
}

bool writeBlankedCopy(const QString &source, const QString &destination)
{
    if (!QFileInfo::exists(source))
        return false;
    const QString part = destination + QStringLiteral(".part");
    // VACUUM INTO fails on a file that already has content, so a leftover from an interrupted run
    // must go first.
    QFile::remove(part);
    if (!copyDatabase(source, part) || !blankSecrets(part)) {
        QFile::remove(part);
        return false;
    }
    // QFile::rename does not replace an existing file, so an older copy is removed before the
    // move.
    QFile::remove(destination);
    return QFile::rename(part, destination);
}

} // namespace SupportCopy
