#pragma once

#include "data/text_pool.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// A statement read row by row on the SQLite handle under a QSQLITE connection, for a reader
// whose rows are many and wide (the catalogue). QtSql turns every column of every row into
// UTF-16 and caches it as a QVariant before the reader looks at it; that work cost more than
// the statement. Here a column is converted only when asked, and each accessor gives exactly
// what the RecordReading conversion of the same column read through QtSql gives.
//
// Values are bound as BoundQuery binds them (a null text as the empty text, an invalid value
// as NULL); a failed statement is printed on the debug output the same way.
class NativeRows
{
public:
    NativeRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &function);
    ~NativeRows();
    NativeRows(const NativeRows &) = delete;
    NativeRows &operator=(const NativeRows &) = delete;

    bool isActive() const { return m_statement != nullptr; }
    // Steps to the next row; false after the last one or on failure (printed).
    bool next();

    bool isNull(int column) const;
    QString text(int column) const;
    // text(column), the same string for every row whose column holds the same text.
    // Made for QString and SharedText (native_rows.cpp), where the column's accessors inline.
    template<typename Text>
    Text sharedText(int column, TextPool<Text> &pool) const;
    double number(int column) const;
    qint64 integer(int column) const;
    bool flag(int column) const;
    // The value QtSql gives for the column: a null text for NULL, qint64, double, QString or
    // QByteArray.
    QVariant value(int column) const;

private:
    bool bind(const QVariantList &values);
    void report(const QString &message) const;

    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    QString m_sql;
    QString m_function;
};
