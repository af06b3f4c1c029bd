#include "sync/import_script.h"

#include "app/log.h"
#include "data/back_office_sql_guard.h"
#include "data/db/sql_catalog.h"
#include "data/shared_connection.h"
#include "engine/platform/directories.h"

#include <QFile>
#include <QStringDecoder>

#include <cstring>

#include <sqlite3.h>

namespace ImportScript {
namespace {

const QString module = QStringLiteral("ImportScript");
const QString function = QStringLiteral("ImportarSincro");

bool isIdentifierByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isByteOrderMarkAt(const QByteArray &line, qsizetype i)
{
    return i + 2 < line.size() && line[i] == '\xEF' && line[i + 1] == '\xBB' && line[i + 2] == '\xBF';
}

// Whether `word` stands at `i` on its own (no identifier byte on either side).
bool isWordAt(const QByteArray &line, qsizetype i, const char *word, qsizetype length)
{
    if (i > 0 && isIdentifierByte(line[i - 1]))
        return false;
    if (line.size() - i < length || std::memcmp(line.constData() + i, word, size_t(length)) != 0)
        return false;
    return i + length == line.size() || !isIdentifierByte(line[i + length]);
}

// Whether FROM comes next, past blanks and the bytes the rewrites remove anyway.
bool isFromNext(const QByteArray &line, qsizetype i)
{
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '*' || line[i] == '\r')
            ++i;
        else if (isByteOrderMarkAt(line, i))
            i += 3;
        else
            return isWordAt(line, i, "FROM", 4);
    }
    return false;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The statement's first word, upper case, read from its bytes: the check runs for every
// statement of a script of hundreds of thousands.
QByteArray firstWord(QByteArrayView sql)
{
    qsizetype i = 0;
    while (i < sql.size() && isBlank(sql[i]))
        ++i;
    const qsizetype start = i;
    while (i < sql.size() && ((sql[i] >= 'A' && sql[i] <= 'Z') || (sql[i] >= 'a' && sql[i] <= 'z') || sql[i] == '_'))
        ++i;
    return sql.sliced(start, i - start).toByteArray().toUpper();
}

// The script runs inside the import's own transaction; a line that ends or nests it would
// commit half a script.
bool controlsTransaction(QByteArrayView sql)
{
    const QByteArray word = firstWord(sql);
    static const char *const control[] = {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"};
    for (const char *keyword : control) {
        if (word == keyword)
            return true;
    }
    return false;
}

void report(QByteArrayView sql, const QString &message)
{
    // Back-office text may carry anything: only its first word reaches the output.
    AppLog::debugPrint(module, function,
                       message + QStringLiteral(" (") + QString::fromLatin1(firstWord(sql)) + QStringLiteral(" ...)"));
}

// Runs every statement of one rewritten line; counts into `outcome`.
void runLine(sqlite3 *handle, const QByteArray &line, Outcome &outcome)
{
    const char *next = line.constData();
    const char *end = next + line.size();
    while (next < end) {
        const char *sql = next;
        sqlite3_stmt *statement = nullptr;
        const int prepared = sqlite3_prepare_v2(handle, sql, int(end - sql), &statement, &next);
        const QByteArrayView text(sql, next > sql ? next - sql : end - sql);
        if (prepared != SQLITE_OK) {
            report(text, QString::fromUtf8(sqlite3_errmsg(handle)));
            ++outcome.failed;
            return; // the rest of the line cannot be told apart from the faulty statement
        }
        if (!statement) {
            // Blanks or a comment; SQLite also stops short at a NUL byte, and a tail that has
            // not moved would be prepared again for ever.
            if (next == sql)
                return;
            continue;
        }
        if (controlsTransaction(text)) {
            report(text, QStringLiteral("transaction statements are not run"));
            ++outcome.failed;
            sqlite3_finalize(statement);
            continue;
        }
        int stepped = SQLITE_ROW;
        while (stepped == SQLITE_ROW)
            stepped = sqlite3_step(statement);
        if (stepped == SQLITE_DONE) {
            ++outcome.executed;
        } else {
            report(text, QString::fromUtf8(sqlite3_errmsg(handle)));
            ++outcome.failed;
        }
        sqlite3_finalize(statement);
    }
}

// The script as UTF-8 text. Back-office tools may save it as UTF-16, which only its byte
// order mark tells apart (every other byte of its lines would be a NUL).
QByteArray scriptText(const QByteArray &bytes)
{
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (!littleEndian && !bytes.startsWith("\xFE\xFF"))
        return bytes;
    QStringDecoder decoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    const QString text = decoder.decode(bytes.mid(2));
    return text.toUtf8();
}

bool execute(sqlite3 *handle, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    AppLog::debugPrint(module, function, QString::fromLatin1(sql) + QStringLiteral(": ") + QString::fromUtf8(error));
    sqlite3_free(error);
    return false;
}

} // namespace

QString defaultPath(const Directories &directories)
{
    return directories.filePath(Directories::Base::Caches, QStringLiteral("DurvelPC.dll"));
}

QByteArray rewriteLine(const QByteArray &line)
{
    // Most lines hold nothing to rewrite: they are run as they are, without a copy.
    if (!line.contains('*') && !line.contains('\xEF') && !line.contains("DELETE"))
        return line;
    QByteArray rewritten;
    rewritten.reserve(line.size() + 8);
    bool quoted = false; // inside '...'; a doubled quote leaves and enters again, as it should
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (isByteOrderMarkAt(line, i)) {
            i += 2;
        } else if (quoted) {
            rewritten.append(c);
            quoted = c != '\'';
        } else if (c == '\'') {
            rewritten.append(c);
            quoted = true;
        } else if (c == '*') {
            // removed
        } else if (c == 'D' && isWordAt(line, i, "DELETE", 6)) {
            rewritten.append("DELETE");
            i += 5;
            if (!isFromNext(line, i + 1))
                rewritten.append(" FROM");
        } else {
            rewritten.append(c);
        }
    }
    return rewritten;
}

