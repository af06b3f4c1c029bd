/*
 * Fills the information scene's rows with display objects parented to the row or group passed in.
 * A section row is first put in the look it had before the last toggle and then eased to its
 * present one; both states come from its entry, so redrawing the table is enough to animate a
 * change. Positions are worked out from the size at the time of the call and don't follow a later
 * resize. The data times are read from the device's files while they are being drawn.
 */
#include "screens/home/about_rows.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/core/transitions.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "screens/home/about_times.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

namespace {

constexpr int turnMs = 500;
constexpr double dataRowHeight = 30;

// One end of a section row's transition: drawSection picks one to start from and one to reach.
struct Look
{
    double alpha;       // icon and text
    double expandAlpha; // the expand icon
    double expandAngle; // degrees, clockwise
};

constexpr Look openLook{0.75, 0.5, -45};
constexpr Look closedLook{0.5, 0.25, 0};
// A row that closes turns its expand icon back from the other side.
constexpr Look wasOpenLook{0.75, 0.5, 45};

// An id that matches no branch, such as `config`, gets the settings icon. A new section needs a
// branch both here and in textKeyOf, or it would pass for the settings row.
QString iconOf(const AppState &app, const QString &id)
{
    const EditionSettings &s = app.settings;
    if (id == AboutSections::informacion)
        return s.icInfo;
    if (id == AboutSections::terminos)
        return s.icTerms;
    if (id == AboutSections::datos)
        return s.icUpdateHistory;
    if (id == AboutSections::localizacion)
        return s.icLocation;
    return s.icSettings;
}

QString textKeyOf(const QString &id)
{
    if (id == AboutSections::informacion)
        return QStringLiteral("about_tab_info");
    if (id == AboutSections::terminos)
        return QStringLiteral("about_tab_terms");
    if (id == AboutSections::datos)
        return QStringLiteral("about_tab_update_history");
    if (id == AboutSections::localizacion)
        return QStringLiteral("about_tab_location");
    return QStringLiteral("about_tab_settings");
}

// No anchor is set here, so `centre` has to be the middle of the icon: callers add or subtract
// half of `side` from the edge they align it to.
ImageObject *addIcon(TableRow &row, Engine &engine, const QString &image, double side, QPointF centre)
{
    auto *icon = new ImageObject(&row, engine.directories().filePath(Directories::Base::Resource, image));
    icon->setSize(QSizeF(side, side));
    icon->setPos(centre);
    return icon;
}

void addSeparator(GroupObject &row, double y, double width)
{
    auto *line = new RectObject(&row, QSizeF(width, 1));
    line->setAnchor(0, 0);
    line->setPos(0, y);
    line->setFillColor(QColor(220, 220, 220));
}

// The label starts at the left margin and the value ends at the right one, so a longer value grows
// towards the label. With `top` 30, both are centred on y 45 and the separator lies at y 59, the
// last unit of the row.
void drawTimeRow(GroupObject &row, double width, const AppState &app, double top, const QString &label, qint64 seconds)
{
    const double size = app.isPhone ? 10 : 8;
    auto *text = new TextObject(&row, label, UiStyle::text(app, size, Qt::gray));
    text->setAnchor(0, 0.5);
    text->setPos(12, top + dataRowHeight / 2);
    TextObject::Style bold = UiStyle::text(app, size, Qt::gray);
    bold.bold = true;
    auto *value = new TextObject(&row, AboutTimes::format(seconds), bold);
    value->setAnchor(1, 0.5);
    value->setPos(width - 12, top + dataRowHeight / 2);
    addSeparator(row, top + dataRowHeight - 1, width);
}

// The row's look eases from its earlier state to its present one.
void turn(Engine &engine, DisplayObject *object, double alpha, std::optional<double> angle)
{
    // A null angle leaves the rotation out of the transition, which is how the icon and the text
    // fade without turning.
    TransitionParams params;
    params.alpha = alpha;
    params.rotation = angle;
    params.time = turnMs;
    params.easing = QEasingCurve(QEasingCurve::InOutCubic);
    engine.transitions().to(object, params);
}

} // namespace

namespace AboutRows {

double sectionHeight(const AppState &app)
{
    return app.isPhone ? 40 : 30;
}

double titleHeight()
{
    return 50;
}

void drawTitle(TableRow &row, const AppState &app)
{
    const TextObject::Style style = UiStyle::text(app, app.menuTextSize * 0.9, Qt::black);
    const QString title = Lang::text(QStringLiteral("about_subtitle")) + app.settings.nomEmpresa;
    // The 24 taken from the width below is the 12 margin on both sides.
    const QSizeF size = row.size();
    auto *text = new TextObject(&row, TextShortening::shortenToWidth(title, style, size.width() - 24), style);
    text->setAnchor(0, 0.5);
    text->setPos(12, size.height() / 2);
}

void drawSection(TableRow &row, Engine &engine, const AppState &app, const QString &id,
                 const AboutSections::Entry *entry)
{
    const QSizeF size = row.size();
    const double side = app.buttonSize;
    const bool open = entry && entry->selected;
    const bool wasOpen = entry && entry->lastSelected;
    const Look &now = open ? openLook : closedLook;
    const Look &before = wasOpen ? wasOpenLook : closedLook;

    ImageObject *icon = addIcon(row, engine, iconOf(app, id), side, QPointF(12 + side / 2, size.height() / 2));
    const TextObject::Style style = UiStyle::text(app, UiStyle::rowTextSize(app), Qt::black);
    // For a row 320 wide and buttons of 40, the icon spans 12 to 52, the text starts at 64 and may
    // take 320 - 64 - 80 - 12 = 164, so it ends by 228; the expand icon spans 268 to 308.
    const double textLeft = 24 + side;
    auto *text = new TextObject(
        &row, TextShortening::shortenToWidth(Lang::text(textKeyOf(id)), style, size.width() - textLeft - 2 * side - 12),
        style);
    text->setAnchor(0, 0.5);
    text->setPos(textLeft, size.height() / 2);
    ImageObject *expand =
        addIcon(row, engine, app.settings.icExpandRow, side, QPointF(size.width() - 12 - side / 2, size.height() / 2));
    addSeparator(row, size.height() - 1, size.width());

    // The earlier look has to be set before the transitions start, since they run from the
    // object's current values.
    for (DisplayObject *object : {static_cast<DisplayObject *>(icon), static_cast<DisplayObject *>(text)})
        object->setOpacity(before.alpha);
    expand->setOpacity(before.expandAlpha);
    expand->setRotation(before.expandAngle);
    // A row that was closed and stays closed is already in its final look. Going from `terminos`
    // to `datos`, `informacion` stays still, `terminos` turns from 45 to 0 and `datos` from 0 to
    // -45.
    if (!entry || (open == wasOpen && !open))
        return;
    turn(engine, icon, now.alpha, std::nullopt);
    turn(engine, text, now.alpha, std::nullopt);
    turn(engine, expand, now.expandAlpha, now.expandAngle);
}

void drawTimes(GroupObject &into, double width, Engine &engine, const AppState &app, const TimeLabels &labels)
{
    drawTimeRow(into, width, app, 0, labels.lastUpdated, AboutTimes::lastUpdated(engine.directories()));
    drawTimeRow(into, width, app, dataRowHeight, labels.lastCheck, AboutTimes::lastCheck(engine.directories()));
}

} // namespace AboutRows
