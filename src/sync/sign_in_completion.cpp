#include "sync/sign_in_completion.h"

#include "data/bound_query.h"
#include "data/readers_articles.h"
#include "data/readers_configuration.h"
#include "data/readers_documents.h"
#include "data/shared_connection.h"
#include "sync/download_chain.h"

namespace SignInCompletion {

namespace {

const QString kFunction = QStringLiteral("Finished");

} // namespace

void reloadRecords(SalesContext &sales, bool articlesJustRead)
{
    AppState &app = sales.app;
    DataState &data = sales.data;
    checkConfiguration(app, data);
    readConfiguration(app, data);
    if (app.hooks.postRebreDB)
        app.hooks.postRebreDB();
    if (checkDbConn(app, data, kFunction)) {
        // Favourites chosen before anyone signed in belong to whoever signs in now.
        for (const char *table : {"CAPFAVORITOS", "FAVORITOS"}) {
            BoundQuery::run(
                data.dbConn,
                QStringLiteral("UPDATE %1 SET USUARIO = ? WHERE IFNULL(USUARIO, '') = ''").arg(QLatin1String(table)),
                {app.user}, kFunction);
        }
    }
    // Reading the catalogue is most of a sign-in's own time: one the import has just read is
    // not read again, only the lists that follow the favourites just given their owner.
    if (articlesJustRead)
        readCatalogueLists(app, data);
    else
        readArticles(app, data);
}

void openSession(SalesContext &sales, bool dataImported)
{
    AppState &app = sales.app;
    DataState &data = sales.data;
    if (!app.downloadFlags.dataPackage && data.articles.isEmpty())
        app.downloadFlags.dataPackage = true;
    readHistory(app, data);
    readCartLines(app, data);
    if (dataImported)
        repriceCartLines(sales);
    const QDateTime now = sales.now();
    app.session = now.toString(QStringLiteral("yyyyMMddHHmmss"));
    if (checkDbConn(app, data, kFunction)) {
        BoundQuery::run(
            data.dbConn,
            QStringLiteral("INSERT INTO USER_SESSIONS (ID, USUARIO, FECHA, INICIOCONEXION, VENTASN, TIEMPOCONEXION) "
                           "VALUES (?, ?, ?, ?, 0, 0)"),
            {app.session.toLongLong(), app.user, now.toString(QStringLiteral("yyyyMMdd")),
             now.toString(QStringLiteral("yyyyMMdd HH:mm:00"))},
            kFunction);
    }
}

} // namespace SignInCompletion
