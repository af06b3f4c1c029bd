/*
 * Finds a cart line's stock in two steps: with variants on, a query on the line's stored row, then
 * the article list in memory. When the query gives nothing the search moves on to the list, while
 * a stock of 0 found by the query is an answer and stands.
 */
#include "sales/line_stock.h"

#include "app/value_conversions.h"
#include "data/bound_query.h"
#include "data/shared_connection.h"

#include <QSqlQuery>

#include <optional>

namespace {

std::optional<double> variantStock(SalesContext &context, const CartLine &line)
{
    if (!checkDbConn(context.app, context.data, QStringLiteral("finpedido:GetStockLinea")))
        return std::nullopt;
    QSqlQuery query(context.data.dbConn);
    // The variant join is a LEFT JOIN, so a line that matches no variant still returns its row,
    // with STOCK null and the article's existencias to fall back on. The variant values compared
    // are those stored in LINVENTATEMP, not those of `line`.
    const QString sql =
        QStringLiteral("SELECT v.STOCK, a.existencias FROM LINVENTATEMP t "
                       "JOIN articles a ON a.codic_article = t.num_producto "
                       "LEFT JOIN VARIANTES_PRODUCTO v ON v.CODIGO = t.num_producto "
                       "AND v.Codigo_GrupoVariante1 = a.variante1 AND v.Codigo_GrupoVariante2 = a.variante2 "
                       "AND v.VARIANTE1 = t.VARIANTE1 AND v.VARIANTE2 = t.VARIANTE2 "
                       "WHERE t.idlinea = ? LIMIT 1");
    if (!BoundQuery::exec(query, sql, {line.idlinea}, QStringLiteral("GetStockLinea")) || !query.next())
        return std::nullopt;
    const QVariant variant = query.value(0);
    if (!Values::isMissing(variant) && !Values::isEmptyText(variant))
        return Values::numberOrZero(variant);
    const QVariant article = query.value(1);
    if (Values::isMissing(article) || Values::isEmptyText(article))
        return std::nullopt;
    return Values::numberOrZero(article);
}

} // namespace

namespace LineStock {

double lineStock(SalesContext &context, const CartLine &line)
{
    if (context.app.settings.conVariantes) {
        if (const std::optional<double> stock = variantStock(context, line))
            return *stock;
    }
    for (const Article &article : std::as_const(context.data.articles)) {
        if (article.codic_article == line.num_producto)
            return article.existencias;
    }
    return 0;
}

} // namespace LineStock
