#include "sync/document_copy.h"

#include "app/app_state.h"
#include "app/article_thumbnails.h"
#include "app/value_conversions.h"
#include "data/bound_query.h"
#include "data/shared_connection.h"
#include "engine/platform/directories.h"
#include "sales/line_insertion.h"
#include "sales/order_totals.h"
#include "sync/thumbnail_fetch.h"

#include <QSqlQuery>

namespace DocumentCopy {

namespace {

const QString function = QStringLiteral("CopiarDocumento");

QList<LineRequest> oldLines(SalesContext &context, const Source &source)
{
    // The app's orders keep the boxes of each line (Cajas); the back office's documents none.
    // A series left NULL by the back office reads as the empty series the history shows.
    const QString sql = source.ownOrder
        ? QStringLiteral("SELECT num_producto, Cantidad, unidadmedida, observacions, Cajas FROM linventa "
                         "WHERE num_pedido = ? AND IFNULL(serie_pedido, '') = ? ORDER BY CAST(lin_pedido AS REAL)")
        : QStringLiteral("SELECT num_producto, Cantidad, unidadmedida, observacions, 0 FROM lindocs "
                         "WHERE num_pedido = ? AND IFNULL(serie_pedido, '') = ? AND tipo = ? "
                         "ORDER BY CAST(lin_pedido AS REAL)");
    QVariantList values{source.number, source.series};
    if (!source.ownOrder)
        values.append(source.type);
    QSqlQuery query(context.data.dbConn);
    const bool read = BoundQuery::exec(query, sql, values, function);
    QList<LineRequest> lines;
    while (read && query.next()) {
        LineRequest line;
        line.num_producto = Values::valueText(query.value(0));
        line.Cantidad = Values::numberOrZero(query.value(1));
        line.unidadmedida = Values::valueText(query.value(2));
        line.observacions = Values::valueText(query.value(3));
        line.kilos = Values::numberOrZero(query.value(4));
        lines.append(line);
    }
    return lines;
}

// The copied line's thumbnail, for the cart to show: fetched when it is missing, outside the
// limits of any screen; its outcome is not awaited.
void fetchMissingThumbnail(const AppState &app, const QString &articleCode)
{
    if (!ArticleThumbnails::cachedFile(app.directories, articleCode))
        ThumbnailFetch::start(app.directories, app.settings.url, articleCode, {});
}

} // namespace

Outcome copyIntoCart(SalesContext &context, const Source &source)
{
    checkDbConn(context.app, context.data, function);
    const QList<LineRequest> lines = oldLines(context, source);
    Outcome outcome;
    if (lines.isEmpty()) {
        outcome.hadLines = false;
        return outcome;
    }
    BoundQuery::run(context.data.dbConn, QStringLiteral("DELETE FROM LINVENTATEMP"), {}, function);
    clearCart(context.data);
    context.app.orderNumber.clear();

    for (const LineRequest &line : lines) {
        if (line.Cantidad.value_or(0) < 0)
            continue;
        if (!insertLine(context, line)) {
            ++outcome.missingArticles;
            continue;
        }
        ++outcome.copied;
        fetchMissingThumbnail(context.app, line.num_producto);
    }
    recalculateTotals(context);
    return outcome;
}

} // namespace DocumentCopy
