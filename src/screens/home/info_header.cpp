#include "screens/home/info_header.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/widgets/button.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

namespace {

RectObject *addRect(GroupObject &view, const QRectF &rect, const QColor &fill)
{
    auto *shape = new RectObject(&view, rect.size());
    shape->setAnchor(0, 0);
    shape->setPos(rect.topLeft());
    shape->setFillColor(fill);
    return shape;
}

void addBackButton(GroupObject &view, Engine &engine, const AppState &app, const QRectF &bar, const QColor &barColor,
                   std::function<void()> onBack)
{
    ButtonObject::Options options;
    options.id = QStringLiteral("back");
    const double side = std::min<double>(bar.height(), app.buttonSize * 1.5);
    options.size = QSizeF(side, side);
    options.defaultImage = engine.directories().filePath(Directories::Base::Resource, app.settings.imgBack);
    // The edition's back image is drawn for light headers: on a coloured bar it stands on a
    // light disc, so that it stays visible whatever the colours.
    if (bar.height() > 0 && barColor != QColor(Qt::white)) {
        auto *disc = new RoundedRectObject(&view, QSizeF(side * 0.8, side * 0.8), side * 0.4);
        disc->setPos(bar.left() + bar.height() / 2, bar.center().y());
        disc->setFillColor(QColor(255, 255, 255, 230));
    }
    auto *back = new ButtonObject(&view, options);
    back->setPos(bar.left() + bar.height() / 2, bar.center().y());
    back->setReleaseHandler([onBack = std::move(onBack)](ButtonObject &) { onBack(); });
}

void addTitle(GroupObject &view, const QRectF &bar, const QString &title, const InfoHeader::Look &look,
              double rightReserve)
{
    const double left = bar.left() + bar.height() * 1.1;
    const double room = look.centredTitle ? bar.width() - 2 * bar.height() * 1.1 : bar.right() - rightReserve - left;
    const QString shown = TextShortening::shortenToWidth(title, look.titleStyle, std::max(room, 10.0));
    const QPointF place = look.centredTitle ? bar.center() : QPointF(left, bar.center().y());
    const QPointF anchor = look.centredTitle ? QPointF(0.5, 0.5) : QPointF(0, 0.5);
    if (look.embossed) {
        TextObject::Style shadow = look.titleStyle;
        shadow.color = QColor(0, 0, 0, 110);
        auto *under = new TextObject(&view, shown, shadow);
        under->setAnchor(anchor.x(), anchor.y());
        under->setPos(place + QPointF(0, 1));
    }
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
    addRect(view, bar, look.barColor)->swallowTouches();
    double rightReserve = 4;
    if (!look.rightText.isEmpty()) {
        const TextObject::Style small = UiStyle::text(app, 9, Qt::gray);
        auto *text = new TextObject(&view, look.rightText, small);
        text->setAnchor(1, 0.5);
        text->setPos(bar.right() - 6, bar.center().y());
        rightReserve = TextObject::measureWidth(look.rightText, small) + 12;
    }
    addTitle(view, bar, title, look, rightReserve);
    addBackButton(view, engine, app, bar, look.barColor, std::move(onBack));
    addRect(view, QRectF(safe.left(), bar.bottom(), safe.width(), 1), Qt::black);
    return QRectF(safe.left(), bar.bottom() + 1, safe.width(), safe.bottom() - bar.bottom() - 1);
}

} // namespace InfoHeader
