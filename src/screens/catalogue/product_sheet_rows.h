#pragma once

#include "screens/catalogue/product_sheet_state.h"

#include <QList>
#include <QString>

// The rows of the product sheet's table, in order, with their heights.
namespace ProductSheetRows {

struct Row
{
    QString id; // "imatge", "codigo", "blanc" (a transparent spacer), "precioRecomendado", ...
    double height = 0;
    friend bool operator==(const Row &, const Row &) = default;
};

struct Layout
{
    double contentWidth = 0;
    double contentHeight = 0;
    bool portrait = true;
    double barHeight = 30;
    double featuresHeight = 0; // the features title and text as drawn, wrapped to the row
};

// "imatge", "codigo", a spacer, "precioRecomendado" when the article has a recommended price,
// "descripcio" and a spacer when it has a features text, the media strip "recursos" and a
// closing spacer.
QList<Row> rows(const ProductSheetState &state, const Layout &layout);

} // namespace ProductSheetRows
