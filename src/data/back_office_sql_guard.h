#pragma once

#include <QSqlDatabase>

struct sqlite3;

// While a guard lives, its connection refuses what SQL written by the back office (package
// schema statements, import scripts) must never do: ATTACH and DETACH (VACUUM INTO is an
// attachment too), loading extensions, every pragma but the ones that only read the schema,
// and creating triggers or views (code that would outlive the guard). A refused statement fails with SQLite's "not authorized" error. The guard removes
// its rule when it goes out of scope, so the app's own statements (the merge's ATTACH) run
// before and after it.
class BackOfficeSqlGuard
{
public:
    explicit BackOfficeSqlGuard(QSqlDatabase &db);
    ~BackOfficeSqlGuard();
    BackOfficeSqlGuard(const BackOfficeSqlGuard &) = delete;
    BackOfficeSqlGuard &operator=(const BackOfficeSqlGuard &) = delete;

    // False when the connection has no SQLite handle (then nothing may run through it).
    bool isActive() const { return m_handle != nullptr; }

private:
    sqlite3 *m_handle = nullptr;
};
