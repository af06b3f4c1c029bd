/*
 * Writes usage statistics for the current session into two tables of the local database.
 * openSessionRow creates the session's row, addConnectionTime later updates it by the same ID, and
 * record and recordAll insert action rows that carry the session number. The writers return early
 * when the session number is empty or checkDbConn fails, and they report no result to the caller.
 */
#include "data/user_stat.h"

#include "app/app_state.h"
#include "data/bound_query.h"
#include "data/data_state.h"
#include "data/shared_connection.h"

namespace UserStat {

namespace {

// A text bound as '' rather than NULL when it is empty: the rows keep "no article" as the
// back office expects it.
QVariant text(const QString &value)
{
    // Qt binds a null QString as SQL NULL; an empty but non-null one already goes in as ''.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

} // namespace

bool isEnabled(const AppState &app)
{
    return !app.systemIsSimulator && app.settings.nomEmpresa != QLatin1String("Tivoldra");
}

QString sessionNumber(const QDateTime &localTime)
{
    // Each part is zero-padded, so 9:05:07 ends the number in 090507 and later local times compare
    // greater as text.
    return localTime.toString(QStringLiteral("yyyyMMddHHmmss"));
}

void record(const AppState &app, DataState &data, const QString &article, const QString &kind, const QString &code,
            const QDateTime &now)
{
    recordAll(app, data, article, kind, {code}, now);
}

void recordAll(const AppState &app, DataState &data, const QString &article, const QString &kind,
               const QStringList &codes, const QDateTime &now)
{
    if (codes.isEmpty() || !isEnabled(app) || app.session.isEmpty()
        || !checkDbConn(app, data, QStringLiteral("UserStat")))
        return;
    const QString date = now.toString(QStringLiteral("yyyyMMdd"));
    const QString time = now.toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
    // A single code needs no explicit transaction. If transaction() fails, the flag stays false:
    // the rows are still inserted, but commit() is not called.
    const bool inTransaction = codes.size() > 1 && data.dbConn.transaction();
    for (const QString &code : codes) {
        BoundQuery::run(data.dbConn,
                        QStringLiteral("INSERT INTO USER_STATS (SESSION,FECHA,HORA,ARTICULO,USUARIO,TIPO,CODIGO) "
                                       "VALUES (?,?,?,?,?,?,?)"),
                        {app.session, date, time, text(article), text(app.user), text(kind), text(code)},
                        QStringLiteral("UserStat"));
    }
    if (inTransaction)
        data.dbConn.commit();
}

void addConnectionTime(const AppState &app, DataState &data, int seconds)
{
    if (app.session.isEmpty() || !checkDbConn(app, data, QStringLiteral("sessionTimer")))
        return;
    // NULL plus a number is NULL in SQL, hence IFNULL. With 120 stored, a call with 60 leaves 180;
    // if no row has this ID, nothing changes.
    BoundQuery::run(data.dbConn,
                    QStringLiteral("UPDATE USER_SESSIONS SET TIEMPOCONEXION=IFNULL(TIEMPOCONEXION,0)+?, USUARIO=? "
                                   "WHERE ID=?"),
                    {seconds, text(app.user), app.session}, QStringLiteral("sessionTimer"));
}

void openSessionRow(const AppState &app, DataState &data, const QDateTime &now)
{
    if (!isEnabled(app) || app.session.isEmpty() || !checkDbConn(app, data, QStringLiteral("openSessionRow")))
        return;
    // The start time is cut to the minute: 14:35:42 is stored as 14:35:00.
    BoundQuery::run(data.dbConn,
                    QStringLiteral("INSERT OR IGNORE INTO USER_SESSIONS "
                                   "(ID,USUARIO,FECHA,INICIOCONEXION,VENTASN,TIEMPOCONEXION) VALUES (?,?,?,?,0,0)"),
                    {app.session, text(app.user), now.toString(QStringLiteral("yyyyMMdd")),
                     now.toString(QStringLiteral("yyyyMMdd HH:mm:00"))},
                    QStringLiteral("openSessionRow"));
}

} // namespace UserStat
