#pragma once

#include "app/app_state.h"
#include "data/data_state.h"
#include "data/records_catalogue.h"

#include <QList>
#include <QString>

// An article's units of sale (unidadmedida_producto) and the unit names (unidadmedida).
namespace UnitReaders {

// The units the article may be sold in, ordered by their description. When the back office
// gave unidadmedida_producto its `bloquearventa` column, only rows whose flag is not 1 count
// (a NULL flag is no "not 1" either, so such a row is not offered); without the column every
// row does.
QList<SaleableUnit> readSaleableUnits(const AppState &app, DataState &data, const QString &article);

// The content of one unit of the article in base units; 0 when the article has no row for the
// unit, so a stock test against it never lets an unknown unit through.
double unitContent(const AppState &app, DataState &data, const QString &article, const QString &unit);

// The unit's description in `unidadmedida`; "" when the code has none.
QString unitDescription(const AppState &app, DataState &data, const QString &unit);

} // namespace UnitReaders
