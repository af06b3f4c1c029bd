#include "startup/statistics_upload.h"

#include "app/app_state.h"
#include "app/log.h"
#include "app/text_sql.h"
#include "data/bound_query.h"
#include "data/data_state.h"
#include "data/shared_connection.h"
#include "data/user_stat.h"
#include "engine/platform/directories.h"
#include "engine/platform/whole_file.h"
#include "startup/startup_context.h"
#include "sync/edition_folder.h"
#include "sync/ftp_connection.h"

#include <QSqlQuery>
#include <QStringList>

#include <initializer_list>

namespace StatisticsUpload {
namespace {

const QString module = QStringLiteral("statistics");

QString quoted(const QVariant &value)
{
    return SqlText::sqlStringLiteral(value.isNull() ? QString() : value.toString());
}

// A value the script writes as a bare number: the stored number, 0 when empty. A value that
// is not a number is quoted rather than spliced, so it can never end the statement.
QString number(const QVariant &value)
{
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    if (text.isEmpty())
        return QStringLiteral("0");
    bool isNumber = false;
    text.toDouble(&isNumber);
    return isNumber ? text : SqlText::sqlStringLiteral(text);
}

QString quotedOrZero(const QVariant &value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    return SqlText::sqlStringLiteral(text.isEmpty() ? QStringLiteral("0") : text);
}

void addLine(QByteArray &script, const QString &statement)
{
    script += statement.toUtf8();
    script += "\r\n";
}

using Rendering = QString (*)(const QVariant &);

// One INSERT line for every row `select` gives, in its order: `insertHead` followed by the
// row's columns, each written by its rendering, joined by commas.
void addInserts(QSqlDatabase &db, QByteArray &script, const QString &select, const QVariantList &values,
                const QString &insertHead, std::initializer_list<Rendering> renderings)
{
    QSqlQuery query(db);
    if (!BoundQuery::exec(query, select, values, QStringLiteral("EnviaStatS")))
        return;
    while (query.next()) {
        QStringList columns;
        int index = 0;
        for (Rendering render : renderings)
            columns << render(query.value(index++));
        addLine(script, insertHead + QStringLiteral(" VALUES (") + columns.join(u',') + u')');
    }
}

void addSessionRows(QSqlDatabase &db, QByteArray &script)
{
    addInserts(db, script,
               QStringLiteral("SELECT ID,FECHA,INICIOCONEXION,VENTASN,TIEMPOCONEXION,USUARIO FROM USER_SESSIONS "
                              "ORDER BY rowid"),
               {}, QStringLiteral("INSERT INTO USER_SESSIONS (ID,FECHA,INICIOCONEXION,VENTASN,TIEMPOCONEXION,USUARIO)"),
               {number, quoted, quoted, number, quotedOrZero, quoted});
}

void addUsageRows(QSqlDatabase &db, QByteArray &script)
{
    addInserts(db, script,
               QStringLiteral("SELECT SESSION,FECHA,HORA,ARTICULO,USUARIO,TIPO,CODIGO FROM USER_STATS ORDER BY rowid"),
               {}, QStringLiteral("INSERT INTO USER_STATS (SESSION,FECHA,HORA,ARTICULO,USUARIO,TIPO,CODIGO)"),
               {number, quoted, quoted, quoted, quoted, quoted, quoted});
}

// The user's favourites replace what the back office holds for the user, but only when the
// user has favourite articles.
void addFavourites(QSqlDatabase &db, const QString &user, QByteArray &script)
{
    if (!BoundQuery::hasRow(db, QStringLiteral("SELECT 1 FROM FAVORITOS WHERE IFNULL(usuario,'')=?"), {user},
                            QStringLiteral("EnviaStatS")))
        return;
    const QString userLiteral = SqlText::sqlStringLiteral(user);
    addLine(script, QStringLiteral("DELETE FROM CAPFAVORITOS WHERE USUARIO=") + userLiteral);
    addLine(script, QStringLiteral("DELETE FROM FAVORITOS WHERE USUARIO=") + userLiteral);
    // The user's code is selected as a column, so it is written as every other value.
    addInserts(db, script, QStringLiteral("SELECT NOM,? FROM capfavoritos WHERE IFNULL(usuario,'')=? ORDER BY rowid"),
               {user, user}, QStringLiteral("INSERT INTO CAPFAVORITOS (NOM,USUARIO)"), {quoted, quoted});
    addInserts(db, script,
               QStringLiteral("SELECT CODIC_ARTICLE,DESC_ARTICLE,codi,? FROM FAVORITOS WHERE IFNULL(usuario,'')=? "
                              "ORDER BY rowid"),
               {user, user}, QStringLiteral("INSERT INTO FAVORITOS (CODIC_ARTICLE,DESC_ARTICLE,CODI,USUARIO)"),
               {quoted, quoted, quoted, quoted});
}

void emptyTables(QSqlDatabase &db)
{
    BoundQuery::run(db, QStringLiteral("DELETE FROM USER_SESSIONS"), {}, QStringLiteral("EnviaStatS"));
    BoundQuery::run(db, QStringLiteral("DELETE FROM USER_STATS"), {}, QStringLiteral("EnviaStatS"));
}

// Uploads the script straight from memory: a copy on disk would only be written, waited for
// and deleted again.
Status uploadScript(StartupContext &context, const QByteArray &content)
{
    const QString fileName = EditionFiles::sessionStatistics(context.app.session, context.app.user);
    // The user code is part of the name: a name that would leave its folder is sent nowhere.
    const std::optional<QString> remote = EditionFolder(context.app.settings.ftpFolder).actionsFile(fileName);
    if (!remote)
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("unsafe user code, nothing sent")};
    if (const Result<FtpSuccess> uploaded = context.ftp().upload(content, *remote); !uploaded)
        return uploaded.failure();
    return {};
}

// The upload once the session number moved on: the rows stay unless the server has them.
Result<Delivery> uploadRows(StartupContext &context, const QDateTime &now)
{
    if (!checkDbConn(context.app, context.data, QStringLiteral("EnviaStatS")))
        return Failure{Failure::Kind::LocalFile, QStringLiteral("no database connection")};
    const QByteArray content = script(context.data.dbConn, context.app.user);
    // An empty script is never written, so there is nothing to delete either.
    if (content.isEmpty())
        return Delivery::NothingToSend;
    if (const Status uploaded = uploadScript(context, content); !uploaded)
        return uploaded.failure();
    emptyTables(context.data.dbConn);
    WholeFile::write(context.app.directories.filePath(Directories::Base::Caches, QStringLiteral("stats.txt")),
                     now.toString(QStringLiteral("yyyyMMdd")).toLatin1());
    return Delivery::Sent;
}

} // namespace

QByteArray script(QSqlDatabase &db, const QString &user)
{
    QByteArray text;
    addSessionRows(db, text);
    addUsageRows(db, text);
    addFavourites(db, user, text);
    return text;
}

Result<Delivery> send(StartupContext &context)
{
    AppState &app = context.app;
    if (!UserStat::isEnabled(app))
        return Delivery::NothingToSend;
    const QDateTime now = context.now();
    app.session = UserStat::sessionNumber(now);

    Result<Delivery> outcome = uploadRows(context, now);
    if (!outcome)
        AppLog::debugPrint(module, QStringLiteral("EnviaStatS"), outcome.failure().text);
    if (!app.user.isEmpty())
        UserStat::openSessionRow(app, context.data, now);
    return outcome;
}

} // namespace StatisticsUpload
