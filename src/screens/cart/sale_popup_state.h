#pragma once

#include "data/records_variants.h"
#include "data/row_record.h"
#include "modules/scene_params/sale_params.h"
#include "sales/sales_context.h"

#include <QString>

#include <optional>

// The sale popup's working state, made afresh at every opening from its parameters, the
// article and (for an edited line) the cart. A redraw after a change of screen size draws this
// state again as it stands: nothing typed is lost.
struct SalePopupState
{
    SaleParams params;
    RowRecord article;  // its `articles` row
    int lineIndex = -1; // 0-based into cartLines of the line edited; -1 for a new line
    double quantity = 1;
    double step = 1; // the quantity + and - move by, and multiples are judged against
    QString unit;
    double price = 0;
    bool amountShown = false;        // whether the amount line shows a value
    bool firstKey = true;            // the first digit typed replaces the quantity
    bool multiples = false;          // the article's `solomultiplo`
    bool variantForm = false;        // the article is sold by variants
    QString unitSuffix;              // " / Box", or ""
    ArticleVariants variants;        // the variant forms' values
    QList<QList<VariantCell>> cells; // rows (dimension 2) of cells (dimension 1)

    bool coupons() const { return params.tipoSeleccionCupon.has_value(); }
    bool gifts() const { return params.tipoSeleccionCupon == 1; }
};

namespace SalePopupOpening {

// drawScene's steps: the line edited (a rowid past the cart's end counts as a new line), the
// unit, step and price (a line of no quantity, or a negative or unreadable price, is priced
// from the article). None when the article is no longer in `articles`.
std::optional<SalePopupState> open(SalesContext &context, const SaleParams &params);

// " / " and the unit's name in the current language, or "" when the unit has no name.
QString unitSuffix(SalesContext &context, const QString &unit);

// A new line takes the quantity and unit of the article's first ordinary cart line (not a
// promotion, not a coupon gift, quantity not 0); the step and price stay.
void prefillFromCart(const SalesContext &context, SalePopupState &state);

} // namespace SalePopupOpening
