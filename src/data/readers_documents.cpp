/*
 * Reads the customer's document history, receipts, last order, commercial documents and cart lines
 * from the shared database, and offers a generic reader for the rows of a table. Each public
 * function first asks checkDbConn for the connection and gives up when there is none. The full and
 * the filtered history share one union statement and one row reader, which depend on the same
 * column order. Some functions store their result in DataState and others only return it. Reading
 * the cart goes further: it also sets the line counter and order number in AppState and ends by
 * running the totals hook.
 */
#include "data/readers_documents.h"

#include "data/article_lookups.h"
#include "data/bound_query.h"
#include "data/db/sql_catalog.h"
#include "data/record_reading.h"
#include "data/records_columns.h"
#include "data/shared_connection.h"

#include <QSqlQuery>

namespace {

using RecordReading::integer;
using RecordReading::number;
using RecordReading::text;

// Columns are read by position, so this order must match the SELECT list in historyUnion; adding
// or moving a column there means changing the indexes here too.
HistoryDocument historyFrom(const QSqlQuery &query)
{
    HistoryDocument document;
    document.num_pedido = integer(query.value(0));
    document.fecha = text(query.value(1));
    document.total = number(query.value(2));
    document.total_iva = number(query.value(3));
    document.Importe_total = number(query.value(4));
    document.observacions = text(query.value(5));
    document.serie = text(query.value(6));
    document.tipo = text(query.value(7));
    document.hora = text(query.value(8));
    document.Importe_Impost1 = number(query.value(9));
    document.Importe_Impost2 = number(query.value(10));
    document.entrega = text(query.value(11));
    document.disp = int(integer(query.value(12)));
    document.fechavto = text(query.value(13));
    // NULL, which is also what the union supplies when capdocs lacks the column, leaves
    // importe_portes at its initial value instead of storing a number.
    if (!query.isNull(14))
        document.importe_portes = number(query.value(14));
    return document;
}

} // namespace

