#pragma once

#include "app/app_state.h"
#include "data/data_state.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

// Small reads the cart's rows need, each bound.
namespace CartLookups {

// The `unidadmedida` table as code -> description, read once per list build.
QHash<QString, QString> unitDescriptions(const AppState &app, DataState &data);

// The long text of a promotion line (LINPROMOCIONES.desc_ampliada); "" when none.
QString promotionLineText(const AppState &app, DataState &data, const QString &code, qint64 line);

// desc_variante of every cart line by idlinea: Descripcion2 of the line's VARIANTES_PRODUCTO row,
// matched as the line's stock is (article, its variant groups and the line's two variants).
// Lines without such a row, or with an empty text, are left out.
QHash<qint64, QString> variantDescriptions(const AppState &app, DataState &data);

// Whether the DescxClixPro table holds any row for the article, whatever its discount.
bool hasQuantityDiscountRow(const AppState &app, DataState &data, const QString &article);

} // namespace CartLookups
