/*
 * Looks up, adds and deletes the FAVORITOS rows of one article for app.user. Each function first
 * asks checkDbConn and gives up when it refuses, so the queries rely on data.dbConn having passed
 * that check. Both changing functions end with readFavourites, which has to come after the
 * statement to pick up the change.
 */
#include "data/favourite_marks.h"

#include "data/bound_query.h"
#include "data/readers_articles.h"
#include "data/shared_connection.h"

namespace {

const QString function = QStringLiteral("FavouriteMarks");

} // namespace

namespace FavouriteMarks {

bool isFavourite(const AppState &app, DataState &data, const QString &article)
{
    if (!checkDbConn(app, data, QStringLiteral("fichaproducto:FAVORITOS")))
        return false;
    // IFNULL lets an empty app.user match rows whose usuario is NULL as well as those holding an
    // empty text; a plain "=" is never true for NULL.
    return BoundQuery::hasRow(
        data.dbConn, QStringLiteral("SELECT 1 FROM FAVORITOS WHERE CODIC_ARTICLE = ? AND IFNULL(usuario, '') = ?"),
        {article, app.user}, function);
}

void mark(const AppState &app, DataState &data, const QString &article, const QString &description)
{
    if (!checkDbConn(app, data, QStringLiteral("fichaproducto:FAVORITOS")))
        return;
    BoundQuery::run(
        data.dbConn,
        QStringLiteral("INSERT INTO FAVORITOS (CODIC_ARTICLE, DESC_ARTICLE, codi, usuario) VALUES (?, ?, '', ?)"),
        {article, description, app.user}, function);
    readFavourites(app, data);
}

void unmark(const AppState &app, DataState &data, const QString &article)
{
    if (!checkDbConn(app, data, QStringLiteral("fichaproducto:FAVORITOS")))
        return;
    BoundQuery::run(data.dbConn,
                    QStringLiteral("DELETE FROM FAVORITOS WHERE CODIC_ARTICLE = ? AND IFNULL(usuario, '') = ?"),
                    {article, app.user}, function);
    readFavourites(app, data);
}

} // namespace FavouriteMarks
