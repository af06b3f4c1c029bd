#pragma once

#include "data/records_documents.h"

class TableRow;
struct AppState;

namespace ReceiptRow {

// The row's title: upper-case "invoice", two blanks, the series, two blanks, the number.
QString title(const Receipt &receipt);

// One receipt row: its date, the due date in grey, the title and, on the right, the total in
// its plain decimal form.
void render(TableRow &row, const Receipt &receipt, const AppState &app);

} // namespace ReceiptRow
