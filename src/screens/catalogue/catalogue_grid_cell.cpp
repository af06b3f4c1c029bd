/*
 * Draws one row of the image grid, cell by cell from left to right. Each cell is stacked
 * downwards: the thumbnail takes a height equal to the cell's width, and each text under it starts
 * from the bottom of the one before, so a wrapped name pushes the rest down. The helpers that draw
 * the price line and the equivalence therefore return a bottom edge, which drawCell passes on.
 */
#include "screens/catalogue/catalogue_grid_cell.h"

#include "app/app_state.h"
#include "data/data_state.h"
#include "engine/display/text_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "sales/catalogue_row_rules.h"
#include "sales/sales_numbers.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <cmath>

namespace {

constexpr double nameGap = 5;
constexpr double lineGap = 2;
const QColor discountGreen(0, 128, 0);

// Goes with widthOfCell, which takes `columns` off each cell: for two or three columns the gaps
// add up to exactly what was taken off. A row 320 wide with 2 columns has cells of 158 at 0 and
// 162; a row 360 wide with 3 has cells of 117 at 0, 121.5 and 243. Change one and the other must
// follow, or the last cell no longer ends at the row's edge.
double cellGap(int columns)
{
    return columns == 3 ? 4.5 : 4;
}

} // namespace

GridArticleDrawer::GridArticleDrawer(CatalogueRowContext context)
    : m_context(std::move(context))
{
}

void GridArticleDrawer::drawArticles(TableRow &row, const QList<const Article *> &articles)
{
    // At least one column, since the width is divided by this number.
    const int columns = std::max(1, m_context.gridColumns());
    const double cellWidth = widthOfCell(row.size().width(), columns);
    bool anyAvailable = false;
    // A last row with fewer articles leaves its remaining places empty; articles beyond the column
    // count are not drawn.
    for (qsizetype cell = 0; cell < articles.size() && cell < columns; ++cell) {
        drawCell(row, *articles.at(cell), cell * (cellWidth + cellGap(columns)), cellWidth, columns);
        anyAvailable = anyAvailable || CatalogueRowRules::saleAllowed(m_context.app, *articles.at(cell));
    }
    // One flag for the whole row: a single article that may be sold is enough to make it true.
    row.params()[QStringLiteral("stockAvailable")] = anyAvailable;
}

double GridArticleDrawer::widthOfCell(double rowWidth, int columns)
{
    return rowWidth / columns - columns;
}

QString GridArticleDrawer::cellName(const QString &name, const TextObject::Style &style, double rowWidth, int columns)
{
    const double cellWidth = widthOfCell(rowWidth, columns);
    // A row 320 wide with 2 columns has cells of 158, so the limit is 98 / 2 = 49 characters. A
    // cell narrower than 60 plus the column count gives no name at all.
    const int limit = static_cast<int>(std::floor((cellWidth - 60) / columns));
    if (limit <= 0)
        return {};
    QString text = TextShortening::shortenToWidth(TextShortening::leftCharacters(name, limit), style,
                                                  rowWidth / (columns * 1.2), 3);
    // Each step is shorter than the one before, so the loop ends with an empty name at worst.
    for (int length = limit - 5; TextObject::measureWidth(text, style) > cellWidth - 6; length -= 5) {
        // The length counts the characters before the dots. From a limit of 49 the cuts keep 44,
        // 39, 34 and so on, until the text fits the cell less 6.
        if (length <= 0)
            return {};
        text = TextShortening::leftCharacters(name, length) + QStringLiteral("...");
    }
    return text;
}

