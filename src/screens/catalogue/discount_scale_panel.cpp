/*
 * Builds the panel as one group: a translucent box first, then the texts, so that they lie over
 * it. The box starts one unit wide because the width is known only once every line has been made
 * and measured, and it gets its real width last. The caller receives the group already placed
 * under its parent.
 */
#include "screens/catalogue/discount_scale_panel.h"

#include "app/app_state.h"
#include "app/value_conversions.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "lang/lang.h"
#include "ui/ui_style.h"

namespace DiscountScalePanel {

namespace {

const QColor panelGreen(70, 124, 48);
constexpr double panelAlpha = 0.9;
constexpr double textInset = 8;

QString stepText(const AppState &app, const CatalogueRowRules::DiscountStep &step)
{
    return Values::valueText(step.minimum) + QStringLiteral("u. - ")
        + CatalogueRowRules::discountText(step.percent, app.settings) + QStringLiteral("% ")
        + Lang::text(QStringLiteral("document_detail_discount"));
}

} // namespace

GroupObject *draw(GroupObject &parent, const AppState &app, const QList<CatalogueRowRules::DiscountStep> &steps,
                  QPointF topLeft, double widthFactor)
{
    auto *panel = new GroupObject(&parent);
    panel->setObjectName(QStringLiteral("discountPanel"));
    panel->setPos(topLeft);
    // The extra line is the title's: three steps give (3 + 1) * 30 = 120.
    auto *box = new RectObject(panel, QSizeF(1, (steps.size() + 1) * lineHeight));
    box->setAnchor(0, 0);
    QColor fill = panelGreen;
    fill.setAlphaF(panelAlpha);
    box->setFillColor(fill);
    box->swallowTouches();

    TextObject::Style titleStyle = UiStyle::text(app, 14, Qt::white);
    titleStyle.bold = true;
    QList<TextObject *> lines{
        new TextObject(panel, Lang::upper(Lang::text(QStringLiteral("document_detail_discounts"))), titleStyle)};
    for (const CatalogueRowRules::DiscountStep &step : steps)
        lines.append(new TextObject(panel, stepText(app, step), UiStyle::text(app, 12, Qt::white)));
    double widest = 0;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        lines.at(index)->setAnchor(0, 0.5);
        // Each line is centred in its own band, at 15, 45, 75 and so on.
        lines.at(index)->setPos(textInset, (index + 0.5) * lineHeight);
        widest = std::max(widest, lines.at(index)->width());
    }
    // The text keeps its inset on both sides even with a small factor: 100 wide by 1.1 would be
    // 110, so 116 is taken.
    box->setSize(QSizeF(std::max(widest * widthFactor, widest + 2 * textInset), box->size().height()));
    return panel;
}

} // namespace DiscountScalePanel
