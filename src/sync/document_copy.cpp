#include "sync/document_copy.h"

#include "app/file_safe_code.h"
#include "app/value_conversions.h"
#include "data/bound_query.h"
#include "data/shared_connection.h"
#include "engine/platform/directories.h"
#include "sales/line_insertion.h"
#include "sales/order_totals.h"

#include <QFile>
#include <QSqlQuery>

namespace DocumentCopy {

namespace {

const QString function = QStringLiteral("CopiarDocumento");

QList<LineRequest> oldLines(SalesContext &context, const Source &source)
{
    const QString columns = QStringLiteral("SELECT num_producto, Cantidad, unidadmedida, observacions FROM ");
    QSqlQuery query(context.data.dbConn);
    const bool read = source.ownOrder
        ? BoundQuery::exec(query,
                           columns
                               + QStringLiteral("linventa WHERE num_pedido = ? AND serie_pedido = ? "
                                                "ORDER BY CAST(lin_pedido AS REAL)"),
                           {source.number, source.series}, function)
        : BoundQuery::exec(query,
                           columns
                               + QStringLiteral("lindocs WHERE num_pedido = ? AND serie_pedido = ? AND "
                                                "tipo = ? ORDER BY CAST(lin_pedido AS REAL)"),
                           {source.number, source.series, source.type}, function);
    QList<LineRequest> lines;
    while (read && query.next()) {
        LineRequest line;
        line.num_producto = Values::valueText(query.value(0));
        line.Cantidad = Values::numberOrZero(query.value(1));
        line.unidadmedida = Values::valueText(query.value(2));
        line.observacions = Values::valueText(query.value(3));
        lines.append(line);
    }
    return lines;
}

bool thumbnailMissing(const Directories &directories, const QString &articleCode)
{
    return !QFile::exists(directories.path(Directories::Base::Temporary) + QStringLiteral("/Images/")
                          + FileSafeCode::toFileSafe(articleCode) + QStringLiteral("/thumb.jpg"));
}

} // namespace

void copyIntoCart(SalesContext &context, const Source &source,
                  const std::function<void(const QString &articleCode)> &fetchThumbnail)
{
    checkDbConn(context.app, context.data, function);
    BoundQuery::run(context.data.dbConn, QStringLiteral("DELETE FROM LINVENTATEMP"), {}, function);
    clearCart(context.data);
    context.app.orderNumber.clear();

    for (const LineRequest &line : oldLines(context, source)) {
        if (!insertLine(context, line))
            continue;
        if (fetchThumbnail && thumbnailMissing(context.app.directories, line.num_producto))
            fetchThumbnail(line.num_producto);
    }
    recalculateTotals(context);
}

} // namespace DocumentCopy
