#pragma once

#include "app/app_state.h"
#include "data/data_state.h"

#include <QList>
#include <QString>

#include <optional>

// What the product sheet reads of one article besides its `articles` row, each bound.
namespace ProductSheetReads {

// One price tier: the highest price of the article's `tarixprodu` rows that start at
// `minimum`.
struct PriceTier
{
    double price = 0;
    double minimum = 0;
    friend bool operator==(const PriceTier &, const PriceTier &) = default;
};
// The article's tiers by their minimum quantity, smallest first.
QList<PriceTier> priceTiers(const AppState &app, DataState &data, const QString &article);

// The `descripcion` of the article's `unidadmedida_producto` row for `unit`; none when the
// article has no row for it.
std::optional<QString> unitRowDescription(const AppState &app, DataState &data, const QString &article,
                                          const QString &unit);

// The price of the article's `tarixprodu` row in `unit`; 0 when there is none.
double unitPrice(const AppState &app, DataState &data, const QString &article, const QString &unit);

// A stock figure from the online query server: into the article's `articles` row and its
// entry of the loaded articles, so every screen sees the same figure.
void storeStock(const AppState &app, DataState &data, const QString &article, double stock);

} // namespace ProductSheetReads
