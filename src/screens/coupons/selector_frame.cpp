/*
 * Builds the parts that candidate scenes share around their list. A scene calls drawList first,
 * since it empties the view, and drawHeader after it, or the header would be wiped with the rest.
 * The row renderer asks CandidatePages for a row's role and hands the row to the matching drawer.
 * Positions come from the measures in AppState, so adaptToResize has to run before the scene draws
 * for a new size.
 */
#include "screens/coupons/selector_frame.h"

#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "lang/lang.h"
#include "modules/shell.h"
#include "screens/coupons/candidate_pages.h"
#include "screens/coupons/coupon_drawing.h"
#include "startup/application.h"
#include "ui/icon_button.h"
#include "ui/text_shortening.h"
#include "ui/title_bar.h"

namespace SelectorFrame {

namespace {

void drawRow(TableRow &row, const RowDrawers &drawers)
{
    switch (CandidatePages::roleOf(row.params())) {
    case CandidatePages::Role::Info:
        drawers.info(row);
        break;
    case CandidatePages::Role::LoadMore:
        drawers.loadMore(row);
        break;
    case CandidatePages::Role::Candidate:
        drawers.candidate(row, CandidatePages::candidateOf(row.params()));
        break;
    }
}

const char *stepKey(const Header &header)
{
    if (header.editing)
        return header.firstStep ? "action_edit_products" : "action_edit_gifts";
    return header.firstStep ? "common_products" : "common_gifts";
}

} // namespace

TableView *drawList(Scene &scene, const AppState &app, QRectF safe, double listHeight, RowDrawers drawers,
                    TableView::RowTouchHandler onTouch)
{
    for (DisplayObject *child : scene.view().children())
        child->removeSelf();
    CouponDrawing::page(scene.view(), safe);
    ScrollView::Options options;
    options.size = QSizeF(safe.width(), listHeight);
    auto *table = new TableView(&scene.view(), scene.engine(), options);
    table->setPos(safe.left(), safe.top() + app.barHeight + 1);
    // The drawers move into the renderer, which still needs them after this function has returned;
    // whatever they capture must live as long as the table does.
    table->setRowRenderer([drawers = std::move(drawers)](TableRow &row) { drawRow(row, drawers); });
    table->setRowTouchHandler(std::move(onTouch));
    return table;
}

QRectF progressRect(const AppState &app, QRectF safe)
{
    // With a barHeight of 50 and a safe area from 0 to 800, the band covers 750 to 800. The list
    // starts at 51, so a listHeight of up to 699 stays clear of it.
    return QRectF(safe.left(), safe.bottom() - app.barHeight, safe.width(), app.barHeight);
}

QRectF drawHeader(Scene &scene, const AppState &app, QRectF safe, const Header &header, std::function<void()> onBack)
{
    GroupObject &view = scene.view();
    const double bar = app.barHeight;
    const QRectF barRect(safe.topLeft(), QSizeF(safe.width(), bar));
    TitleBar::addBar(view, barRect);
    const QRectF back = IconButton::placeOf(
        TitleBar::addBack(view, scene.engine(), app, TitleBar::backCentre(app, barRect), std::move(onBack)));
    const QString title = TextShortening::shortenToWidth(header.title, header.titleStyle, safe.width() / 2);
    auto *titleText = new TextObject(&view, title, header.titleStyle);
    titleText->setAnchor(0, 0.5);
    titleText->setPos(back.right() + 4, safe.top() + bar / 2);
    const QString step = QStringLiteral("· ") + Lang::text(QString::fromLatin1(stepKey(header)));
    auto *stepText = new TextObject(&view, step, header.stepStyle);
    stepText->setAnchor(0, 0.5);
    stepText->setPos(titleText->pos().x() + titleText->width() + 6, safe.top() + bar / 2);
    return back;
}

void adaptToResize(Application &app, const TableView *table)
{
    AppState &state = app.state();
    // Taken from the old table before the scene redraws and removes it; without a table the
    // position kept earlier stands.
    if (table)
        state.tableViewPosition = table->contentOffset().y();
    setCoordinatesOrigin(state, app.shell().screen());
    adaptMeasures(state);
}

void leave(Scene &scene, const QString &target, const QVariantMap &params)
{
    SceneManager &scenes = scene.engine().scenes();
    // Copied while the scene still exists, so that removeScene needs nothing from the scene
    // itself.
    const QString self = scene.name();
    scenes.gotoScene(target, {SceneEffect::SlideRight, 150, params});
    scenes.removeScene(self);
}

} // namespace SelectorFrame
