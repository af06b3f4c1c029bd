#pragma once

#include "app/app_state.h"
#include "data/data_state.h"
#include "data/document_filters.h"
#include "data/row_record.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

// The customer's documents and the cart.

// ReadHistorico: the back office's documents (capdocs) and this device's orders (capventa) as
// one list without duplicate rows, latest date and time first.
void readHistory(const AppState &app, DataState &data);
// FiltraHistoric: the same rows that pass the filter, latest first; nothing is stored.
QList<HistoryDocument> readFilteredHistory(const AppState &app, DataState &data,
                                           const DocumentFilters::HistoryFilter &filter);
// ReadCobros: the receipts, latest due date first.
void readReceipts(const AppState &app, DataState &data);
// The order the home's copy of the last order takes: this device's latest sent order (capventa,
// latest fecha, then the highest num_pedido) when it has a series and a number; else the back
// office's latest order document (capdocs of tipo 'P', the same order) when it has a number.
struct LastOrder
{
    QString series;
    QString number;
    bool ownOrder = false; // from capventa
};
std::optional<LastOrder> readLastOrder(const AppState &app, DataState &data);

// ReadDocsComerciales: the commercial documents in table order; nothing is stored.
QList<CommercialDocument> readCommercialDocuments(const AppState &app, DataState &data);

// ReadTemp: rebuilds cartLines from LINVENTATEMP (promotion lines first, grouped by promotion
// and line; then lines outside coupons before coupon lines, grouped by coupon; then by line
// id), gives each line its quantity step, takes the commercial and early-payment discount
// percents of the last line, sets the line counter (the highest id plus 1) and the order number
// of the cart, then runs the order totals (the recalculateTotals hook).
void readCartLines(AppState &app, DataState &data);

// RetornaArray: every row of `table` (looked up in the schema catalogue; none when it does
// not exist) with `clause` appended ("", or " WHERE ..." / " ORDER BY ..." with "?" for each
// of `values`, which are bound).
QList<RowRecord> tableRows(const AppState &app, DataState &data, const QString &table,
                           const QString &clause = QString(), const QVariantList &values = {});
