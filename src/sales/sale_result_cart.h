#pragma once

#include "data/records_catalogue.h"
#include "engine/platform/alerts.h"
#include "modules/scene_params/sale_params.h"
#include "sales/coupon_context.h"

#include <QString>

#include <optional>

// Writing a sale result into the cart (ADD): the article's line updated, new lines inserted, or
// the cells of a variant grid applied; and the replenishment view's change of an article's unit,
// which reprices the article and takes its line in the old unit out of the cart.
namespace SaleResultCart {

struct Outcome
{
    bool accepted = false;       // false: the result was refused and nothing more was written
    bool linesAdded = false;     // the cart has more lines (the badge grows)
    bool reloadRows = false;     // the rows must be drawn again
    std::optional<Alert> notice; // the edition's product check's, when it refused a line
};

// The article's cart line that a result edits: `expected` when it is still a counting line of
// that article (the cart may have changed since the row noted it), else the article's first
// counting line, else -1.
int editedLine(const DataState &data, const QString &article, int expected);

// ADD. `cartLineIndex` is the line the row noted before it opened the popup (-1 none); it is
// looked up again (editedLine) so that a result never writes another article's line. Quantity 0
// removes the line through the cart's one removal (refused when there is none); a result that did not come from the popup
// (`popup` off) and every new variant line pass the edition's product check first.
Outcome apply(CouponContext &context, const SaleResult &result, int cartLineIndex);

// The unit change ("selectUM"): every list record of the article takes `unit` as its selected
// unit; unless the article's line is already in that unit, the records are repriced for it
// (gross price, discount and net price) and the line in the old unit leaves the cart. False
// when `unit` is empty (nothing changes).
bool changeUnit(CouponContext &context, const QString &article, const QString &unit);

} // namespace SaleResultCart
