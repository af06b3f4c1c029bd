/*
 * Reads units of sale and unit names through the connection in `data`, with nothing kept here
 * between calls. Each reader calls checkDbConn first and returns its empty result (no units, 0 or
 * "") when that fails, so data.dbConn is used only after the check passed. Codes are bound as
 * parameters, and results go through RecordReading.
 */
#include "data/readers_units.h"

#include "data/bound_query.h"
#include "data/db/sql_catalog.h"
#include "data/record_reading.h"
#include "data/shared_connection.h"

#include <QSqlQuery>

namespace UnitReaders {

namespace {

const QString function = QStringLiteral("readers_units");

bool hasBlockColumn(QSqlDatabase &db)
{
    return SqlCatalog::containsName(SqlCatalog::columnNames(db, QStringLiteral("unidadmedida_producto")),
                                    QStringLiteral("bloquearventa"));
}

} // namespace

QList<SaleableUnit> readSaleableUnits(const AppState &app, DataState &data, const QString &article)
{
    QList<SaleableUnit> units;
    if (!checkDbConn(app, data, function))
        return units;
    // The column is named only when the table has it: a statement naming a missing column fails,
    // and the list would come back empty. The fragment joins the WHERE clause, so it needs its
    // leading space.
    const QString blocked = hasBlockColumn(data.dbConn) ? QStringLiteral(" AND bloquearventa <> 1") : QString();
    QSqlQuery query(data.dbConn);
    if (!BoundQuery::exec(query,
                          QStringLiteral("SELECT unidadmedida, descripcion, cantidad FROM unidadmedida_producto "
                                         "WHERE codic_article = ?")
                              + blocked + QStringLiteral(" ORDER BY descripcion"),
                          {article}, function))
        return units;
    while (query.next()) {
        // Positions follow the SELECT list and the braces follow SaleableUnit's member order; keep
        // all three aligned.
        units.append({RecordReading::text(query.value(0)), RecordReading::text(query.value(1)),
                      RecordReading::number(query.value(2))});
    }
    return units;
}

double unitContent(const AppState &app, DataState &data, const QString &article, const QString &unit)
{
    if (!checkDbConn(app, data, function))
        return 0;
    const QVariant content = BoundQuery::lastValue(
        data.dbConn,
        QStringLiteral("SELECT cantidad FROM unidadmedida_producto WHERE codic_article = ? AND unidadmedida = ?"),
        {article, unit}, function);
    return RecordReading::number(content);
}

QString unitDescription(const AppState &app, DataState &data, const QString &unit)
{
    if (!checkDbConn(app, data, function))
        return {};
    return RecordReading::text(BoundQuery::lastValue(
        data.dbConn, QStringLiteral("SELECT descripcion FROM unidadmedida WHERE codigo = ?"), {unit}, function));
}

} // namespace UnitReaders
