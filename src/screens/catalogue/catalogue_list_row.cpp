/*
 * Lays a row out from its own height: the picture takes a square as wide as the row is high, the
 * texts start just past it, and the sale button and the status keep to the right edge.
 * drawArticles() works the price out once and passes it to both the price line and the sale
 * button. A signed-out user gets the picture, name and code, without badge, prices, sale button or
 * status.
 */
#include "screens/catalogue/catalogue_list_row.h"

#include "app/app_state.h"
#include "app/value_conversions.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"
#include "sales/catalogue_row_rules.h"
#include "sales/sales_numbers.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

namespace {

constexpr double textSize = 12;
constexpr double codeSize = 8;
constexpr double measureSize = 14; // names are measured at this size, drawn at textSize
constexpr double gap = 5;
const QColor discountGreen(0, 128, 0);
const QColor beforeDiscountRed(196, 0, 10);

} // namespace

ListArticleDrawer::ListArticleDrawer(CatalogueRowContext context)
    : m_context(std::move(context))
{
}

void ListArticleDrawer::drawArticles(TableRow &row, const QList<const Article *> &articles)
{
    // The list must hold an article, since constFirst() needs one; any after the first are
    // ignored, as this view's layout has one column.
    const Article &article = *articles.constFirst();
    const AppState &app = m_context.app;
    const double width = row.size().width();
    const double height = row.size().height();
    const double screenWidth = m_context.screenWidth();
    const double price = CatalogueRowRules::articlePrice(m_context.sales, article);
    const bool signedIn = !app.user.isEmpty();
    row.params()[QStringLiteral("stockAvailable")] = CatalogueRowRules::saleAllowed(app, article);

    CatalogueRowParts::addImage(row, m_context, article, QPointF(0, 0), height);
    const bool badge = signedIn && article.tienePromocion == 1;
    // With a row 60 high and a buttonSize of 20 the badge is 24 wide, so the type icon goes to x
    // 36 instead of 60.
    const double badgeSide = 1.2 * app.buttonSize;
    const double iconSide = height / 3;
    // The type icon and the badge share the corner: the icon moves left of the badge.
    CatalogueRowParts::addTypeIcon(row, m_context, article, badge ? height - badgeSide : height, height, iconSide);
    CatalogueRowParts::addDiscountScaleButton(row, m_context, article, QPointF(0, 0), iconSide,
                                              DiscountPanelPlace::List);

    const double left = height + gap;
    // Measuring at 14 what is drawn at 12 cuts the name a little early, which leaves slack in the
    // drawn line.
    const QString name =
        TextShortening::shortenToWidth(article.desc_article, UiStyle::text(app, measureSize), screenWidth / 1.6, 3);
    // On a screen 400 wide with a row 60 high the name gets 295 and starts at 65, so it ends at
    // 360 at the latest.
    auto *nameText =
        new TextObject(&row, name, UiStyle::text(app, textSize, CatalogueRowParts::nameColour(app, article)),
                       screenWidth - 1.75 * height);
    nameText->setAnchor(0, 0);
    nameText->setPos(left, 4);
    CatalogueRowParts::makeArticleTarget(*nameText, m_context, article.codic_article);

    auto *code = new TextObject(&row, article.codic_article, UiStyle::text(app, codeSize, QColor(128, 128, 128)));
    code->setAnchor(0, 1);
    code->setPos(left, height - 3);

    if (signedIn) {
        CatalogueRowParts::addPromotionBadge(row, m_context, article, QPointF(height, height), badgeSide);
        drawPrices(row, article, price, left, height);
        const double side = app.actionButtonSize / 1.2;
        // The point is the button's centre: in a row 400 wide a button of side 40 is centred at
        // 375 and ends at 395, one gap from the edge.
        CatalogueRowParts::addSaleButton(row, m_context, article, SalesNumbers::roundedAmount(price),
                                         QPointF(width - gap - side / 2, height / 2), side);
        // Null when there is no status to place.
        if (TextObject *status = CatalogueRowParts::addStatus(row, m_context, article, true)) {
            status->setAnchor(1, 1);
            status->setPos(width - 10, height - 5);
        }
    }

    // Anchored by its bottom edge, so the line stays inside the row. CataloguePages makes the
    // table's own row lines transparent, which leaves this one as the divider.
    auto *separator = new RectObject(&row, QSizeF(width, 1));
    separator->setAnchor(0, 1);
    separator->setPos(0, height);
    separator->setFillColor(QColor(204, 204, 204));
}

void ListArticleDrawer::drawPrices(TableRow &row, const Article &article, double price, double left, double height)
{
    const AppState &app = m_context.app;
    // Where the next text starts. add() moves it on by the text's width and a gap: from 65, a text
    // 30 wide puts the next at 100, and with no discount the price itself starts at 65.
    double x = left;
    const auto add = [&](const QString &text, const QColor &colour) {
        auto *object = new TextObject(&row, text, UiStyle::text(app, textSize, colour));
        object->setAnchor(0, 0);
        object->setPos(x, height * 0.4);
        x += object->width() + gap;
    };
    if (article.dto > 0 && !app.settings.ocultarDescuentos) {
        add(u'(' + CatalogueRowRules::discountText(article.dto, app.settings) + QStringLiteral("%)"), discountGreen);
        // Read from the article's CampoLibre10 text, not worked back from the price and the
        // discount.
        add(Values::valueText(Values::numberOrZero(article.CampoLibre10.text())) + QStringLiteral(" €"),
            beforeDiscountRed);
    }
    // The price has a rule of its own, so it can be missing beside a shown discount, and the
    // reverse.
    if (CatalogueRowRules::listShowsPrice(app, article))
        add(SalesNumbers::amountText(price) + QStringLiteral(" €"), QColor(51, 51, 51));
}
