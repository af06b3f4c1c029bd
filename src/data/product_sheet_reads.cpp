/*
 * Reads an article's prices and unit description from the local database, and writes a new stock
 * figure back to it. Each function first asks connected(), then runs a bound statement on the
 * shared connection. A read that fails gives the same result as one that finds nothing: no tiers,
 * no description or a price of 0.
 */
#include "data/product_sheet_reads.h"

#include "data/bound_query.h"
#include "data/shared_connection.h"

#include <QSqlQuery>

namespace {

const QString function = QStringLiteral("fichaproducto");

bool connected(const AppState &app, DataState &data)
{
    return checkDbConn(app, data, QStringLiteral("fichaproducto"));
}

} // namespace

namespace ProductSheetReads {

QList<PriceTier> priceTiers(const AppState &app, DataState &data, const QString &article)
{
    QList<PriceTier> tiers;
    if (!connected(app, data))
        return tiers;
    QSqlQuery query(data.dbConn);
    // The casts make prices and minimums compare as numbers; as text, 9 would rank above 10. Rows
    // of price 5 and 7 from 0 and price 4 from 10 give the tiers (7, 0) and (4, 10). A NULL
    // minimum joins the tier of 0. Only the column is trimmed, so the code passed in must have no
    // trailing spaces.
    if (!BoundQuery::exec(
            query,
            QStringLiteral("SELECT MAX(CAST(IFNULL(preu, 0) AS REAL)), CAST(IFNULL(cant_minima, 0) AS REAL) "
                           "FROM tarixprodu WHERE RTRIM(codic_article) = ? "
                           "GROUP BY CAST(IFNULL(cant_minima, 0) AS REAL) ORDER BY 2"),
            {article}, function))
        return tiers;
    while (query.next())
        tiers.append({query.value(0).toDouble(), query.value(1).toDouble()});
    return tiers;
}

std::optional<QString> unitRowDescription(const AppState &app, DataState &data, const QString &article,
                                          const QString &unit)
{
    if (!connected(app, data))
        return std::nullopt;
    QSqlQuery query(data.dbConn);
    // A row whose description is NULL gives an empty string, which differs from having no row at
    // all.
    if (!BoundQuery::exec(query,
                          QStringLiteral("SELECT IFNULL(descripcion, '') FROM unidadmedida_producto "
                                         "WHERE IFNULL(codic_article, '') = ? AND unidadmedida = ? "
                                         "ORDER BY descripcion LIMIT 1"),
                          {article, unit}, function)
        || !query.next())
        return std::nullopt;
    return query.value(0).toString();
}

double unitPrice(const AppState &app, DataState &data, const QString &article, const QString &unit)
{
    if (!connected(app, data))
        return 0;
    return BoundQuery::lastValue(data.dbConn,
                                 QStringLiteral("SELECT CAST(IFNULL(preu, 0) AS REAL) FROM tarixprodu "
                                                "WHERE RTRIM(codic_article) = ? AND unidadmedida = ? LIMIT 1"),
                                 {article, unit}, function)
        .toDouble();
}

void storeStock(const AppState &app, DataState &data, const QString &article, double stock)
{
    if (connected(app, data))
        BoundQuery::run(data.dbConn, QStringLiteral("UPDATE articles SET EXISTENCIAS = ? WHERE codic_article = ?"),
                        {stock, article}, function);
    // The loaded entries change even when the database could not be written. The loop does not
    // stop at the first match, because an article in several favourite lists has several entries.
    for (Article &entry : data.articles) {
        if (entry.codic_article == article)
            entry.existencias = stock;
    }
}

} // namespace ProductSheetReads
