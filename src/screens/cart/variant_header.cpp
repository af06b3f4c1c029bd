/*
 * Lays out the head from left to right across the panel: back button, thumbnail, then title and
 * price one above the other in the width that is left. draw keeps the button's rectangle and the
 * price line in the struct, so they can be reached after drawing. The price text is made by a
 * static function that takes the quantity, so a later total can be worded by the same rule as the
 * first drawing.
 */
#include "screens/cart/variant_header.h"

#include "app/article_thumbnails.h"
#include "engine/core/engine.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "lang/lang.h"
#include "sales/price_display.h"
#include "ui/icon_button.h"
#include "ui/text_shortening.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

namespace {

constexpr double thumbSize = 35;

ImageObject *thumbnail(GroupObject &view, Engine &engine, const QString &article)
{
    const std::optional<QString> cached = ArticleThumbnails::cachedFile(engine.directories(), article);
    auto *image = new ImageObject(&view, cached.value_or(ArticleThumbnails::placeholderFile(engine.directories())));
    // Without a cached file the first image is already the placeholder, so only a cached picture
    // is worth replacing.
    if (image->isNull() && cached) {
        // A thumbnail that does not load as a picture shows the placeholder instead.
        image->removeSelf();
        image = new ImageObject(&view, ArticleThumbnails::placeholderFile(engine.directories()));
    }
    return image;
}

} // namespace

// Empty when the edition hides unit prices or the popup gives gifts. At a price of 2.50, quantity
// 1 gives the text for 2.50 with the unit suffix, and quantity 4 the text for 10 without it.
QString VariantHeader::priceText(const AppState &app, const SalePopupState &state, double quantity)
{
    if (app.settings.ocultarPrecioUnidad || state.gifts())
        return {};
    // One unit reads as its price per unit; more are the amount of the lines, for no one unit.
    const QString amount = PriceDisplay::moneyText(state.price * quantity);
    return quantity == 1 ? amount + state.unitSuffix : amount;
}

void VariantHeader::draw(GroupObject &view, Engine &engine, const AppState &app, const SalePopupState &state,
                         QRectF panel, std::function<void()> onBack)
{
    // With the panel's left at 0 the button spans 4 to 40, the thumbnail 44 to 79, and the texts
    // start at 87.
    backRect = QRectF(panel.left() + 4, panel.top() + 7, 36, 36);
    TitleBar::addBack(view, engine, app, backRect.center(), std::move(onBack));

    ImageObject *image = thumbnail(view, engine, state.params.codi);
    image->setAnchor(0, 0);
    image->setSize(QSizeF(thumbSize, thumbSize));
    image->setPos(backRect.right() + 4, panel.top() + (height - thumbSize) / 2);

    const double textLeft = backRect.right() + thumbSize + 12;
    // Keeps 50 free at the right: a panel 300 wide leaves 163 for the title, which is shortened to
    // fit.
    const double textWidth = panel.right() - 50 - textLeft;
    const TextObject::Style titleStyle = UiStyle::text(app, 13, Qt::darkGray);
    const QString titleKey =
        state.gifts() ? QStringLiteral("coupon_choose_gift") : QStringLiteral("coupon_add_to_cart");
    auto *title =
        new TextObject(&view, TextShortening::shortenToWidth(Lang::text(titleKey), titleStyle, textWidth), titleStyle);
    title->setAnchor(0, 0);
    title->setPos(textLeft, panel.top() + 8);

    TextObject::Style priceStyle = UiStyle::text(app, 12);
    priceStyle.bold = true;
    priceLine = new TextObject(&view, priceText(app, state, 1), priceStyle);
    priceLine->setAnchor(0, 0);
    priceLine->setPos(textLeft, panel.top() + 28);

    auto *rule = new RectObject(&view, QSizeF(panel.width(), 1));
    rule->setAnchor(0, 0);
    rule->setPos(panel.left(), panel.top() + height);
    rule->setFillColor(QColor(210, 210, 210));
}
