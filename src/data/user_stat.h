#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

struct AppState;
struct DataState;

// The usage statistics kept in the local database until the statistics upload sends them:
// USER_SESSIONS (one row per session: connection time, sale mark) and USER_STATS (one row per
// interesting action: a product sheet, a search, a category, a home highlight or block).
//
// Statistics are off in the simulator and in the edition whose company is "Tivoldra"; then
// nothing here writes. Values are bound; `now` is the local time of the caller's clock.
namespace UserStat {

bool isEnabled(const AppState &app);

// A session number: the local time as fourteen digits, year to second.
QString sessionNumber(const QDateTime &localTime);

// UserStat: one USER_STATS row for the current session and user. Nothing while no session
// number exists (the row would belong to no session).
void record(const AppState &app, DataState &data, const QString &article, const QString &kind, const QString &code,
            const QDateTime &now = QDateTime::currentDateTime());
// One row per code, all in one transaction (a pasted text of thousands of words costs one
// commit, not thousands).
void recordAll(const AppState &app, DataState &data, const QString &article, const QString &kind,
               const QStringList &codes, const QDateTime &now = QDateTime::currentDateTime());

// The session timer's step: the current session row gains `seconds` of connection time and
// the current user code. Nothing while no session number exists.
void addConnectionTime(const AppState &app, DataState &data, int seconds);

// The USER_SESSIONS row of the current session number, for the current user, started `now`,
// with no sale and no connection time yet (kept as it is when it exists already).
void openSessionRow(const AppState &app, DataState &data, const QDateTime &now);

} // namespace UserStat