namespace {

// The union of the back office's documents and this device's orders, with the history's
// columns; identical rows appear once. Older back-office packages have no shipping column.
QString historyUnion(QSqlDatabase &db)
{
    const bool hasShipping = SqlCatalog::containsName(SqlCatalog::columnNames(db, QStringLiteral("capdocs")),
                                                      QStringLiteral("Importe_portes"));
    // The first SELECT names the columns of the whole union, so fecha_envio of capventa comes out
    // as entrega and the literal 'P' as tipo. disp tells the sources apart, 0 for capdocs and 1
    // for capventa; as it differs between them, equal rows can only merge within one table. Both
    // halves must keep the same number and order of columns.
    return QStringLiteral("SELECT num_pedido, fecha, total, total_iva, Importe_total, observacions, serie, tipo, hora, "
                          "Importe_Impost1, Importe_Impost2, entrega, 0 AS disp, fechavto, ")
        + (hasShipping ? QStringLiteral("Importe_portes") : QStringLiteral("NULL"))
        + QStringLiteral(" AS importe_portes FROM capdocs UNION "
                         "SELECT num_pedido, fecha, total, total_iva, Importe_total, observacions, serie, 'P', hora, "
                         "Importe_Impost1, Importe_Impost2, fecha_envio, 1, '', importe_portes FROM capventa");
}

// Dates compare as text: a date stored with its time must not sort apart from the bare dates.
const QString latestFirst = QStringLiteral(" ORDER BY CAST(fecha AS TEXT) DESC, CAST(hora AS TEXT) DESC");

// The conditions of a filter, joined by AND, with their values in order.
QString historyConditions(const DocumentFilters::HistoryFilter &filter, QVariantList &values)
{
    // Every "?" added below needs its value appended in the same step, because the values are
    // bound purely by position.
    QStringList conditions;
    // The type "T" stands for no restriction, so it adds no condition.
    if (filter.type != QLatin1String("T")) {
        conditions.append(QStringLiteral("tipo = ?"));
        values.append(filter.type);
    }
    // Both sides are cut to eight characters, so the last day is included whole: a fecha of
    // "20240131 1030" becomes "20240131" and passes an upper limit of "20240131". An empty limit
    // leaves that end open.
    if (!filter.from.isEmpty()) {
        conditions.append(QStringLiteral("substr(fecha, 1, 8) >= ?"));
        values.append(filter.from.left(8));
    }
    if (!filter.to.isEmpty()) {
        conditions.append(QStringLiteral("substr(fecha, 1, 8) <= ?"));
        values.append(filter.to.left(8));
    }
    if (DocumentFilters::isSearchText(filter.text)) {
        // A number holds digits only, so the letter A of a typed code is dropped for it; the
        // lines are those of the document's own table.
        const QString upper = filter.text.toUpper();
        // The typed text may be part of a document number or a whole article code on one of its
        // lines. disp selects the line table, lindocs or linventa, and h is the alias that
        // readFilteredHistory gives the union.
        conditions.append(
            QStringLiteral("(instr(CAST(num_pedido AS TEXT), ?) > 0 "
                           "OR (disp = 0 AND EXISTS (SELECT 1 FROM lindocs l WHERE l.num_pedido = h.num_pedido "
                           "AND l.tipo = h.tipo AND l.num_producto = ?)) "
                           "OR (disp = 1 AND EXISTS (SELECT 1 FROM linventa l WHERE l.num_pedido = h.num_pedido "
                           "AND l.num_producto = ?)))"));
        // One value for each "?" above, in order: typing "a123" searches the numbers for "123" and
        // the lines for the article "A123".
        values << QString(upper).remove(QLatin1Char('A')) << upper << upper;
    }
    // The clause starts with a space because it is glued directly to the statement, and it is
    // empty when nothing is filtered.
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

QList<HistoryDocument> readHistoryRows(DataState &data, const QString &sql, const QVariantList &values,
                                       const QString &function)
{
    QList<HistoryDocument> documents;
    QSqlQuery query(data.dbConn);
    // A failed statement gives an empty list, which callers cannot tell from a history without
    // rows.
    if (!BoundQuery::exec(query, sql, values, function))
        return documents;
    while (query.next())
        documents.append(historyFrom(query));
    return documents;
}

} // namespace

void readHistory(const AppState &app, DataState &data)
{
    // Without a connection the previously read history stays as it was; a failed query, in
    // contrast, replaces it with an empty list.
    if (!checkDbConn(app, data, QStringLiteral("database:8")))
        return;
    // The positions refer to the union's columns: 2 is fecha and 9 is hora.
    data.historyDocuments =
        readHistoryRows(data, historyUnion(data.dbConn) + QStringLiteral(" ORDER BY 2 DESC, 9 DESC"), {},
                        QStringLiteral("ReadHistorico"));
}

QList<HistoryDocument> readFilteredHistory(const AppState &app, DataState &data,
                                           const DocumentFilters::HistoryFilter &filter)
{
    if (!checkDbConn(app, data, QStringLiteral("FiltraHistoric")))
        return {};
    QVariantList values;
    // The union is wrapped as a subquery so that the conditions apply to both sources at once.
    // historyConditions also fills values, so it has to run before readHistoryRows binds them.
    const QString sql = QStringLiteral("SELECT * FROM (") + historyUnion(data.dbConn) + QStringLiteral(") AS h")
        + historyConditions(filter, values) + latestFirst;
    return readHistoryRows(data, sql, values, QStringLiteral("FiltraHistoric"));
}

void readReceipts(const AppState &app, DataState &data)
{
    if (!checkDbConn(app, data, QStringLiteral("database:10")))
        return;
    // Cleared only once the connection is there, so a missing connection keeps the old receipts
    // while a failed query leaves none.
    data.receipts.clear();
    QSqlQuery query(data.dbConn);
    if (!BoundQuery::exec(
            query,
            QStringLiteral("SELECT num_factura, serie, fecha, fechavto, total, Importe_pendiente, forma_pago, "
                           "serie_cobro, num_cobro, efecto FROM CapCobros ORDER BY fechavto DESC"),
            {}, QStringLiteral("ReadCobros")))
        return;
    while (query.next()) {
        // The fields are filled by position, so the SELECT list, these ten values and the members
        // of the receipt type must stay in the same order.
        data.receipts.append({integer(query.value(0)), text(query.value(1)), text(query.value(2)), text(query.value(3)),
                              number(query.value(4)), number(query.value(5)), text(query.value(6)),
                              text(query.value(7)), integer(query.value(8)), integer(query.value(9))});
    }
}

std::optional<LastOrder> readLastOrder(const AppState &app, DataState &data)
{
    const QString function = QStringLiteral("CopiarUltimo");
    if (!checkDbConn(app, data, function))
        return std::nullopt;
    // Numbers are compared as numbers where they are ones, so order 10 comes after order 9.
    const QString latest =
        QStringLiteral(" ORDER BY fecha DESC, CAST(num_pedido AS INTEGER) DESC, num_pedido DESC LIMIT 1");
    QSqlQuery query(data.dbConn);
    if (BoundQuery::exec(query, QStringLiteral("SELECT serie, num_pedido FROM capventa") + latest, {}, function)
        && query.next()) {
        const LastOrder own{text(query.value(0)), text(query.value(1)), true};
        // Only the latest row is considered: if its series or number is empty, older capventa rows
        // are not tried and the search moves on to capdocs.
        if (!own.series.isEmpty() && !own.number.isEmpty())
            return own;
    }
    if (BoundQuery::exec(query, QStringLiteral("SELECT serie, num_pedido FROM capdocs WHERE tipo = 'P'") + latest, {},
                         function)
        && query.next()) {
        // Here an empty series is accepted; only the number is required.
        const LastOrder document{text(query.value(0)), text(query.value(1)), false};
        if (!document.number.isEmpty())
            return document;
    }
    return std::nullopt;
}

QList<CommercialDocument> readCommercialDocuments(const AppState &app, DataState &data)
{
    QList<CommercialDocument> documents;
    if (!checkDbConn(app, data, QStringLiteral("database:5")))
        return documents;
    QSqlQuery query(data.dbConn);
    // IFNULL turns a missing RUTA into an empty text.
    if (!BoundQuery::exec(
            query, QStringLiteral("SELECT NOMBRE, DESCRIPCION, FICHERO, IFNULL(RUTA, '') FROM DOCUMENTOSCOMERCIALES"),
            {}, QStringLiteral("ReadDocsComerciales")))
        return documents;
    while (query.next())
        documents.append({text(query.value(0)), text(query.value(1)), text(query.value(2)), text(query.value(3))});
    return documents;
}

void readCartLines(AppState &app, DataState &data)
{
    if (!checkDbConn(app, data, QStringLiteral("database:9")))
        return;
    const QString function = QStringLiteral("ReadTemp");
    const QString &mode = app.settings.tipoSolomultiplo;
    // The article table is queried only in the two modes that use multiples. When no article is
    // sold in multiples, every line gets a step of 1 and the lookup for each line is skipped.
    const bool multiples = (mode == QLatin1String("AUTO") || mode == QLatin1String("OBLIGATORIO"))
        && BoundQuery::hasRow(data.dbConn, QStringLiteral("SELECT 1 FROM articles WHERE solomultiplo = 1 LIMIT 1"), {},
                              function);
    data.cartLines.clear();
    QSqlQuery query(data.dbConn);
    if (BoundQuery::exec(
            query,
            QStringLiteral("SELECT * FROM LinVentaTemp ORDER BY es_promocion DESC, codigo_promocion, "
                           "codigo_linpromocion, linea_promocion, es_cupon, codigo_cupon, linea_cupon, idlinea"),
            {}, function)) {
        // The filler is built once from the result's columns, ahead of the loop, and reused for
        // each row.
        const RecordReading::RowFiller<CartLine> filler(query.record(), RecordColumns::cartLine());
        while (query.next()) {
            CartLine line;
            filler.fill(line, query);
            line.cant_defecto = multiples
                ? ArticleLookups::defaultQuantityInUnit(data.dbConn, app.settings, line.num_producto, line.unidadmedida)
                : 1;
            // Each line overwrites the two percentages, so the last line in the sort order
            // decides. With an empty cart they keep their earlier values.
            data.cartHeader.TPC_descCIAL = line.TPC_DtoCom;
            data.earlyPaymentDiscountPercent = line.TPC_DtoPP;
            data.cartLines.append(std::move(line));
        }
    }
    const QVariant highest =
        BoundQuery::lastValue(data.dbConn, QStringLiteral("SELECT MAX(idlinea) FROM linventatemp"), {}, function);
    // New lines must not reuse an id: a highest idlinea of 7 makes the counter 8, and without a
    // result it starts at 1.
    app.lastLineId = highest.isValid() ? int(integer(highest)) + 1 : 1;
    const QVariant order =
        BoundQuery::lastValue(data.dbConn, QStringLiteral("SELECT num_pedido FROM linventatemp"), {}, function);
    // Without a value the order number becomes empty, so a number from an earlier cart does not
    // linger.
    app.orderNumber = order.isValid() ? QString::number(integer(order)) : QString();
    // The hook comes last because the lines, percentages and order number have to be up to date by
    // then. It also runs when the cart is empty or its query failed.
    if (data.hooks.recalculateTotals)
        data.hooks.recalculateTotals();
}

QList<RowRecord> tableRows(const AppState &app, DataState &data, const QString &table, const QString &clause,
                           const QVariantList &values)
{
    QList<RowRecord> rows;
    if (!checkDbConn(app, data, QStringLiteral("database:13")))
        return rows;
    // A table name cannot be bound as a value, so the name goes into the statement as the
    // catalogue stores it, and quoted. The clause is appended unchanged, which is why variable
    // data belongs in values and not in its text.
    const QString stored = SqlCatalog::storedTableName(data.dbConn, table, Qt::CaseInsensitive);
    if (stored.isEmpty())
        return rows;
    QSqlQuery query(data.dbConn);
    if (!BoundQuery::exec(query, QStringLiteral("Select * from ") + SqlCatalog::quoted(stored) + clause, values,
                          QStringLiteral("RetornaArray")))
        return rows;
    while (query.next())
        rows.append(RowRecord(query.record()));
    return rows;
}