Outcome run(QSqlDatabase &db, const QString &path)
{
    Outcome outcome;
    QFile file(path);
    if (!file.exists())
        return outcome;
    outcome.ending = Ending::NotCommitted;
    if (!file.open(QIODevice::ReadOnly)) {
        AppLog::debugPrint(module, function, path + QStringLiteral(": ") + file.errorString());
        return outcome;
    }
    const QByteArray script = scriptText(file.readAll());
    file.close();

    BackOfficeSqlGuard guard(db);
    sqlite3 *handle = SqlCatalog::handle(db);
    if (!guard.isActive() || !handle || !execute(handle, "BEGIN"))
        return outcome;
    qsizetype start = 0;
    while (start < script.size()) {
        qsizetype end = script.indexOf('\n', start);
        if (end < 0)
            end = script.size();
        // The line is read in place: the script outlives every use of it.
        const QByteArray line = rewriteLine(QByteArray::fromRawData(script.constData() + start, end - start));
        if (line.contains('\0')) {
            // SQLite would read the line only up to the NUL: a different statement.
            AppLog::debugPrint(module, function, QStringLiteral("a line holding a NUL byte is skipped"));
            ++outcome.failed;
        } else if (!line.isEmpty()) {
            runLine(handle, line, outcome);
        }
        start = end + 1;
    }
    if (!execute(handle, "COMMIT")) {
        execute(handle, "ROLLBACK");
        outcome.executed = 0;
        return outcome;
    }
    outcome.ending = Ending::Committed;
    if (!QFile::remove(path))
        AppLog::debugPrint(module, function, QStringLiteral("cannot delete ") + path);
    return outcome;
}

Outcome importScript(const AppState &app, DataState &data, const QString &path)
{
    if (!QFile::exists(path) || !checkDbConn(app, data, function))
        return {};
    return run(data.dbConn, path);
}

} // namespace ImportScript
