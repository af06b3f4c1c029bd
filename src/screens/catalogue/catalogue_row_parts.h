#pragma once

#include "sales/catalogue_row_rules.h"
#include "screens/catalogue/catalogue_rows.h"

#include <QPointF>
#include <QRectF>

#include <functional>

class ButtonObject;
class DisplayObject;
class ImageObject;
class TableRow;
class TextObject;
class ThumbnailCache;
struct DataState;
struct SalesContext;

// The view a discount-scale panel opens from: the list's panel is 1.3 times its widest line, the
// others 1.2. Every panel lies on the table's content, above the rows, scrolling with them.
enum class DiscountPanelPlace { List, Grid, Replenishment };

// What the list, grid and replenishment rows draw from: the states, the stage's screen width,
// the thumbnails of the scene, and what a touch on an article or on its sale button does.
struct CatalogueRowContext
{
    AppState &app;
    DataState &data;
    SalesContext &sales;
    ThumbnailCache &thumbnails;
    std::function<double()> screenWidth;
    std::function<double()> screenHeight;
    std::function<int()> gridColumns; // articles per grid row
    ArticleTouch touch;
    // The sale button was released on the article, priced as the row shows it.
    std::function<void(const Article &article, double price)> sell;
    // The promotion badge of the article was released.
    std::function<void(const QString &articleCode)> openPromotions;
    // A discount-scale button was pressed: its panel opens, or closes when it is the one open.
    std::function<void(ButtonObject &button, const QList<CatalogueRowRules::DiscountStep> &steps,
                       DiscountPanelPlace place)>
        toggleDiscountPanel;
};

// The pieces every article row is made of.
namespace CatalogueRowParts {

// The article's thumbnail (or the placeholder) as a square of `side` with its top-left corner
// at `topLeft`; the row notes its index among the row's children as "imgArticleIndexInRow"
// (counting the row's own background, child 0).
ImageObject *addImage(TableRow &row, const CatalogueRowContext &context, const Article &article, QPointF topLeft,
                      double side);
// The product type's icon, `side` square, its bottom-right corner at (rightEdge, bottom): the
// image's corner, or just left of a badge that holds it. None without a type or its file.
void addTypeIcon(TableRow &row, const CatalogueRowContext &context, const Article &article, double rightEdge,
                 double bottom, double side);
// The promotion badge (an article in a promotion in force), `side` square, its bottom-right
// corner at `corner`; none for other articles.
ButtonObject *addPromotionBadge(TableRow &row, const CatalogueRowContext &context, const Article &article,
                                QPointF corner, double side);
// The discount-scale button over the picture's top-left corner, `side` square (0: the picture's
// own size), when the article has a scale and discount marks are not hidden. A press opens the
// panel of a scale of more than one step while discounts are shown; otherwise it does nothing.
ButtonObject *addDiscountScaleButton(TableRow &row, const CatalogueRowContext &context, const Article &article,
                                     QPointF topLeft, double side, DiscountPanelPlace place);
// The sale button "mostraadd": a black bag, orange when the article is in the cart; dimmed
// and untouchable when the row may not sell it.
ButtonObject *addSaleButton(TableRow &row, const CatalogueRowContext &context, const Article &article, double price,
                            QPointF centre, double side);
// The article's status text in its colour at size 8 (none when signed out or empty); its
// anchor is left for the caller to place.
TextObject *addStatus(TableRow &row, const CatalogueRowContext &context, const Article &article, bool withVariants);
// Makes `object` start the article's touch (ArticleSel).
void makeArticleTarget(DisplayObject &object, const CatalogueRowContext &context, const QString &articleCode);
// The colour of the article's name: the habitual colour for a usual product, else black.
QColor nameColour(const AppState &app, const Article &article);

} // namespace CatalogueRowParts
