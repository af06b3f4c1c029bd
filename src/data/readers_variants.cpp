/*
 * Builds an article's two lists of variant values. readArticleVariants takes the group codes from
 * the article record, then fills both dimensions from the same source: product rows joined to
 * VARIANTES when the article has some, else the whole group. Both statements return the same eight
 * columns, so readValues turns either into records. Lists still empty at the end receive a
 * placeholder, which toRecord later turns into an empty map.
 */
#include "data/readers_variants.h"

#include "data/bound_query.h"
#include "data/record_reading.h"
#include "data/shared_connection.h"

#include <QSqlQuery>

using RecordReading::number;
using RecordReading::text;

QVariantMap VariantValue::toRecord() const
{
    if (placeholder)
        return {};
    return {{QStringLiteral("CODIGO"), CODIGO},
            {QStringLiteral("DESCRIPCION"), DESCRIPCION},
            {QStringLiteral("GRUPO_VARIANTE"), GRUPO_VARIANTE},
            {QStringLiteral("TIPO"), TIPO},
            {QStringLiteral("ORDEN"), ORDEN},
            {QStringLiteral("CODIGO_ARTICULO"), CODIGO_ARTICULO},
            {QStringLiteral("DESCRIPCION2"), DESCRIPCION2},
            {QStringLiteral("STOCK"), STOCK}};
}

namespace VariantReaders {

namespace {

const QString function = QStringLiteral("readers_variants");

// The product rows' columns of one dimension. The names are ours, never from outside.
struct Dimension
{
    // Bound against VARIANTES.TIPO: 1 or 2, matching the number in the two column names.
    int type;
    const char *variantColumn; // VARIANTE1
    const char *groupColumn;   // Codigo_GrupoVariante1
};

// Reads by position, so every statement passed here must select these eight columns in this order.
QList<VariantValue> readValues(QSqlQuery &query)
{
    QList<VariantValue> values;
    while (query.next()) {
        VariantValue value;
        value.CODIGO = text(query.value(0));
        value.DESCRIPCION = text(query.value(1));
        value.GRUPO_VARIANTE = text(query.value(2));
        value.TIPO = int(number(query.value(3)));
        value.ORDEN = int(number(query.value(4)));
        value.CODIGO_ARTICULO = text(query.value(5));
        value.DESCRIPCION2 = text(query.value(6));
        value.STOCK = number(query.value(7));
        values.append(value);
    }
    return values;
}

// One value per code: the first product row that names it stands for it.
QList<VariantValue> withProductRows(DataState &data, const Dimension &dimension, const QString &article,
                                    const QString &group)
{
    // Column names cannot be bound, so they are put in as text, while the type, article and group
    // are bound in the order of the question marks. The final p.rowid decides which product row of
    // a code comes first, and so whose Descripcion2 and STOCK are kept.
    const QString sql =
        QStringLiteral("SELECT v.CODIGO, v.DESCRIPCION, v.GRUPO_VARIANTE, v.TIPO, v.ORDEN, p.CODIGO, p.Descripcion2, "
                       "p.STOCK FROM VARIANTES v JOIN VARIANTES_PRODUCTO p ON p.%1 = v.CODIGO AND p.%2 = "
                       "v.GRUPO_VARIANTE WHERE v.TIPO = ? AND p.CODIGO = ? AND p.%2 = ? "
                       "ORDER BY v.ORDEN, v.CODIGO, p.rowid")
            .arg(QString::fromLatin1(dimension.variantColumn), QString::fromLatin1(dimension.groupColumn));
    QSqlQuery query(data.dbConn);
    if (!BoundQuery::exec(query, sql, {dimension.type, article, group}, function))
        return {};
    QList<VariantValue> values;
    for (const VariantValue &value : readValues(query)) {
        // Comparing with the last kept value is enough because the ORDER BY puts rows of one code
        // together. Rows A (rowid 3), A (rowid 7), B (rowid 5) give A from rowid 3, then B.
        if (values.isEmpty() || values.last().CODIGO != value.CODIGO)
            values.append(value);
    }
    return values;
}

QList<VariantValue> fromGroup(DataState &data, int type, const QString &group)
{
    QSqlQuery query(data.dbConn);
    // The constants '', '' and 0 stand in for the product's code, second description and stock, so
    // values from a group carry no stock figure.
    if (!BoundQuery::exec(
            query,
            QStringLiteral("SELECT CODIGO, DESCRIPCION, GRUPO_VARIANTE, TIPO, ORDEN, '', '', 0 FROM VARIANTES "
                           "WHERE TIPO = ? AND GRUPO_VARIANTE = ? ORDER BY ORDEN, CODIGO"),
            {type, group}, function))
        return {};
    return readValues(query);
}

void fillEmpty(QList<VariantValue> &values)
{
    if (values.isEmpty()) {
        VariantValue placeholder;
        placeholder.placeholder = true;
        values.append(placeholder);
    }
}

} // namespace

ArticleVariants readArticleVariants(const AppState &app, DataState &data, const QString &article)
{
    ArticleVariants variants;
    const std::optional<RowRecord> record = getArticleById(app, data, article);
    if (record) {
        const QString group1 = record->text(QStringLiteral("variante1"));
        const QString group2 = record->text(QStringLiteral("variante2"));
        // This looks at the article alone, not at its groups. When product rows exist but none
        // matches a group, that dimension ends with a placeholder and does not fall back to the
        // whole group.
        variants.hasProductRows =
            BoundQuery::hasRow(data.dbConn, QStringLiteral("SELECT 1 FROM VARIANTES_PRODUCTO WHERE CODIGO = ? LIMIT 1"),
                               {article}, function);
        if (variants.hasProductRows) {
            variants.dimension1 = withProductRows(data, {1, "VARIANTE1", "Codigo_GrupoVariante1"}, article, group1);
            variants.dimension2 = withProductRows(data, {2, "VARIANTE2", "Codigo_GrupoVariante2"}, article, group2);
        } else {
            variants.dimension1 = fromGroup(data, 1, group1);
            variants.dimension2 = fromGroup(data, 2, group2);
        }
    }
    fillEmpty(variants.dimension1);
    fillEmpty(variants.dimension2);
    return variants;
}

} // namespace VariantReaders
