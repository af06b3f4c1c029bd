#pragma once

#include "app/app_state.h"
#include "data/data_state.h"
#include "data/row_record.h"

#include <QList>
#include <QString>
#include <QVariant>

// The reads of the selection overlay's lists (the price tiers, the promotions of an article,
// its unit) as whole rows, each value bound. A closed or failing database gives no rows.
namespace SelectionReads {

// "infopreus": the article's price tiers (preu, cant_minima, cant_maxima, unidadmedida,
// fechafinal, "" for none) by unit and lowest quantity; the article's code is compared
// without trailing blanks.
QList<RowRecord> priceTiers(const AppState &app, DataState &data, const QString &article);

// "promos": the promotion lines in force on `today` (yyyyMMdd) whose objective is the article
// itself or a product group holding it, each a promotion header's columns with the line's
// descripcio, desc_ampliada and CODIGO_LINEA; not blocked, and with `inStockOnly` only
// promotions whose fixed lines are in stock.
QList<RowRecord> promotionLinesInForce(const AppState &app, DataState &data, const QString &article,
                                       const QString &today, bool inStockOnly);

// Whether the cart holds a line of that promotion line.
bool cartHoldsPromotionLine(const AppState &app, DataState &data, const QString &promotion, const QVariant &lineNumber);

// The article's desc_article and its base unit; "" and null for an article not in the
// catalogue.
QString articleDescription(const AppState &app, DataState &data, const QString &article);
QVariant articleBaseUnit(const AppState &app, DataState &data, const QString &article);

} // namespace SelectionReads
