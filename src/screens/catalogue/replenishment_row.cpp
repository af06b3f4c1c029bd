/*
 * Draws one article's row in the replenishment list: picture, name, code line, prices, status and,
 * for a signed-in user, the controls for changing the quantity. The article's values are worked
 * out once per drawing and handed to each part, so all parts show the same figures. Some parts
 * feed later ones: the shown unit price goes into the code line, the status's right end places the
 * unit button, and the amount must exist before the quantity controls can dim it. Presses go to
 * the row actions, or to the context's sell function for an article with variants.
 */
#include "screens/catalogue/replenishment_row.h"

#include "app/app_state.h"
#include "app/value_conversions.h"
#include "data/data_state.h"
#include "data/readers_units.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "sales/catalogue_row_rules.h"
#include "sales/price_display.h"
#include "sales/product_status.h"
#include "sales/sales_numbers.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

namespace {

constexpr double gap = 5;
const QColor discountGreen(0, 128, 0);
const QColor beforeDiscountRed(196, 0, 10);
const QColor quantityOrange(255, 128, 0);
const QColor grey(128, 128, 128);

QString euros(double amount)
{
    return SalesNumbers::amountText(amount) + QStringLiteral(" €");
}

bool agreed(const Article &article)
{
    // An article whose flag is not set at all counts as not agreed.
    return article.Concertado.value_or(false);
}

} // namespace

// The quantity buttons' handlers capture `this` and use the actions kept here, so the drawer must
// outlive the rows it has drawn.
ReplenishmentArticleDrawer::ReplenishmentArticleDrawer(CatalogueRowContext context, ReplenishmentRowActions actions)
    : m_context(std::move(context))
    , m_actions(std::move(actions))
{
}

void ReplenishmentArticleDrawer::drawArticles(TableRow &row, const QList<const Article *> &articles)
{
    // Only the first article of the list is drawn, and the list must not be empty.
    const Article &article = *articles.constFirst();
    const AppState &app = m_context.app;
    Frame frame;
    frame.width = row.size().width();
    frame.height = row.size().height();
    // The picture is a square of 0.9 of the row's height: a row 100 high gives a side of 90, set 5
    // from the top, and texts starting at 90 + 10 = 100.
    frame.image = 0.9 * frame.height;
    frame.textLeft = frame.image + 2 * gap;
    ReplenishmentValues values = Replenishment::valuesFor(m_context.sales, article);

    auto *separator = new RectObject(&row, QSizeF(frame.width, 1));
    // Anchored by its lower edge, so the line lies inside the row and not on the next one.
    separator->setAnchor(0, 1);
    separator->setPos(0, frame.height);
    separator->setFillColor(QColor(204, 204, 204));
    CatalogueRowParts::addImage(row, m_context, article, QPointF(gap, 0.05 * frame.height), frame.image);
    CatalogueRowParts::addTypeIcon(row, m_context, article, gap + frame.image, 0.05 * frame.height + frame.image,
                                   frame.image / 3);
    CatalogueRowParts::addDiscountScaleButton(row, m_context, article, QPointF(gap, 0.05 * frame.height),
                                              frame.image / 3, DiscountPanelPlace::Replenishment);
    // Must run before drawQuantityControls(), which looks among the row's children for the amount
    // drawn here.
    drawTexts(row, article, values, frame);
    const double statusRight = drawStatus(row, article, frame);
    // Without a signed-in user the row is for reading only: it gets neither quantity nor buttons.
    if (app.user.isEmpty())
        return;
    if (values.withVariants)
        drawVariantControls(row, article, values, frame);
    else
        drawQuantityControls(row, article, values, frame, statusRight);
}

