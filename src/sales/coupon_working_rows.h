#pragma once

#include "modules/scene_params/sale_params.h"
#include "sales/sales_context.h"

#include <QList>

#include <QString>

// The coupon selector's working choice in LINCUPONESTEMP, one coupon at a time: rows of kind
// "O" (articles towards the objective) and "R" (gifts), each an article, optionally a variant
// pair, and a quantity. Every statement is scoped to one coupon code; the codes are bound.
//
// An article may hold several rows of one kind (one per cart line copied into the choice, or
// one per variant). A new quantity goes on the first of them and the others become 0, so the
// sum is what was asked. A row brought to 0 stays (at 0) while the cart holds a line of the
// coupon for it, so that the finish replaces that line; otherwise it is deleted.
namespace CouponWorkingRows {

inline const QString objectiveKind = QStringLiteral("O");
inline const QString giftKind = QStringLiteral("R");

// What a row is found by: the article and, for a write through the sale popup, its variants.
struct RowKey
{
    QString coupon;
    QString kind;
    QString article;
    bool byVariant = false;
    QString variant1;
    QString variant2;

    // The rows of an article written by a row's buttons (no variant codes).
    static RowKey forArticle(const QString &coupon, const QString &kind, const QString &code)
    {
        return {coupon, kind, code, false, {}, {}};
    }
    // The rows of one variant pair written through the sale popup.
    static RowKey forVariant(const QString &coupon, const QString &kind, const QString &code, const QString &variant1,
                             const QString &variant2)
    {
        return {coupon, kind, code, true, variant1, variant2};
    }
};

// The sum of the coupon's rows of a kind; of one article when `article` is given.
double total(SalesContext &context, const QString &coupon, const QString &kind, const QString &article = {});
// Whether the coupon has a row of the kind for the article (one at 0 counts).
bool hasArticleRow(SalesContext &context, const QString &coupon, const QString &kind, const QString &article);
// Whether the coupon has any row of either kind (the choice is being edited).
bool hasAnyRow(SalesContext &context, const QString &coupon);

// Calcula and persistCantArticle: writes the article's (or variant's) quantity. A quantity
// below 0 is written as 0. `price` is the coupon price kept for a new row.
void write(SalesContext &context, const RowKey &key, double quantity, double price);

// The sale popup's variant grid: each cell's quantity (an empty cell as 0) written as the row of
// its variant pair, all in one transaction.
void writeVariants(SalesContext &context, const QString &coupon, const QString &kind, const QString &article,
                   const QList<QList<VariantCell>> &cells, double price);

// Deletes the coupon's rows, of one kind when `kind` is given.
void remove(SalesContext &context, const QString &coupon, const QString &kind = {});
// Sets every row of the kind to 0 (the gifts are chosen again).
void zero(SalesContext &context, const QString &coupon, const QString &kind);

// Whether the cart holds a line of the coupon (codigo_cupon), of one article when given.
bool cartHasCouponLine(SalesContext &context, const QString &coupon, const QString &article = {});

// Leaving an edit without finishing: each row takes the quantity of the first cart line of its
// article bound to the coupon with its kind as role; rows without such a line are deleted.
void resyncWithCart(SalesContext &context, const QString &coupon);

// A row's plus or minus by `step` from the shown quantity; never below 0.
double stepped(double shown, double step, bool up);

} // namespace CouponWorkingRows