void GridArticleDrawer::drawCell(TableRow &row, const Article &article, double left, double cellWidth, int columns)
{
    const AppState &app = m_context.app;
    const bool signedIn = !app.user.isEmpty();
    CatalogueRowParts::addImage(row, m_context, article, QPointF(left, 0), cellWidth);
    const double corner = left + cellWidth;
    const double badgeSide = 1.5 * app.buttonSize;
    const bool badge = article.tienePromocion == 1;
    // The type icon gives way to the promotion badge: with a button size of 40 the badge is 60
    // wide, so in a cell ending at 158 the icon's corner moves to 98.
    if (!m_context.data.productTypes.isEmpty())
        CatalogueRowParts::addTypeIcon(row, m_context, article, badge ? corner - badgeSide : corner, cellWidth,
                                       badgeSide);
    CatalogueRowParts::addDiscountScaleButton(row, m_context, article, QPointF(left, 0), 0, DiscountPanelPlace::Grid);
    CatalogueRowParts::addPromotionBadge(row, m_context, article, QPointF(corner, cellWidth), badgeSide);

    const TextObject::Style style =
        UiStyle::text(app, app.isPhone ? 12 : 8, CatalogueRowParts::nameColour(app, article));
    const double centreX = left + cellWidth / 2;
    TextObject *name = nullptr;
    // The full description wraps at nine tenths of the cell and may take several lines; otherwise
    // cellName cuts it to one.
    if (app.settings.fullDescArtCatalogo2v2) {
        TextObject::Style wrapped = style;
        wrapped.alignment = Qt::AlignHCenter;
        name = new TextObject(&row, article.desc_article, wrapped, 0.9 * cellWidth);
    } else {
        name = new TextObject(&row, cellName(article.desc_article, style, row.size().width(), columns), style);
    }
    name->setAnchor(0.5, 0);
    name->setPos(centreX, cellWidth + nameGap);
    CatalogueRowParts::makeArticleTarget(*name, m_context, article.codic_article);
    // A visitor who is not signed in gets the picture and the name only, so the price, the sale
    // button and the status stay out.
    if (!signedIn)
        return;

    // Measured from the name's real height, because a wrapped name has no fixed one.
    const double priceTop = name->pos().y() + name->height() + lineGap;
    const double priceBottom = drawPriceLine(row, article, centreX, priceTop, cellWidth, style);
    const double side = app.buttonSize / 1.3;
    CatalogueRowParts::addSaleButton(row, m_context, article, CatalogueRowRules::articlePrice(m_context.sales, article),
                                     QPointF(corner - 4 - side / 2, priceTop - side / 2), side);
    const double equivalenceBottom = drawEquivalence(row, article, centreX, priceBottom + lineGap, cellWidth, style);
    if (TextObject *status = CatalogueRowParts::addStatus(row, m_context, article, false)) {
        status->setAnchor(0.5, 0);
        status->setPos(centreX, equivalenceBottom + lineGap);
        CatalogueRowParts::makeArticleTarget(*status, m_context, article.codic_article);
    }
}

// The sale unit's content in base units and the base unit's price, under the price line; gives
// its bottom (the top given when there is none).
double GridArticleDrawer::drawEquivalence(TableRow &row, const Article &article, double centreX, double top,
                                          double cellWidth, const TextObject::Style &style)
{
    const std::optional<CatalogueRowRules::UnitEquivalence> equivalence =
        CatalogueRowRules::unitEquivalence(m_context.sales, article);
    // The caller has already added lineGap to the price line's bottom. Taking it off again gives
    // that bottom back, so the status stands one gap under the price line, not two.
    if (!equivalence)
        return top - lineGap;
    TextObject::Style centred = style;
    centred.color = Qt::black;
    centred.alignment = Qt::AlignHCenter;
    // Wrapped to the cell, so that both lines of a tall screen show.
    auto *text = new TextObject(
        &row,
        CatalogueRowRules::equivalenceText(*equivalence, m_context.screenHeight() / m_context.screenWidth() > 1.6),
        centred, cellWidth);
    text->setAnchor(0.5, 0);
    text->setPos(centreX, top);
    return top + text->height();
}

// The price line, and the discount in front of it; gives the line's bottom.
double GridArticleDrawer::drawPriceLine(TableRow &row, const Article &article, double centreX, double top,
                                        double cellWidth, const TextObject::Style &style)
{
    const AppState &app = m_context.app;
    TextObject::Style lineStyle = style;
    // The article code is the whole line, in grey, when the price may not be shown; with a price
    // it is added in brackets only in cells wider than 200.
    QString text = article.codic_article;
    if (CatalogueRowRules::gridShowsPrice(app, article)) {
        lineStyle.color = Qt::black;
        const double price = CatalogueRowRules::articlePrice(m_context.sales, article);
        text = SalesNumbers::amountText(price) + QStringLiteral(" € / ") + Lang::unitName(article.descripcion.text());
        if (cellWidth > 200)
            text += QStringLiteral(" (") + article.codic_article + u')';
    } else {
        lineStyle.color = QColor(128, 128, 128);
    }
    auto *line = new TextObject(&row, text, lineStyle);
    line->setAnchor(0.5, 0);
    line->setPos(centreX, top);
    CatalogueRowParts::makeArticleTarget(*line, m_context, article.codic_article);
    if (article.dto > 0 && !app.settings.ocultarDescuentos) {
        TextObject::Style discountStyle = style;
        discountStyle.color = discountGreen;
        auto *discount = new TextObject(
            &row, u'(' + CatalogueRowRules::discountText(article.dto, app.settings) + QStringLiteral("%)"),
            discountStyle);
        discount->setAnchor(1, 0);
        discount->setPos(centreX - line->width() / 2 - 5, top);
        CatalogueRowParts::makeArticleTarget(*discount, m_context, article.codic_article);
    }
    return top + line->height();
}
