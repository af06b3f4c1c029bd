/*
 * Lists the sheet's rows in drawing order, leaving out those the article has no data for.
 */
#include "screens/catalogue/product_sheet_rows.h"

#include <algorithm>

namespace ProductSheetRows {

QList<Row> rows(const ProductSheetState &state, const Layout &layout)
{
    const QString spacer = QStringLiteral("blanc");
    // In landscape, a content height of 1000 gives a picture row of 700.
    const double picture = layout.portrait ? layout.contentWidth : 0.7 * layout.contentHeight;
    QList<Row> rows{{QStringLiteral("imatge"), picture}, {QStringLiteral("codigo"), 70}, {spacer, 20}};
    if (state.recommendedPrice > 0)
        rows.append({QStringLiteral("precioRecomendado"), 70});
    if (!state.extendedDescription.isEmpty()) {
        // With a bar height of 30, a text measuring 45 still gets 60.
        rows.append({QStringLiteral("descripcio"), std::max(layout.featuresHeight, 2 * layout.barHeight)});
        rows.append({spacer, 20});
    }
    rows.append({QStringLiteral("recursos"), 120});
    rows.append({spacer, 20});
    return rows;
}

} // namespace ProductSheetRows
