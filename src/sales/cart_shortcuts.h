#pragma once

#include "sales/sales_context.h"

namespace CartShortcuts {

// AfegimBarcode: one more unit of the article at `index` of articles. The first cart line of
// that article gets 1 more and is priced again; without one, a new line of quantity 1 is added.
// An index outside the list does nothing.
// No caller in the app; kept for its tests, which hold that only the first line of the article
// grows.
void addOneUnit(SalesContext &context, qsizetype index);

} // namespace CartShortcuts
