/*
 * Answers the cart's small questions from the local database: each function first asks checkDbConn
 * for the shared connection, then runs one bound statement on it. A refused connection and a
 * failed statement both give the same empty answer as a search that finds nothing, so callers
 * cannot tell them apart. Nothing is kept between calls.
 */
#include "data/cart_lookups.h"

#include "data/bound_query.h"
#include "data/readers_articles.h"
#include "data/shared_connection.h"

#include <QSqlQuery>

namespace CartLookups {

QHash<QString, QString> unitDescriptions(const AppState &app, DataState &data)
{
    QHash<QString, QString> units;
    if (!checkDbConn(app, data, QStringLiteral("finpedido:unidadmedida")))
        return units;
    QSqlQuery query(data.dbConn);
    if (!BoundQuery::exec(query, QStringLiteral("SELECT codigo, descripcion FROM unidadmedida"), {},
                          QStringLiteral("unitDescriptions")))
        return units;
    // A code that occurs twice keeps the description read last, since insert() replaces the
    // earlier one.
    while (query.next())
        units.insert(query.value(0).toString(), query.value(1).toString());
    return units;
}

QString promotionLineText(const AppState &app, DataState &data, const QString &code, qint64 line)
{
    if (!checkDbConn(app, data, QStringLiteral("finpedido:LINPROMOCIONES")))
        return {};
    // No row, a NULL text and a failed statement all come back as a null value, which toString()
    // turns into "".
    return BoundQuery::lastValue(data.dbConn,
                                 QStringLiteral("SELECT desc_ampliada FROM LINPROMOCIONES WHERE CODIGO = ? AND "
                                                "CODIGO_LINEA = ? LIMIT 1"),
                                 {code, line}, QStringLiteral("promotionLineText"))
        .toString();
}

QHash<qint64, QString> variantDescriptions(const AppState &app, DataState &data)
{
    QHash<qint64, QString> descriptions;
    if (!checkDbConn(app, data, QStringLiteral("finpedido:variantDescs")))
        return descriptions;
    QSqlQuery query(data.dbConn);
    // The inner joins drop a line whose article is missing from articles, and = matches no NULL,
    // so a line with a NULL variant gets no description either.
    const QString sql =
        QStringLiteral("SELECT t.idlinea, v.Descripcion2 FROM LINVENTATEMP t "
                       "JOIN articles a ON a.codic_article = t.num_producto "
                       "JOIN VARIANTES_PRODUCTO v ON v.CODIGO = t.num_producto "
                       "AND v.Codigo_GrupoVariante1 = a.variante1 AND v.Codigo_GrupoVariante2 = a.variante2 "
                       "AND v.VARIANTE1 = t.VARIANTE1 AND v.VARIANTE2 = t.VARIANTE2 "
                       "WHERE IFNULL(v.Descripcion2, '') <> ''");
    if (!BoundQuery::exec(query, sql, {}, QStringLiteral("variantDescriptions")))
        return descriptions;
    while (query.next()) {
        // Rows (7, "Red") and (7, "Blue") give 7 -> "Red"; insert() without the test would leave
        // "Blue".
        const qint64 line = query.value(0).toLongLong();
        // The first matching row wins, as in the stock lookup.
        if (!descriptions.contains(line))
            descriptions.insert(line, query.value(1).toString());
    }
    return descriptions;
}

bool hasQuantityDiscountRow(const AppState &app, DataState &data, const QString &article)
{
    if (!checkDbConn(app, data, QStringLiteral("finpedido:DescxClixPro")))
        return false;
    return BoundQuery::hasRow(data.dbConn, QStringLiteral("SELECT 1 FROM DescxClixPro WHERE codic_article = ?"),
                              {article}, QStringLiteral("hasQuantityDiscountRow"));
}

} // namespace CartLookups
