/*
 * Runs one prepared statement directly on SQLite and converts columns on demand. The constructor
 * prepares and binds, next() steps, and the accessors read the current row, so they may be called
 * only after next() has returned true. Each accessor looks at the storage class of the value
 * first, takes a direct path for the common ones and hands the rest to RecordReading by way of
 * value(). The statement belongs to the object, while the handle belongs to the connection, which
 * has to stay open as long as the object lives.
 */
#include "data/native_rows.h"

#include "app/log.h"
#include "data/db/sql_catalog.h"
#include "data/record_reading.h"
#include "data/shared_text.h"

#include <sqlite3.h>

namespace {

bool isAscii(const char *bytes, int size)
{
    for (int i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    }
    return true;
}

// The text as QtSql reads it (SQLite's own UTF-16 form of the stored text). Plain ASCII, the
// common case, is widened directly: it reads the same in any of the two forms.
QString storedText(sqlite3_stmt *statement, int column)
{
    const char *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    // Asked after the text call, since the size is that of the form the value was last converted
    // to.
    const int size = sqlite3_column_bytes(statement, column);
    if (isAscii(bytes, size))
        return QString::fromLatin1(bytes, size);
    // This call may convert the value in place and invalidate the earlier pointer, so bytes is not
    // used from here on.
    const auto *units = static_cast<const QChar *>(sqlite3_column_text16(statement, column));
    // SQLite counts bytes and QString counts UTF-16 units: 6 bytes make 3 units.
    return QString(units, sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(QChar)));
}

int bindOne(sqlite3_stmt *statement, int position, const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return sqlite3_bind_null(statement, position);
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy; the local array is gone once this
        // function returns, long before the first step.
        return sqlite3_bind_blob(statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        // A null text binds as the empty text, as BoundQuery binds it.
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

NativeRows::NativeRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &function)
    : m_handle(SqlCatalog::handle(db))
    , m_sql(sql)
    , m_function(function)
{
    if (!m_handle) {
        report(QStringLiteral("no database"));
        return;
    }
    const QByteArray text = sql.toUtf8();
    // Binding is tried only when preparing succeeded, so bind() can count on a statement.
    if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK
        || !bind(values)) {
        // Reported before finalizing, as sqlite3_errmsg describes the most recent call on the
        // handle.
        report(QString::fromUtf8(sqlite3_errmsg(m_handle)));
        // Finalizing a null statement does nothing, which covers a failed prepare. The null
        // pointer afterwards makes isActive() false and next() return at once.
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

NativeRows::~NativeRows()
{
    sqlite3_finalize(m_statement);
}

bool NativeRows::bind(const QVariantList &values)
{
    for (int i = 0; i < int(values.size()); ++i) {
        // SQLite numbers its parameters from 1, the list from 0. A value beyond the last
        // placeholder fails with a range error and the whole statement is given up.
        if (bindOne(m_statement, i + 1, values.at(i)) != SQLITE_OK)
            return false;
    }
    return true;
}

void NativeRows::report(const QString &message) const
{
    // The statement text holds placeholders only, so it may be shown whole.
    AppLog::debugPrint(QStringLiteral("database"), m_function,
                       message + QStringLiteral(" (") + m_sql + QLatin1Char(')'));
}

bool NativeRows::next()
{
    if (!m_statement)
        return false;
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE)
        report(QString::fromUtf8(sqlite3_errmsg(m_handle)));
    // Released at the end of the rows, not just in the destructor: stepping a finished statement
    // again would start it over, whereas a null one keeps next() returning false. It also ends the
    // read on the database early.
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    return false;
}

bool NativeRows::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QVariant NativeRows::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        // A null that still has the QString type, unlike a default QVariant, which has no type.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    default:
        return storedText(m_statement, column);
    }
}

QString NativeRows::text(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_TEXT:
        return storedText(m_statement, column);
    default:
        return RecordReading::text(value(column));
    }
}

template<typename Text>
Text NativeRows::sharedText(int column, TextPool<Text> &pool) const
{
    // Only stored text goes through the pool; numbers, blobs and NULL are converted by text() for
    // each row.
    if (sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return text(column);
    const char *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    // The pool is given the raw UTF-8 bytes to look up, with the conversion passed along as a
    // function instead of being done up front.
    return pool.shared(QByteArrayView(bytes, size), [&] { return storedText(m_statement, column); });
}

// The template's body is in this source file, so the two types used elsewhere have to be
// instantiated here; a further type needs its own line or it will not link.
template QString NativeRows::sharedText(int column, TextPool<QString> &pool) const;
template SharedText NativeRows::sharedText(int column, TextPool<SharedText> &pool) const;

double NativeRows::number(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return double(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    // Text and blobs arrive here, so a number stored as text follows the RecordReading rules, not
    // SQLite's own conversion.
    default:
        return RecordReading::number(value(column));
    }
}

qint64 NativeRows::integer(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_statement, column);
    // Reals come here too, unlike in number(), so RecordReading decides how a fraction becomes an
    // integer.
    default:
        return RecordReading::integer(value(column));
    }
}

bool NativeRows::flag(int column) const
{
    return RecordReading::flag(value(column));
}
