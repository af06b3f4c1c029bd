#pragma once

#include "data/records_documents.h"

class TableRow;
struct AppState;

namespace HistoryRow {

// The type label of a document ("P" order, "A" delivery note, "F" invoice; "" for another).
QString typeLabel(const QString &tipo);
// The row's title: the type label in upper case, then "series-" when there is a series (a
// series "0" counts as none), then the number.
QString title(const HistoryDocument &document);

// One history row: date and time, title, the amounts unless the edition hides prices, and
// the delivery date of an order or the due date of an invoice.
void render(TableRow &row, const HistoryDocument &document, const AppState &app);

} // namespace HistoryRow