void ReplenishmentArticleDrawer::drawTexts(TableRow &row, const Article &article, const ReplenishmentValues &values,
                                           const Frame &frame)
{
    const AppState &app = m_context.app;
    const double badgeSide = 1.2 * app.buttonSize;
    const bool badge = article.tienePromocion == 1;
    // In a row 400 wide and 100 high the name has 400 - 90 - 20 = 290. A badge with a button size
    // of 40 is 48 wide and takes 58 more, leaving 232.
    const double nameWidth = frame.width - frame.image - 20 - (badge ? badgeSide + 10 : 0);
    const TextObject::Style nameStyle = UiStyle::text(app, 14, CatalogueRowParts::nameColour(app, article));
    auto *name =
        new TextObject(&row, TextShortening::shortenToWidth(article.desc_article, nameStyle, nameWidth, 3), nameStyle);
    name->setAnchor(0, 0);
    name->setPos(frame.textLeft, 0.05 * frame.height);
    CatalogueRowParts::makeArticleTarget(*name, m_context, article.codic_article);
    if (badge)
        CatalogueRowParts::addPromotionBadge(row, m_context, article, QPointF(frame.width - gap, badgeSide + 2),
                                             badgeSide);

    const double shownPrice = drawUnitPrice(row, article, values, frame);
    drawCodeLine(row, article, values, shownPrice, frame);
    if (amountShown(article)) {
        auto *amount = new TextObject(&row, euros(values.cartAmount), UiStyle::text(app, 14, Qt::black));
        amount->setObjectName(QStringLiteral("amount"));
        amount->setAnchor(1, 0.5);
        amount->setPos(frame.width - gap, 0.7 * frame.height);
    }
}

bool ReplenishmentArticleDrawer::amountShown(const Article &article) const
{
    const AppState &app = m_context.app;
    // The amount needs every part of this to hold. Under the setting for articles without a
    // discount, a `dto` of 0 or less hides it, and a signed-out user sees it only with showPreus
    // on.
    return !app.settings.ocultarPrecioLinea && !(app.settings.ocultarPrecioSiArticleSinDto && article.dto <= 0)
        && (app.settings.showPreus || !app.user.isEmpty());
}

bool ReplenishmentArticleDrawer::unitPriceShown(const Article &article) const
{
    const AppState &app = m_context.app;
    // The same rule as for the amount, under its own hiding setting, with one addition: when
    // ventaSiConcertado is on, only agreed articles show a unit price.
    return !app.settings.ocultarPrecioUnidad && !(app.settings.ocultarPrecioSiArticleSinDto && article.dto <= 0)
        && (!app.settings.ventaSiConcertado || agreed(article)) && (app.settings.showPreus || !app.user.isEmpty());
}

// The unit price at the bottom right, with the discount on its left; gives the price shown.
double ReplenishmentArticleDrawer::drawUnitPrice(TableRow &row, const Article &article,
                                                 const ReplenishmentValues &values, const Frame &frame)
{
    double right = frame.width - gap;
    // Stays 0 when the price is hidden, which in turn keeps drawCodeLine() from adding a price
    // worked out from it.
    double shown = 0;
    if (unitPriceShown(article)) {
        QString unitName = Lang::unitName(values.unitDescription);
        shown = values.unitPrice;
        // A base unit's name switches both the price and the unit to the base ones; changing only
        // one would label the price with the wrong unit.
        if (!values.baseUnitName.isEmpty()) {
            shown = values.basePrice;
            unitName = Lang::unitName(values.baseUnitName);
        }
        auto *price =
            new TextObject(&row, PriceDisplay::unitPriceText(shown, unitName), UiStyle::text(m_context.app, 10, grey));
        price->setAnchor(1, 1);
        price->setPos(right, frame.height - 3);
        // The discount ends where the price begins: in a row 400 wide a price of 60 moves the edge
        // from 395 to 330. Without a price the discount takes the right edge itself.
        right -= price->width() + gap;
    }
    drawDiscount(row, article, right, frame);
    return shown;
}

void ReplenishmentArticleDrawer::drawDiscount(TableRow &row, const Article &article, double right, const Frame &frame)
{
    const AppState &app = m_context.app;
    if (article.dto <= 0 || app.settings.ocultarDescuentos)
        return;
    auto *before = new TextObject(
        &row, Values::valueText(Values::numberOrZero(article.CampoLibre10.text())) + QStringLiteral(" €"),
        UiStyle::text(app, 8, beforeDiscountRed));
    before->setAnchor(1, 1);
    before->setPos(right, frame.height - 3);
    auto *discount =
        new TextObject(&row, u'(' + CatalogueRowRules::discountText(article.dto, app.settings) + QStringLiteral(" %)"),
                       UiStyle::text(app, 8, discountGreen));
    discount->setAnchor(1, 1);
    // Set from the measured width of the first text: with that text ending at 330 and 30 wide, the
    // percentage ends at 295.
    discount->setPos(right - before->width() - gap, frame.height - 3);
}

