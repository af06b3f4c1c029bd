#include "screens/home/info_header.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "ui/icon_button.h"
#include "ui/text_shortening.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

#include <algorithm>

namespace {

RectObject *addRect(GroupObject &view, const QRectF &rect, const QColor &fill)
{
    auto *shape = new RectObject(&view, rect.size());
    shape->setAnchor(0, 0);
    shape->setPos(rect.topLeft());
    shape->setFillColor(fill);
    return shape;
}

void addTitle(GroupObject &view, const QRectF &bar, const QString &title, const InfoHeader::Look &look,
              double leftReserve, double rightReserve)
{
    const double left = bar.left() + leftReserve;
    const double room =
        look.centredTitle ? bar.width() - 2 * std::max(leftReserve, rightReserve) : bar.right() - rightReserve - left;
    const QString shown = TextShortening::shortenToWidth(title, look.titleStyle, std::max(room, 10.0));
    const QPointF place = look.centredTitle ? bar.center() : QPointF(left, bar.center().y());
    const QPointF anchor = look.centredTitle ? QPointF(0.5, 0.5) : QPointF(0, 0.5);
    auto *text = new TextObject(&view, shown, look.titleStyle);
    text->setAnchor(anchor.x(), anchor.y());
    text->setPos(place);
}

} // namespace

namespace InfoHeader {

QRectF draw(GroupObject &view, Engine &engine, const AppState &app, const QString &title, const Look &look,
            std::function<void()> onBack)
{
    const QRectF safe = UiStyle::safeArea(engine.stage());
    addRect(view, safe, Qt::white);
    const QRectF bar(safe.left(), safe.top(), safe.width(), app.barHeight);
    TitleBar::addBar(view, bar);
    const QRectF back =
        IconButton::placeOf(TitleBar::addBack(view, engine, app, TitleBar::backCentre(app, bar), std::move(onBack)));
    double rightReserve = 4;
    if (!look.rightText.isEmpty()) {
        const TextObject::Style small = UiStyle::text(app, 9, Qt::gray);
        auto *text = new TextObject(&view, look.rightText, small);
        text->setAnchor(1, 0.5);
        text->setPos(bar.right() - 6, bar.center().y());
        rightReserve = TextObject::measureWidth(look.rightText, small) + 12;
    }
    addTitle(view, bar, title, look, back.right() + 4 - bar.left(), rightReserve);
    return QRectF(safe.left(), bar.bottom() + 1, safe.width(), safe.bottom() - bar.bottom() - 1);
}

} // namespace InfoHeader
