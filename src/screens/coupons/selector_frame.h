#pragma once

#include "engine/display/text_object.h"
#include "engine/widgets/table_view.h"

#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <functional>

struct AppState;
class Application;
class Scene;

// What the coupon selector and the promotions list do alike around their candidate list: the
// page with the list under the header, the header itself, and the scene's comings and goings.
// Each scene keeps what differs (the list's height, the header's styles, where it returns to).
namespace SelectorFrame {

// How each kind of row of a CandidatePages list is drawn.
struct RowDrawers
{
    std::function<void(TableRow &row)> info;
    std::function<void(TableRow &row)> loadMore;
    std::function<void(TableRow &row, int candidate)> candidate;
};

// Everything on the scene's view removed, then the white page and, under the header, the list
// `listHeight` high across the safe area, drawing its rows by their role.
TableView *drawList(Scene &scene, const AppState &app, QRectF safe, double listHeight, RowDrawers drawers,
                    TableView::RowTouchHandler onTouch);

// The band one bar high at the foot of the safe area that shows the step's progress.
QRectF progressRect(const AppState &app, QRectF safe);

struct Header
{
    QString title;
    TextObject::Style titleStyle;
    bool firstStep = true;
    bool editing = false;
    TextObject::Style stepStyle;
};

// The header bar with the back button, the title shortened to half the width and, after it,
// which step is chosen. Returns the back button's place.
QRectF drawHeader(Scene &scene, const AppState &app, QRectF safe, const Header &header, std::function<void()> onBack);

// Before the scene draws itself again for a new size: the list's offset is kept for the new
// list, and the metrics follow the screen.
void adaptToResize(Application &app, const TableView *table);

// The scene slides right to `target` and is removed once it has left: nothing of it may be
// touched after this.
void leave(Scene &scene, const QString &target, const QVariantMap &params);

} // namespace SelectorFrame