void ReplenishmentArticleDrawer::drawCodeLine(TableRow &row, const Article &article, const ReplenishmentValues &values,
                                              double shownPrice, const Frame &frame)
{
    const AppState &app = m_context.app;
    QString text = article.codic_article;
    if (!values.unit.isEmpty())
        text += u' ' + Lang::unitName(values.unit);
    // The bracket is added only when it tells something new: an equivalence of 0 or one in the
    // same unit is left out. The test for 0 also guards the division below.
    if (values.equivalence != 0 && values.equivalenceUnit != values.unit) {
        text += QStringLiteral(" (") + Values::valueText(values.equivalence) + u' '
            + Lang::unitName(values.equivalenceUnit);
        if (app.settings.mostrarPrecioUMReposicion && shownPrice != 0 && amountShown(article)) {
            // With mostrarPrecioUnidadBase on, the shown price is used as it is. Otherwise it is
            // divided: 12 for a unit holding 6 gives 2 for each equivalence unit.
            const double perBase = app.settings.mostrarPrecioUnidadBase ? shownPrice : shownPrice / values.equivalence;
            text += QStringLiteral(", ") + SalesNumbers::amountText(perBase) + QStringLiteral("€/")
                + Lang::unitName(values.equivalenceUnit);
        }
        text += u')';
    }
    auto *code = new TextObject(&row, text, UiStyle::text(app, 7, grey));
    code->setAnchor(0, 0.5);
    code->setPos(frame.textLeft, 0.85 * frame.height);
}

// The status text and the product type's label; gives the right end of the status (the left
// of the texts without one).
double ReplenishmentArticleDrawer::drawStatus(TableRow &row, const Article &article, const Frame &frame)
{
    const AppState &app = m_context.app;
    // Without a status text this start is returned as it is. The product type's label is not
    // counted in the result; it sits with its foot on the line where the status is centred.
    double right = frame.textLeft;
    if (TextObject *status = CatalogueRowParts::addStatus(row, m_context, article, true)) {
        status->setAnchor(0, 0.5);
        status->setPos(frame.textLeft, 0.7 * frame.height);
        right = frame.textLeft + status->width();
    }
    const int type = static_cast<int>(Values::numberOrZero(article.CampoLibre4.text()));
    // The lookup may find nothing; the entry is read only after the comparison with the end of the
    // map.
    const auto found = m_context.data.productTypes.constFind(type);
    if (!app.user.isEmpty() && found != m_context.data.productTypes.constEnd()) {
        auto *label = new TextObject(&row, Lang::upper(found->Descripcion), UiStyle::text(app, 8, found->color));
        label->setAnchor(0, 1);
        label->setPos(right + gap, 0.7 * frame.height);
    }
    return right;
}

