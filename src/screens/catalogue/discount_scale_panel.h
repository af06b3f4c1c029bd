#pragma once

#include "sales/catalogue_row_rules.h"

#include <QPointF>

class GroupObject;
struct AppState;

// The green panel of an article's discount scale: a title line, then one line per step ("6 u. -
// 10% discount"), each 30 high, as wide as its widest line by `widthFactor`. It takes the touches
// that land on it, so a press on it reaches no row beneath.
namespace DiscountScalePanel {

constexpr double lineHeight = 30;

GroupObject *draw(GroupObject &parent, const AppState &app, const QList<CatalogueRowRules::DiscountStep> &steps,
                  QPointF topLeft, double widthFactor);

} // namespace DiscountScalePanel
