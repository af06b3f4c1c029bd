/*
 * Reads one stored document, its header totals and then its lines, from one of two table pairs
 * chosen by the key. Both reads build their condition with the same helper, which fills the clause
 * and its bound values together.
 */
#include "data/stored_document.h"

#include "data/readers_documents.h"

namespace {

// Both tables name the number num_pedido; the series and type columns differ between header
// and line tables.
QString matchClause(const QString &serieColumn, bool withType, QVariantList &values, const StoredDocumentKey &key)
{
    // Assigning drops the values of an earlier call, so one list can serve both reads. The order
    // is that of the placeholders: number, series, then type if asked for.
    values = {key.num, key.serie};
    QString clause = QStringLiteral(" WHERE num_pedido = ? AND IFNULL(%1, '') = ?").arg(serieColumn);
    if (withType) {
        clause += QStringLiteral(" AND IFNULL(tipo, '') = ?");
        values.append(key.tipo);
    }
    return clause;
}

} // namespace

StoredDocument readStoredDocument(const AppState &app, DataState &data, const StoredDocumentKey &key)
{
    // Own orders are matched by number and series alone; the other documents also need their type.
    const bool withType = !key.ownOrder;
    const QString headerTable = key.ownOrder ? QStringLiteral("capventa") : QStringLiteral("capdocs");
    const QString lineTable = key.ownOrder ? QStringLiteral("linventa") : QStringLiteral("lindocs");
    StoredDocument document;
    QVariantList values;
    const QString headerClause = matchClause(QStringLiteral("serie"), withType, values, key);
    const QList<RowRecord> headers =
        tableRows(app, data, headerTable, headerClause + QStringLiteral(" LIMIT 1"), values);
    // Without a header the totals keep their initial values, and the lines are still read.
    if (!headers.isEmpty()) {
        document.total = headers.first().number(QStringLiteral("total"));
        document.total_iva = headers.first().number(QStringLiteral("total_iva"));
        document.Importe_total = headers.first().number(QStringLiteral("Importe_total"));
    }
    const QString lineClause = matchClause(QStringLiteral("serie_pedido"), withType, values, key);
    // The id settles the order of lines that share a Lin_pedido.
    document.lines = tableRows(app, data, lineTable, lineClause + QStringLiteral(" ORDER BY Lin_pedido, id"), values);
    return document;
}
