/*
 * Builds the pieces that article rows are put together from. Each function reads the article and
 * the shared context, creates its object on the row and places it. Where the article, a setting or
 * the signed-in state gives nothing to show, it returns early and the row stays without that
 * piece. Touch and button handlers capture copies of the callback and of the article data they
 * need, so they don't depend on the context or the article reference after the call. What is drawn
 * reflects the cart, settings and stock at that moment, so a later change needs the row drawn
 * again.
 */
#include "screens/catalogue/catalogue_row_parts.h"

#include "app/app_state.h"
#include "app/value_conversions.h"
#include "data/data_state.h"
#include "engine/display/image_object.h"
#include "engine/display/text_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"
#include "sales/catalogue_row_rules.h"
#include "sales/product_status.h"
#include "sync/thumbnail_cache.h"
#include "ui/ui_style.h"

#include <QFile>
#include <QImage>

namespace CatalogueRowParts {

namespace {

constexpr double dimmedAlpha = 0.2;
constexpr double statusSize = 8;

} // namespace

ImageObject *addImage(TableRow &row, const CatalogueRowContext &context, const Article &article, QPointF topLeft,
                      double side)
{
    auto *image = new ImageObject(&row, context.thumbnails.imageFor(article.codic_article));
    // Anchor (0, 0) makes the position mean the top-left corner, so `topLeft` can be passed on
    // unchanged.
    image->setAnchor(0, 0);
    image->setPos(topLeft);
    image->setSize(QSizeF(side, side));
    makeArticleTarget(*image, context, article.codic_article);
    // The real index: the row's background rectangle is its child 0.
    row.params()[QStringLiteral("imgArticleIndexInRow")] = static_cast<int>(row.children().indexOf(image));
    return image;
}

void addTypeIcon(TableRow &row, const CatalogueRowContext &context, const Article &article, double rightEdge,
                 double bottom, double side)
{
    // The type is kept as text. The cast drops a fraction, so 3.7 looks up type 3, and 0.5 becomes
    // 0, which counts as no type.
    const int type = static_cast<int>(Values::numberOrZero(article.CampoLibre4.text()));
    const auto found = context.data.productTypes.constFind(type);
    // The end test must come before `found->Filename`, as an end iterator may not be dereferenced.
    if (type == 0 || found == context.data.productTypes.constEnd() || found->Filename.isEmpty())
        return;
    const QString path = found->baseDir + u'/' + found->Filename;
    // A type may name a picture that isn't on disk; the row then goes without an icon.
    if (!QFile::exists(path))
        return;
    auto *icon = new ImageObject(&row, path);
    // Anchored by its bottom-right corner: with rightEdge 100, bottom 80 and side 16 it covers x
    // 84 to 100 and y 64 to 80.
    icon->setAnchor(1, 1);
    icon->setPos(rightEdge, bottom);
    icon->setSize(QSizeF(side, side));
}

ButtonObject *addPromotionBadge(TableRow &row, const CatalogueRowContext &context, const Article &article,
                                QPointF corner, double side)
{
    // The value 1 alone earns a badge; callers must expect null for the rest.
    if (article.tienePromocion != 1)
        return nullptr;
    ButtonObject::Options options;
    options.id = article.codic_article;
    options.size = QSizeF(side, side);
    options.defaultImage =
        context.app.directories.filePath(Directories::Base::Resource, QStringLiteral("images/Discount48.png"));
    options.overImage =
        context.app.directories.filePath(Directories::Base::Resource, QStringLiteral("images/DiscountPressed48.png"));
    auto *badge = new ButtonObject(&row, options);
    // A button is placed by its centre.
    badge->setPos(corner - QPointF(side / 2, side / 2));
    const auto open = context.openPromotions;
    badge->setReleaseHandler([open, code = article.codic_article](ButtonObject &) {
        if (open)
            open(code);
    });
    return badge;
}

ButtonObject *addDiscountScaleButton(TableRow &row, const CatalogueRowContext &context, const Article &article,
                                     QPointF topLeft, double side, DiscountPanelPlace place)
{
    // This setting removes the button altogether, while ocultarDescuentos further down keeps it as
    // a mere mark.
    if (context.app.settings.ocultarMarcaDescuento)
        return nullptr;
    const QList<CatalogueRowRules::DiscountStep> steps =
        CatalogueRowRules::discountScale(context.data.quantityScaleDiscounts, article);
    if (steps.isEmpty())
        return nullptr;
    ButtonObject::Options options;
    options.id = QStringLiteral("escalado");
    options.defaultImage =
        context.app.directories.filePath(Directories::Base::Resource, QStringLiteral("images/Discount48_green.png"));
    // The path must already be set here, since without a positive `side` the picture is loaded
    // just to learn its size.
    options.size = side > 0 ? QSizeF(side, side) : QImage(options.defaultImage).size();
    auto *button = new ButtonObject(&row, options);
    button->setPos(topLeft + QPointF(options.size.width() / 2, options.size.height() / 2)); // placed by its centre
    // A single step has nothing more to list, so the button is returned without a press handler,
    // as it is when discounts are hidden.
    if (context.app.settings.ocultarDescuentos || steps.size() < 2)
        return button;
    const auto toggle = context.toggleDiscountPanel;
    // The steps travel with the handler, so the panel lists the scale as it was when the row was
    // drawn. The pressed button is handed on too, for the receiver to tell which one asked.
    button->setPressHandler([toggle, steps, place](ButtonObject &pressed) {
        if (toggle)
            toggle(pressed, steps, place);
    });
    return button;
}

ButtonObject *addSaleButton(TableRow &row, const CatalogueRowContext &context, const Article &article, double price,
                            QPointF centre, double side)
{
    // It is the quantity that decides: a result of zero or less keeps the black bag.
    const bool inCart = CatalogueRowRules::articleInCart(context.data.cartLines, article.codic_article).quantity > 0;
    ButtonObject::Options options;
    options.id = QStringLiteral("mostraadd");
    options.size = QSizeF(side, side);
    options.defaultImage = context.app.directories.filePath(Directories::Base::Resource,
                                                            inCart ? QStringLiteral("images/bag-64_orange.png")
                                                                   : QStringLiteral("images/bag-64.png"));
    auto *button = new ButtonObject(&row, options); // placed by its centre
    button->setPos(centre);
    // The opacity only shows that the sale is refused; setEnabled(false) is what turns the button
    // off, as the release handler below is attached in either case.
    if (!CatalogueRowRules::saleAllowed(context.app, article)) {
        button->setOpacity(dimmedAlpha);
        button->setEnabled(false);
    }
    const auto sell = context.sell;
    // The whole article is copied because the release comes long after this call, when the
    // caller's reference may be gone. The price is likewise the one the row showed.
    const Article copy = article;
    button->setReleaseHandler([sell, copy, price](ButtonObject &) {
        if (sell)
            sell(copy, price);
    });
    return button;
}

TextObject *addStatus(TableRow &row, const CatalogueRowContext &context, const Article &article, bool withVariants)
{
    if (context.app.user.isEmpty())
        return nullptr;
    // Without variants empty texts are passed in their place, and an unset BajoPedido or
    // Concertado counts as false.
    const ProductStatus status =
        productStatus(context.app, CatalogueRowRules::statusStock(context.app.settings, article),
                      article.BajoPedido.value_or(false), withVariants ? article.variante1.text() : QString(),
                      withVariants ? article.variante2.text() : QString(), article.Concertado.value_or(false));
    if (status.text.isEmpty())
        return nullptr;
    return new TextObject(&row, status.text, UiStyle::text(context.app, statusSize, UiStyle::color(status.colour)));
}

// The handler returns true just when the touch begins and the callback swallows it. Later phases
// return false without calling the callback, so one touch selects the article once. An empty
// callback also gives false.
void makeArticleTarget(DisplayObject &object, const CatalogueRowContext &context, const QString &articleCode)
{
    const ArticleTouch touch = context.touch;
    object.setTouchHandler([touch, articleCode](const TouchEvent &event) {
        return event.phase == TouchPhase::Began && touch && touch(articleCode);
    });
}

// Both conditions are needed: with the setting off, or with `habitual` at 0, the name stays black.
QColor nameColour(const AppState &app, const Article &article)
{
    if (app.settings.marcarHabituales && article.habitual > 0)
        return UiStyle::color(app.settings.colorHabituales);
    return Qt::black;
}

} // namespace CatalogueRowParts
