/*
 * Runs fixed SELECT texts with bound values on the shared connection and hands the rows back
 * detached from the query. Row reads go through one helper that first makes sure the connection is
 * open; the cart check makes the same test itself. Callers therefore cannot tell a failed read
 * from one that found nothing.
 */
#include "data/selection_reads.h"

#include "data/bound_query.h"
#include "data/promotion_conditions.h"
#include "data/shared_connection.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace SelectionReads {

namespace {

const QString function = QStringLiteral("popup");

QList<RowRecord> readRecords(const AppState &app, DataState &data, const QString &sql, const QVariantList &values)
{
    QList<RowRecord> records;
    if (!checkDbConn(app, data, function))
        return records;
    QSqlQuery query(data.dbConn);
    if (!BoundQuery::exec(query, sql, values, function))
        return records;
    while (query.next())
        records.append(RowRecord(query.record()));
    return records;
}

} // namespace

QList<RowRecord> priceTiers(const AppState &app, DataState &data, const QString &article)
{
    // Only the stored code is trimmed: a stored "A1  " matches the argument "A1", while an
    // argument "A1 " matches nothing. A NULL end date is read as an empty text.
    return readRecords(
        app, data,
        QStringLiteral("SELECT preu, cant_minima, cant_maxima, unidadmedida, IFNULL(fechafinal, '') AS fechafinal "
                       "FROM tarixprodu WHERE RTRIM(codic_article) = ? ORDER BY unidadmedida, cant_minima"),
        {article});
}

QList<RowRecord> promotionLinesInForce(const AppState &app, DataState &data, const QString &article,
                                       const QString &today, bool inStockOnly)
{
    // The casts make both sides text, since SQLite sorts any stored integer before any text. Text
    // in yyyyMMdd form sorts by date, so a promotion from 20260301 to 20260314 still counts on
    // 20260314: both ends are inclusive. A NULL BLOQUEADA counts as not blocked. Two matching
    // lines of one promotion give two rows.
    QString sql = QStringLiteral("SELECT c.*, l.descripcio, l.desc_ampliada, l.CODIGO_LINEA FROM LINPROMOCIONES l "
                                 "JOIN CAPPROMOCIONES c ON c.CODIGO = l.CODIGO "
                                 "WHERE l.TIPO_LINEA = 'O' AND ((l.TIPO_PRODUCTO = 'P' AND l.CODIC_ARTICLE = ?) "
                                 "OR (l.TIPO_PRODUCTO = 'G' AND EXISTS (SELECT 1 FROM LINPROMOCIONESPRODUCTO g "
                                 "WHERE g.CODIGO = l.CODIC_ARTICLE AND g.CODIC_ARTICLE = ?))) "
                                 "AND CAST(c.FECHA_INICIO AS TEXT) <= ? AND CAST(c.FECHA_FINAL AS TEXT) >= ? "
                                 "AND IFNULL(c.BLOQUEADA, 0) = 0");
    // The condition is appended to the WHERE clause and refers to the header by its alias c, so
    // renaming the alias means changing it here too.
    if (inStockOnly)
        sql += PromotionConditions::fixedLinesInStock(QStringLiteral("c"));
    // Values follow the order of the placeholders: the article for the direct match and for the
    // group match, then today for the start and for the end.
    return readRecords(app, data, sql, {article, article, today, today});
}

bool cartHoldsPromotionLine(const AppState &app, DataState &data, const QString &promotion, const QVariant &lineNumber)
{
    // A connection that does not open answers false, as if the cart held no such line.
    return checkDbConn(app, data, function)
        && BoundQuery::hasRow(
               data.dbConn,
               QStringLiteral("SELECT 1 FROM LinVentaTemp WHERE codigo_promocion = ? AND codigo_linpromocion = ?"),
               {promotion, lineNumber}, function);
}

QString articleDescription(const AppState &app, DataState &data, const QString &article)
{
    const QList<RowRecord> rows = readRecords(
        app, data, QStringLiteral("SELECT desc_article FROM articles WHERE codic_article = ? LIMIT 1"), {article});
    return rows.isEmpty() ? QString() : rows.first().text(QStringLiteral("desc_article"));
}

QVariant articleBaseUnit(const AppState &app, DataState &data, const QString &article)
{
    const QList<RowRecord> rows = readRecords(
        app, data, QStringLiteral("SELECT unidadmedida FROM articles WHERE codic_article = ? LIMIT 1"), {article});
    return rows.isEmpty() ? QVariant() : rows.first().value(QStringLiteral("unidadmedida"));
}

} // namespace SelectionReads
