#pragma once

#include "sales/sales_context.h"

#include <QString>
#include <QtGlobal>

// Taking a promotion line's purchased and gift lines out of the cart: by the user (the delete
// button of a promotion header) or because the promotion is no longer valid.
namespace PromotionRemoval {

// EliminarPromocion: removes from cartLines every line of that promotion code and numeric
// promotion line, and their rows of LINVENTATEMP and LINPROMOCIONESTEMP in one transaction.
// The caller recalculates the totals and rebuilds what it shows.
void removePromotion(SalesContext &context, const QString &code, qint64 line);

// EliminarPromocionesNoValidas: removes every promotion line whose promotion line no longer
// exists or whose dates do not include today, then recalculates the totals when one went.
// Returns how many promotion lines were removed.
int removeInvalidPromotions(SalesContext &context);

} // namespace PromotionRemoval
