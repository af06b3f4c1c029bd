// The coupon detail's card (ompleRows): the texts and status rows over the picture, in a
// vertical scroll area above the apply button.
#include "screens/coupons/coupon_info_scene.h"

#include "engine/core/engine.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/scroll_view.h"
#include "lang/lang.h"
#include "screens/coupons/coupon_drawing.h"
#include "screens/coupons/coupon_status_texts.h"
#include "startup/application.h"
#include "ui/icon_button.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

#include <algorithm>

namespace {

// This gap goes above each status row, and once more between the description and the title of the
// conditions.
constexpr double statusGap = 20;
constexpr double iconSide = 22;

} // namespace

// The scroll area lies between the header and the apply button, hence two bars less than the safe
// height. Everything inside it is placed in the scroll content's own coordinates, where 0 is the
// lower edge of the header.
void CouponInfoScene::drawCard(QRectF safe, double imageHeight)
{
    const AppState &app = application().state();
    const double bar = app.barHeight;
    const QRectF area(safe.left(), safe.top() + bar, safe.width(), safe.height() - 2 * bar);
    ScrollView::Options options;
    options.size = area.size();
    options.bounce = Bounce::Off;
    m_scroll = new ScrollView(&view(), engine(), options);
    m_scroll->setPos(area.topLeft());

    auto *card = new GroupObject(&m_scroll->content());
    card->setPos(0, imageHeight - 10);
    const double inset = std::max<double>(app.buttonSize, 10);
    // The rows come first because their height decides how high the white sheet must be. The sheet
    // is therefore created after the texts and has to go to the back, or it would cover them.
    const double rowsHeight = drawRows(*card, inset, area.width() - 2 * inset);
    // With a short text the card still reaches past the visible area, so it can be scrolled over
    // the picture. For a safe area of 320 x 640, a bar of 50 and a picture 192 high, the minimum
    // is 640 - 50 - 192 + 20 = 418; the sheet starts at 182 and ends at 600, while the area is 540
    // high.
    const double minimum = safe.height() - bar - imageHeight + 20;
    const double height = std::max(rowsHeight + 20 + bar, minimum);
    auto *sheet = new RoundedRectObject(&m_scroll->content(), QSizeF(area.width(), height), 10);
    sheet->setAnchor(0, 0);
    sheet->setPos(0, imageHeight - 10);
    sheet->setFillColor(Qt::white);
    sheet->toBack();
    // The transparent top lets the picture beneath show until the card slides over it.
    auto *spacer = new RectObject(&m_scroll->content(), QSizeF(area.width(), imageHeight - 10));
    spacer->setAnchor(0, 0);
    spacer->setFillColor(Qt::transparent);
}

// Stacks the rows from the top down with `top` as the running position in the card, and returns
// the lower edge of the last one. The order of the drawStatus() calls is also the order of the
// entries in m_statusIcons.
double CouponInfoScene::drawRows(GroupObject &card, double left, double width)
{
    const AppState &app = application().state();
    const Coupon &coupon = *m_coupon;
    double top = 14;
    // Moves `top` on by the height the wrapped text really takes plus 6, so a long description
    // pushes down whatever follows.
    const auto addText = [&](const QString &value, double size, bool bold, const QColor &colour) {
        TextObject::Style style = UiStyle::text(app, size, colour);
        style.bold = bold;
        auto *label = new TextObject(&card, value, style, width);
        label->setAnchor(0, 0);
        label->setPos(left, top);
        top += label->height() + 6;
    };
    addText(coupon.Nombre, 18, true, Qt::black);
    addText(coupon.Descripcion, 13, false, QColor(60, 60, 60));
    top += statusGap;
    auto *listIcon =
        new ImageObject(&card, CouponDrawing::resource(engine(), QStringLiteral("images/check_list_black_96.png")));
    listIcon->setSize(QSizeF(iconSide, iconSide));
    listIcon->setAnchor(0, 0);
    listIcon->setPos(left, top);
    TextObject::Style titleStyle = UiStyle::text(app, 15);
    titleStyle.bold = true;
    auto *title = new TextObject(&card, Lang::text(QStringLiteral("coupon_requirements_title")), titleStyle);
    // Anchored at half its height and placed at the middle of the icon (11 below `top`), the title
    // stays level with the icon at any text size.
    title->setAnchor(0, 0.5);
    title->setPos(left + iconSide + 8, top + iconSide / 2);
    top += iconSide + 10;
    addText(coupon.DescripcionCondiciones, 13, false, QColor(60, 60, 60));

    const CouponStatusTexts::Status uses =
        CouponStatusTexts::customerUses(coupon, !app.settings.hostNdController.isEmpty());
    top = drawStatus(card, top + statusGap, left, width, uses.text, uses.allows);
    // A coupon without a global status gets no row here, and m_statusIcons is then one entry
    // shorter.
    if (const auto global = CouponStatusTexts::globalUses(coupon))
        top = drawStatus(card, top + statusGap, left, width, global->text, global->allows);
    const QString objective = CouponStatusTexts::objective(coupon, m_status);
    if (!objective.isEmpty()) {
        const bool selector = CouponStatusTexts::choosesArticles(coupon);
        // The 44 are the 40 of the button and 4 of space, so the text wraps before it reaches the
        // button.
        const double textWidth = selector ? width - 44 : width;
        const double rowTop = top + statusGap;
        top = drawStatus(card, rowTop, left, textWidth, objective, m_status.estado);
        if (selector) {
            const QRectF place(left + width - 40, rowTop - 8, 40, 40);
            new IconButton(&card, engine(), place,
                           {.image = QStringLiteral("images/add_circle_96_70.png"),
                            .fallback = QStringLiteral("+"),
                            .pictureShare = 0.7},
                           [this] { addProducts(); });
            // Kept in scene coordinates as they are at the time of drawing; scrolling the card
            // later does not update them.
            m_selectorRect = QRectF(card.mapToScene(place.topLeft()), place.size());
        }
    }
    const CouponStatusTexts::Status one = CouponStatusTexts::oneCoupon(coupon, m_appliedCode);
    top = drawStatus(card, top + statusGap, left, width, one.text, one.allows);
    return top;
}

// Draws an icon with its text beside it and returns the lower edge of the row, without the gap to
// the next, which the caller adds. The taller part counts: a label 16 high gives max(22, 18) = 22,
// one 48 high gives 50.
double CouponInfoScene::drawStatus(GroupObject &card, double top, double left, double width, const QString &text,
                                   bool allows)
{
    const AppState &app = application().state();
    m_statusIcons.append(allows);
    auto *icon = new ImageObject(
        &card, CouponDrawing::resource(engine(), allows ? app.settings.icCheckOK : app.settings.icCheckNOK));
    icon->setSize(QSizeF(iconSide, iconSide));
    icon->setAnchor(0, 0);
    icon->setPos(left, top);
    auto *label = new TextObject(&card, text, UiStyle::text(app, 13), width - iconSide - 8);
    label->setAnchor(0, 0);
    label->setPos(left + iconSide + 8, top + 2);
    return top + std::max(iconSide, label->height() + 2);
}
