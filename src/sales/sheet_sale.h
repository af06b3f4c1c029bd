#pragma once

#include "modules/scene_params/sale_params.h"
#include "sales/sales_context.h"

#include <QString>

// What a sale from the product sheet does to the cart: the sale popup's result written into
// the line the sheet was opened for, a new line, or one line per variant of the grid.
namespace SheetSale {

struct Target
{
    QString article;
    int cartLine = -1; // 1-based place in cartLines of the line to update; -1 for a new line
};

// Without variants, the target line gets the result's quantity and unit and is priced again
// (its observation stays: the customer wrote it for that line); a target that no longer
// names a line of the article, or -1, adds a new line. With the variant grid, every cell with a
// quantity sets its variant's line (a new one when it has none); cells left at 0 or empty
// change nothing. Returns false when the engine refused every line it was asked for.
bool apply(SalesContext &context, const Target &target, const SaleResult &result);

} // namespace SheetSale
