#pragma once

#include "engine/display/text_object.h"
#include "screens/catalogue/catalogue_row_parts.h"

// The image grid's row (ompleVista2v2): one cell per article, the thumbnail on top, the name
// under it and, for a signed-in user, the price line, the sale button, the unit equivalence and
// the status.
class GridArticleDrawer : public ArticleRowDrawer
{
public:
    explicit GridArticleDrawer(CatalogueRowContext context);
    void drawArticles(TableRow &row, const QList<const Article *> &articles) override;

    // The width of each of a row's `columns` cells.
    static double widthOfCell(double rowWidth, int columns);
    // The one-line name of a cell in a row `rowWidth` wide with `columns` cells: at most
    // `limit` characters, shortened to the row's share (its width / (columns x 1.2)), then
    // cut by five characters at a time while wider than the cell (ending at an empty name).
    static QString cellName(const QString &name, const TextObject::Style &style, double rowWidth, int columns);

private:
    void drawCell(TableRow &row, const Article &article, double left, double cellWidth, int columns);
    double drawPriceLine(TableRow &row, const Article &article, double centreX, double top, double cellWidth,
                         const TextObject::Style &style);
    double drawEquivalence(TableRow &row, const Article &article, double centreX, double top, double cellWidth,
                           const TextObject::Style &style);

    CatalogueRowContext m_context;
};
