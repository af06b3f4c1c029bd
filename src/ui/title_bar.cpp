#include "ui/title_bar.h"

#include "app/app_state.h"
#include "engine/display/shape_objects.h"
#include "ui/icon_button.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <algorithm>

namespace TitleBar {

namespace {

// The slots' centres stand this far in from the bar's ends, or half a bar on a tall one.
double slotInset(const AppState &app)
{
    return std::max(24.0, app.barHeight / 2.0);
}

constexpr double titleGap = 4;

// The proportional cut leaves the "..." hanging past the room: the title drops characters
// until it truly fits, so it never runs under a button.
QString fittedTitle(const QString &title, const TextObject::Style &style, double room)
{
    QString shown = TextShortening::shortenToWidth(title, style, room);
    for (int extra = 1; TextObject::measureWidth(shown, style) > room && extra < title.size(); ++extra)
        shown = TextShortening::shortenToWidth(title, style, room, extra);
    return shown;
}

IconButton *addButton(GroupObject &parent, Engine &engine, const AppState &app, QPointF centre, const QString &id,
                      const QString &image, const QString &fallback, std::function<void()> action,
                      std::optional<QColor> disc = std::nullopt)
{
    IconButton::Look look;
    look.id = id;
    look.image = image;
    look.fallback = fallback;
    // A bar-high square is the touch target; a disc that filled it would fill the bar too, so a
    // button on a disc keeps a little white around it.
    const double side = disc ? std::min(double(app.barHeight), app.buttonSize * 1.4) : double(app.barHeight);
    look.pictureShare = std::min(1.0, app.buttonSize / side);
    look.disc = disc;
    return new IconButton(&parent, engine, IconButton::square(centre, side), look, std::move(action));
}

} // namespace

void addBar(GroupObject &parent, const QRectF &bar)
{
    auto *header = new RectObject(&parent, bar.size());
    header->setAnchor(0, 0);
    header->setPos(bar.topLeft());
    header->setFillColor(Qt::white);
    header->swallowTouches();
    auto *rule = new RectObject(&parent, QSizeF(bar.width(), 1));
    rule->setAnchor(0, 0);
    rule->setPos(bar.left(), bar.bottom());
    rule->setFillColor(Qt::black);
}

QPointF backCentre(const AppState &app, const QRectF &bar)
{
    return {bar.left() + slotInset(app), bar.center().y()};
}

IconButton *addBack(GroupObject &parent, Engine &engine, const AppState &app, QPointF centre,
                    std::function<void()> onBack, std::optional<QColor> disc)
{
    return addButton(parent, engine, app, centre, QStringLiteral("back"), app.settings.imgBack,
                     QStringLiteral("\u2039"), std::move(onBack), disc);
}

Drawn add(GroupObject &parent, Engine &engine, const AppState &app, const QRectF &bar, const Contents &contents)
{
    addBar(parent, bar);
    Drawn drawn;
    const double inset = slotInset(app);
    if (contents.onBack)
        drawn.back = addBack(parent, engine, app, backCentre(app, bar), contents.onBack);
    for (qsizetype at = 0; at < contents.right.size(); ++at) {
        const RightButton &button = contents.right.at(at);
        const QPointF centre(bar.right() - inset - at * app.barHeight, bar.center().y());
        drawn.right.append(
            addButton(parent, engine, app, centre, button.id, button.image, button.id, button.action, button.disc));
    }
    if (contents.title.isEmpty())
        return drawn;
    const TextObject::Style style = contents.titleStyle.value_or(UiStyle::text(app, 14));
    // The title keeps clear of the buttons on both sides, so a centred one stays centred.
    const double leftTaken = contents.titleLeft.value_or(inset + app.barHeight / 2.0 + titleGap);
    const double rightTaken = inset + (std::max<qsizetype>(contents.right.size(), 1) - 0.5) * app.barHeight + titleGap;
    const double room =
        contents.titleLeft ? bar.width() - leftTaken - rightTaken : bar.width() - 2 * std::max(leftTaken, rightTaken);
    drawn.title = new TextObject(&parent, fittedTitle(contents.title, style, room), style);
    if (contents.titleLeft) {
        drawn.title->setAnchor(0, 0.5);
        drawn.title->setPos(bar.left() + *contents.titleLeft, bar.center().y());
    } else {
        drawn.title->setPos(bar.center());
    }
    return drawn;
}

} // namespace TitleBar
