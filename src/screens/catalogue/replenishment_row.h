#pragma once

#include "sales/replenishment_values.h"
#include "screens/catalogue/catalogue_row_parts.h"

#include <optional>

// What a replenishment row's own buttons do, beside the shared row context.
struct ReplenishmentRowActions
{
    std::function<void(const Article &article, const ReplenishmentValues &values)> up;
    std::function<void(const Article &article, const ReplenishmentValues &values)> down;
    // The unit button was released; `corner` is its bottom-left corner on the stage.
    std::function<void(const Article &article, const ReplenishmentValues &values, QPointF corner)> changeUnit;
    // The quantity a minus has shown but not written yet, if any.
    std::function<std::optional<double>(const QString &article, const QString &unit)> pending;
};

// ompleVistaHabituales: one row of the replenishment view (tipoCatalogo 3): the article with its
// prices, status and cart amount, and for a signed-in customer its quantity with minus, plus
// and unit buttons (or, sold by variant, the add button that opens the sale popup).
class ReplenishmentArticleDrawer : public ArticleRowDrawer
{
public:
    ReplenishmentArticleDrawer(CatalogueRowContext context, ReplenishmentRowActions actions);
    void drawArticles(TableRow &row, const QList<const Article *> &articles) override;

private:
    struct Frame
    {
        double width = 0;
        double height = 0;
        double image = 0; // the picture's side
        double textLeft = 0;
    };

    void drawTexts(TableRow &row, const Article &article, const ReplenishmentValues &values, const Frame &frame);
    double drawUnitPrice(TableRow &row, const Article &article, const ReplenishmentValues &values, const Frame &frame);
    void drawCodeLine(TableRow &row, const Article &article, const ReplenishmentValues &values, double shownPrice,
                      const Frame &frame);
    void drawDiscount(TableRow &row, const Article &article, double right, const Frame &frame);
    void drawQuantityControls(TableRow &row, const Article &article, const ReplenishmentValues &values,
                              const Frame &frame, double statusRight);
    void drawVariantControls(TableRow &row, const Article &article, const ReplenishmentValues &values,
                             const Frame &frame);
    double drawStatus(TableRow &row, const Article &article, const Frame &frame);
    bool amountShown(const Article &article) const;
    bool unitPriceShown(const Article &article) const;

    CatalogueRowContext m_context;
    ReplenishmentRowActions m_actions;
};
