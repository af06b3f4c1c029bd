#pragma once

#include "engine/platform/directories.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

struct AppState;
struct DataState;

// The back office's import script "DurvelPC.dll" (ImportarSincro): SQL text, one statement a
// line, that the back office writes in its own dialect. Each line is rewritten into a form
// SQLite accepts and run on the local database, all lines in one transaction, under the
// back-office guard (no ATTACH, no extensions, no writing pragmas, no triggers or views). A
// failing line is skipped and named in the debug output; the rest still commit. A line holding
// a NUL byte is skipped as failed; a file that starts with a UTF-16 byte order mark is read as
// UTF-16. The file is deleted once committed.
namespace ImportScript {

// "DurvelPC.dll" in the caches root, where the download chains unzip it.
QString defaultPath(const Directories &directories);

// The rewrites of one line, applied outside quoted values only: runs of "*" removed, a
// "DELETE" that no "FROM" follows completed to "DELETE FROM", and every UTF-8 byte-order mark
// removed (the only rewrite that also applies inside quotes: it is never part of a value).
// Upper case only, as the back office writes its keywords.
QByteArray rewriteLine(const QByteArray &line);

enum class Ending {
    NoScript,    // there was no file: nothing to do
    Committed,   // its transaction committed and the file is gone
    NotCommitted // it could not be read, begun or committed: nothing of it stays, the file is kept
};

struct Outcome
{
    Ending ending = Ending::NoScript;
    int executed = 0; // statements that succeeded
    int failed = 0;   // statements that failed (or were refused by the guard)
};

// Runs the script at `path` on `db` (no other transaction open on it) and deletes the file
// after the commit. A missing file does nothing. When the transaction cannot be begun or
// committed, nothing of the script stays and the file is kept for the next import.
Outcome run(QSqlDatabase &db, const QString &path);

// ImportarSincro on the app's state: the script at `path` on the shared connection (opened
// when it is not). Callers reload the shared records afterwards.
Outcome importScript(const AppState &app, DataState &data, const QString &path);

} // namespace ImportScript
