/*
 * Wraps the statements and catalogue queries that the schema code runs on an open connection.
 * Values such as table and index names are bound, while a schema name has to be part of the SQL
 * text and is therefore checked and quoted where a catalogue table is named. The lookups report a
 * failed query as an empty or false result, just like a missing object; only run() prints the
 * error. handle() leads past QtSql to the SQLite connection itself.
 */
#include "data/db/sql_catalog.h"

#include "app/log.h"

#include <QMap>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace SqlCatalog {

bool run(QSqlDatabase &db, const QString &sql, const QString &module, const QString &function, Echo echo)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    // With FirstWordOnly, "alter table x add y" is shown as "ALTER ...". The error text from the
    // driver is printed in both cases.
    const QString shown = echo == Echo::Statement ? sql : firstWord(sql) + QStringLiteral(" ...");
    AppLog::debugPrint(module, function, query.lastError().text() + QStringLiteral(" (") + shown + QLatin1Char(')'));
    return false;
}

QString firstWord(const QString &sql)
{
    static const QRegularExpression word(QStringLiteral("^\\s*([A-Za-z_]+)"));
    const QRegularExpressionMatch match = word.match(sql);
    return match.hasMatch() ? match.captured(1).toUpper() : QString();
}

bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

QString quoted(const QString &name)
{
    // Doubling is how SQL escapes a quote inside a quoted name: a"b becomes "a""b".
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

namespace {

QString catalogueOf(const QString &schema)
{
    // Only the schema is quoted here; the dot has to stay outside the quotes, or SQLite would read
    // the whole as one name.
    return quoted(schema) + QStringLiteral(".sqlite_master");
}

} // namespace

QString storedTableName(QSqlDatabase &db, const QString &table, Qt::CaseSensitivity sensitivity, const QString &schema)
{
    if (!isPlainIdentifier(schema))
        return {};
    // The catalogue's name column has no collation, so "=" compares case for case.
    const QString comparison =
        sensitivity == Qt::CaseSensitive ? QStringLiteral("name = ?") : QStringLiteral("name = ? COLLATE NOCASE");
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT name FROM ") + catalogueOf(schema)
                  + QStringLiteral(" WHERE type = 'table' AND ") + comparison);
    query.addBindValue(table);
    if (!query.exec() || !query.next())
        return {};
    return query.value(0).toString();
}

bool indexExists(QSqlDatabase &db, const QString &index, const QString &schema)
{
    if (!isPlainIdentifier(schema))
        return false;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT 1 FROM ") + catalogueOf(schema)
                  + QStringLiteral(" WHERE type = 'index' AND name = ? COLLATE NOCASE"));
    query.addBindValue(index);
    return query.exec() && query.next();
}

QStringList columnNames(QSqlDatabase &db, const QString &table, const QString &schema)
{
    QStringList names;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"));
    query.addBindValue(table);
    query.addBindValue(schema);
    if (!query.exec())
        return names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

QStringList indexKeys(QSqlDatabase &db, const QString &table, const QString &schema)
{
    struct Key
    {
        QString columns;
        bool unique = false;
        bool comparable = true;
    };
    QSqlQuery query(db);
    // The xinfo form is needed for direction and collation. It also lists the columns an index
    // stores beside its key, and x.key = 1 leaves those out. Ordering by seqno matters because the
    // rows are joined into one text in the order they arrive.
    query.prepare(QStringLiteral(
        "SELECT l.name, l.\"unique\", l.partial, x.cid, x.\"desc\", x.coll FROM pragma_index_list(?, ?) l "
        "JOIN pragma_index_xinfo(l.name, ?) x WHERE x.key = 1 ORDER BY l.name, x.seqno"));
    query.addBindValue(table);
    query.addBindValue(schema);
    query.addBindValue(schema);
    if (!query.exec())
        return {};
    QMap<QString, Key> keys;
    while (query.next()) {
        Key &key = keys[query.value(0).toString()];
        key.unique = query.value(1).toBool();
        // SQLite gives an expression a negative column position. One such key column, or a partial
        // index, makes the whole index not comparable, and later rows cannot turn that back.
        key.comparable = key.comparable && !query.value(2).toBool() && query.value(3).toInt() >= 0;
        key.columns += QStringLiteral(" (%1 %2 %3)")
                           .arg(query.value(3).toString(), query.value(4).toString(), query.value(5).toString());
    }
    QStringList texts;
    // A unique index on the first column, ascending with the default collation, gives "unique (0 0
    // BINARY)". The same index made partial has its name and a space in front.
    for (auto key = keys.cbegin(); key != keys.cend(); ++key)
        texts.append((key->comparable ? QString() : key.key() + u' ')
                     + (key->unique ? QStringLiteral("unique") : QStringLiteral("index")) + key->columns);
    // The map is in order of index name; sorting the texts removes that influence, so equal
    // indexes under different names give equal lists.
    texts.sort();
    return texts;
}

bool containsName(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

sqlite3 *handle(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant value = db.driver()->handle();
    // The variant carries a driver-specific pointer type, so the type name is compared before the
    // cast below; another driver's handle ends here.
    if (!value.isValid() || qstrcmp(value.typeName(), "sqlite3*") != 0)
        return nullptr;
    // constData() points at the pointer stored in the variant, hence the extra level of
    // indirection.
    return *static_cast<sqlite3 *const *>(value.constData());
}

} // namespace SqlCatalog
