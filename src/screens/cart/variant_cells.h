#pragma once

#include "data/records_variants.h"
#include "modules/scene_params/sale_params.h"
#include "screens/cart/sale_popup_state.h"

#include <QList>

// The cells of the sale popup's variant forms and what fills them: the cart, or in coupon mode
// the coupon's choice.
namespace VariantCells {

// Every cell, rows (dimension 2) then columns (dimension 1), filled and then given the popup's
// price, so that at opening each shows the popup price times its quantity.
QList<QList<VariantCell>> build(SalesContext &context, const SalePopupState &state, const ArticleVariants &variants);

// One cell filled again from the cart (or the coupon's choice), with its line's own amount and
// price.
void refill(SalesContext &context, const SalePopupState &state, VariantCell &cell);

QString code1(const VariantCell &cell);
QString code2(const VariantCell &cell);

// RetornaCantidadTotal: the sum of the cells' quantities, empty cells left out.
double total(const QList<QList<VariantCell>> &cells);

} // namespace VariantCells
