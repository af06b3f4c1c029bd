#pragma once

#include "app/app_state.h"
#include "data/data_state.h"

#include <QList>
#include <QString>

// The lists the catalogue's search panel offers: categories (two levels, `proviene` naming a
// category's parent), the brands that some article carries, and the article of a scanned
// barcode. Every value from outside is bound; the edition's own ORDER BY clauses
// (ordenCategoria, ordenSubcategoria) come from the deployment and are appended as written.

// One category or brand as a panel row or tile shows it.
struct CategoryEntry
{
    QString code;        // Categorias.codigo, or MARCAS.codic
    QString description; // trimmed
    QString parent;      // proviene: "" at the top level
    bool isChild = false;
};

namespace CategoryReaders {

// The top-level categories in the edition's order (ordenCategoria); with a `selection` that
// has children, those children (ordenSubcategoria) directly after it. The statements carry
// NumOrdenDescripcion (1 + the categories whose description sorts before) so either clause may
// order by it.
QList<CategoryEntry> categoryList(const AppState &app, DataState &data, const QString &selection);

// The tile grid's level: the top level, or the children of `parent`, ORDER BY orden and then
// the description.
QList<CategoryEntry> categoryTiles(const AppState &app, DataState &data, const QString &parent);

bool hasChildren(const AppState &app, DataState &data, const QString &code);

// MARCAS has at least one row.
bool hasBrands(const AppState &app, DataState &data);
// The brands some article carries (`articles.marca`), by description.
QList<CategoryEntry> brandsInUse(const AppState &app, DataState &data);

// The article code of a scanned code: the article whose barcode it is, else the BARCODES row's
// article (when that table exists); "" when none.
QString articleCodeForBarcode(const AppState &app, DataState &data, const QString &code);

} // namespace CategoryReaders