void ReplenishmentArticleDrawer::drawQuantityControls(TableRow &row, const Article &article,
                                                      const ReplenishmentValues &values, const Frame &frame,
                                                      double statusRight)
{
    const AppState &app = m_context.app;
    // The answer is also left in the row's parameters, where it can be read after this method has
    // returned. It covers the stock status alone, not the agreed-price rule applied next.
    const bool stockAvailable =
        productStatus(app, CatalogueRowRules::statusStock(app.settings, article), article.BajoPedido.value_or(false),
                      article.variante1, article.variante2, agreed(article))
            .available;
    row.params()[QStringLiteral("stockAvailable")] = stockAvailable;
    const bool enabled = stockAvailable && (!app.settings.ventaSiConcertado || agreed(article));
    // A quantity still pending for this article and unit is shown before the one in the cart, so a
    // redraw does not fall back to the older number. Without the pending function, or when it has
    // no value, the cart's quantity stands.
    const double quantity = m_actions.pending
        ? m_actions.pending(article.codic_article, values.unit).value_or(values.cartQuantity)
        : values.cartQuantity;
    auto *text = new TextObject(&row, Values::valueText(quantity), UiStyle::text(app, 14, quantityOrange));
    text->setObjectName(QStringLiteral("quantity"));
    text->setPos(0.61 * frame.width, 0.7 * frame.height);
    const double side = app.actionButtonSize;
    const auto addButton = [&](const char *id, const char *image, double centreX, double buttonSide) {
        ButtonObject::Options options;
        options.id = QString::fromLatin1(id);
        options.size = QSizeF(buttonSide, buttonSide);
        options.defaultImage = app.directories.filePath(Directories::Base::Resource, QString::fromLatin1(image));
        auto *button = new ButtonObject(&row, options); // placed by its centre
        button->setPos(centreX, 0.7 * frame.height);
        // A button that may not be used is both faded and disabled; fading alone would still let
        // it be pressed.
        if (!enabled) {
            button->setOpacity(0.1);
            button->setEnabled(false);
        }
        return button;
    };
    // The handlers run long after this method has returned, so they hold their own copies of the
    // article and its values instead of references that may have ended by then.
    const Article copy = article;
    const double downX = 0.52 * frame.width;
    ButtonObject *down = addButton("down", "images/Minus-96.png", downX, side);
    down->setReleaseHandler([this, copy, values](ButtonObject &) { m_actions.down(copy, values); });
    ButtonObject *up = addButton("up", "images/Plus-96.png", 0.7 * frame.width, side);
    up->setReleaseHandler([this, copy, values](ButtonObject &) { m_actions.up(copy, values); });
    if (!enabled) {
        text->setOpacity(0.3);
        // The amount was drawn by drawTexts() and is found again by its object name. Renaming it
        // there would leave it at full strength beside faded controls.
        for (DisplayObject *child : row.children()) {
            if (child->objectName() == QLatin1String("amount"))
                child->setOpacity(0.1);
        }
    }
    // The unit button needs the setting and at least two saleable units. The setting is tested
    // first, so the units are not read when it is off.
    if (!app.settings.unidadesMedida
        || UnitReaders::readSaleableUnits(app, m_context.data, article.codic_article).size() <= 1)
        return;
    const double unitSide = side / 1.7;
    // Midway between the status and the minus button, but no nearer to that button than one gap.
    // In a row 400 wide with buttons of 40 the minus button begins at 188: a status ending at 150
    // gives 169, while one ending at 180 would give 184 and is held at about 171.
    const double unitX = std::min((statusRight + downX - side / 2) / 2, downX - side / 2 - gap - unitSide / 2);
    ButtonObject *unit = addButton("changeUM", "images/icono-caixa.png", unitX, unitSide);
    unit->setReleaseHandler([this, copy, values](ButtonObject &button) {
        // The position is taken at the press and in stage coordinates, so it is right even after
        // the list has been scrolled.
        const QRectF bounds = button.stageBounds();
        m_actions.changeUnit(copy, values, bounds.bottomLeft());
    });
}

void ReplenishmentArticleDrawer::drawVariantControls(TableRow &row, const Article &article,
                                                     const ReplenishmentValues &values, const Frame &frame)
{
    const AppState &app = m_context.app;
    // Shows the cart's quantity alone; pending quantities are not asked for here. There is no
    // minus button either, as the single button hands the article over for sale.
    auto *text = new TextObject(&row, Values::valueText(values.cartQuantity), UiStyle::text(app, 14, quantityOrange));
    text->setObjectName(QStringLiteral("quantity"));
    text->setPos(0.6 * frame.width, 0.7 * frame.height);
    ButtonObject::Options options;
    options.id = QStringLiteral("mostraadd");
    options.size = QSizeF(app.actionButtonSize, app.actionButtonSize);
    options.defaultImage = app.directories.filePath(Directories::Base::Resource, QStringLiteral("images/Plus-96.png"));
    auto *add = new ButtonObject(&row, options);
    add->setPos(0.7 * frame.width, 0.7 * frame.height);
    // The function is copied into the handler, which therefore does not depend on this drawer. It
    // may be empty, and the press then does nothing.
    const auto sell = m_context.sell;
    const Article copy = article;
    const double price = values.unitPrice;
    add->setReleaseHandler([sell, copy, price](ButtonObject &) {
        if (sell)
            sell(copy, price);
    });
}
