#pragma once

#include "sales/promotion_candidates.h"
#include "sales/sales_context.h"

#include <QString>

// The promotions scene's unfinished choice in LINPROMOCIONESTEMP. There is one row for each
// promotion, line, article, line type and fixed flag: a write updates it, or creates it when
// it is missing. Every statement is scoped to one promotion line; its values are bound.
namespace PromotionWorkingRows {

struct RowKey
{
    PromotionLineKey line;
    QString article;
    bool fixed = false;
    QString type; // "O" or "R"
};

// The row's quantity, 0 when there is none; whether it exists.
double quantity(SalesContext &context, const RowKey &key);
bool exists(SalesContext &context, const RowKey &key);

// The sum of the line's rows of a type, fixed and free alike.
double total(SalesContext &context, const PromotionLineKey &line, const QString &type);

// Writes the row's quantity (never below 0); `price` is kept as pvpVariable of a new row.
void set(SalesContext &context, const RowKey &key, double quantity, double price);

// A free row's plus or minus: at 0 the row goes, unless the cart holds a line of that article
// for this promotion line (the finish must then replace that line), in which case it stays at 0.
void writeFree(SalesContext &context, const RowKey &key, double quantity, double price);

// Deletes the line's rows, of one type when given.
void remove(SalesContext &context, const PromotionLineKey &line, const QString &type = {});
// Sets every free row of the type to 0 (the gifts are chosen again); fixed rows keep theirs.
void zeroFree(SalesContext &context, const PromotionLineKey &line, const QString &type);

// Whether the cart holds a line of this promotion line, of one article when given.
bool cartHoldsLine(SalesContext &context, const PromotionLineKey &line, const QString &article = {});

// Leaving an edit without finishing: each row takes the Cantidad of the cart line with the
// same article, promotion line and line type; rows without such a line are deleted.
void agreeWithCart(SalesContext &context, const PromotionLineKey &line);

} // namespace PromotionWorkingRows
