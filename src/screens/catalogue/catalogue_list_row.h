#pragma once

#include "screens/catalogue/catalogue_row_parts.h"

// The list view's row (ompleVista1): the thumbnail at the left, the name and the code beside
// it and, for a signed-in user, the discount, the price, the sale button and the status.
class ListArticleDrawer : public ArticleRowDrawer
{
public:
    explicit ListArticleDrawer(CatalogueRowContext context);
    void drawArticles(TableRow &row, const QList<const Article *> &articles) override;

private:
    void drawPrices(TableRow &row, const Article &article, double price, double left, double height);

    CatalogueRowContext m_context;
};
