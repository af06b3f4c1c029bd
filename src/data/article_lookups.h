#pragma once

#include "app/edition_settings.h"

#include <QSqlDatabase>
#include <QString>

// Lookups of one article that the readers and the sales engine share.
namespace ArticleLookups {

// getCantDefectoArticleUM: the step by which an article's quantity changes in `unit`: 1,
// unless the multiples rule holds (tipoSolomultiplo "AUTO" with the article flagged
// solomultiplo, or "OBLIGATORIO" for every article) and `unit` is the article's base unit
// ("" and NULL alike); then the article's cant_defecto, where empty or 0 give 1.
double defaultQuantityInUnit(QSqlDatabase &db, const EditionSettings &settings, const QString &article,
                             const QString &unit);

// Whether VARIANTES_PRODUCTO holds a row for the article (false also when the store cannot say).
bool hasVariantRows(QSqlDatabase &db, const QString &article);

} // namespace ArticleLookups
