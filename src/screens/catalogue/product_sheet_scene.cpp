/*
 * Runs the product sheet as a scene: it loads the article's state, draws the header and table, and
 * passes touches and overlay answers to three helpers for actions, sections and media. The helpers
 * share m_state and reach each other only through the hooks given in the constructor. build()
 * loads the state before anything is drawn, since the row list and heights depend on it. A resize
 * draws everything again from the state already held, and both ways out go to the opener and then
 * remove the sheet.
 */
#include "screens/catalogue/product_sheet_scene.h"

#include "app/screen_metrics.h"
#include "data/user_stat.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_names.h"
#include "modules/scene_params/image_viewer_params.h"
#include "modules/shell.h"
#include "screens/catalogue/catalogue_header.h"
#include "startup/application.h"
#include "ui/activity_indicator.h"
#include "ui/icon_button.h"
#include "ui/screen_context.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

namespace {

constexpr int rotationCloseMs = 200;

} // namespace

// The sheet keeps off the back history: its way back is the scene that opened it.
ProductSheetScene::ProductSheetScene(const ScreenContext &context)
    : ScreenScene(context, History::Skip)
    , m_busy(context.busy)
    , m_actions(context, callbacks(), m_busy, m_state, {[this] { redrawRows(); }, [this] { leaveAfterSale(); }})
    , m_sections(context.app, m_state,
                 {[this] { return m_actions.addButtonShown(); }, [this] { return m_actions.readFavourite(); },
                  [this] { m_actions.addToCart(); }, [this] { m_actions.toggleFavourite(); },
                  [this] { m_actions.openPriceTiers(); }, [this] { m_actions.askStockUpdate(); },
                  [this] { m_actions.openPromotions(); }})
    , m_media(context, callbacks(), m_busy, m_state,
              {[this] { return m_actions.isOverlayOpen(); }, [this] { redrawRows(); },
               [this](const QString &titleKey, const QString &messageKey) { m_actions.alert(titleKey, messageKey); }})
{
}

ProductSheetScene::~ProductSheetScene() = default;

AppState &ProductSheetScene::app() const
{
    return application().state();
}

DataState &ProductSheetScene::data() const
{
    return application().data();
}

// --- lifecycle ---

void ProductSheetScene::build(const SceneEvent &event)
{
    // A recycled sheet is created again on the same object: it starts afresh too.
    m_actions.start();
    // The state is replaced as a whole before it is used: the record below needs its code, the
    // drawing its texts and the sync its folder name.
    m_state = ProductSheetLoading::load(application(), ProductSheetParams::fromParams(event.params));
    UserStat::record(app(), data(), m_state.code, QString(), QString(), application().startup().now());
    drawSheet();
    // Started after the drawing, so the sheet already stands with the media on disk while the sync
    // runs.
    m_media.startSync(view());
}

void ProductSheetScene::willShow(const SceneEvent &)
{
    // Read on each showing and kept, because goBack() and leaveAfterSale() need it later.
    m_opener = engine().scenes().previousSceneName();
}

void ProductSheetScene::willHide()
{
    // What could outlast the sheet on screen is taken down here: the badge, the busy indicator and
    // a preview.
    m_sections.dropBadge();
    busy().setBusyIndicator(false);
    m_media.closePreview();
}

void ProductSheetScene::tearDown()
{
    // Closing the preview again is harmless if willHide() already did so; end() then aborts a
    // stock query still on its way.
    m_media.closePreview();
    m_actions.end();
}

// --- building ---

void ProductSheetScene::drawSheet()
{
    const QRectF safe = engine().stage().safeArea();
    auto *background = new RectObject(&view(), safe.size());
    background->setAnchor(0, 0);
    background->setPos(safe.topLeft());
    background->setFillColor(Qt::white);
    drawHeader();
    // Read after the header but before the table, whose rows are drawn from this state. As
    // drawSheet() also serves a resize, the read is repeated then.
    ProductSheetLoading::readUnitsAndTiers(application(), m_state);
    drawTable();
}

void ProductSheetScene::drawHeader()
{
    const QRectF safe = engine().stage().safeArea();
    TitleBar::Contents contents;
    contents.onBack = [this] { goBack(); };
    // The plain menu icon is drawn white for the coloured bars; on this white bar it would not
    // be seen, so the sheet shows its coloured form.
    if (app().settings.shareInfo)
        contents.right.append({QStringLiteral("tipo"), QStringLiteral("images/menu_2-64_orange.png"),
                               [this] { m_actions.openOptions(); }});
    TitleBar::add(view(), engine(), app(), QRectF(safe.topLeft(), QSizeF(safe.width(), app().barHeight)), contents);
}

void ProductSheetScene::drawTable()
{
    const QRectF safe = engine().stage().safeArea();
    ScrollView::Options options;
    // The table starts 1 below the bar and ends 1 above the safe area's edge. With a safe height
    // of 600 and a bar of 30 it is 568 high, from 31 to 599. The lower limit of 0 keeps a very
    // small stage from giving a negative height.
    options.size = QSizeF(safe.width(), std::max(0.0, safe.height() - app().barHeight - 2));
    options.background = Qt::white;
    auto *table = new TableView(&view(), engine(), options);
    table->setPos(safe.left(), safe.top() + app().barHeight + 1);
    table->setRowRenderer([this](TableRow &row) { drawRow(row); });
    table->setRowTouchHandler([this](const RowTouchEvent &event) { rowTouched(event); });
    m_table = table;

    ProductSheetRows::Layout layout;
    layout.contentWidth = engine().stage().contentSize().width();
    layout.contentHeight = engine().stage().contentSize().height();
    layout.portrait = engine().stage().orientation() == Orientation::Portrait;
    layout.barHeight = app().barHeight;
    // The features text has to be measured before the rows are listed, as its height decides that
    // of "descripcio".
    layout.featuresHeight = m_sections.featuresHeight(safe.width());
    m_rows = ProductSheetRows::rows(m_state, layout);
    for (const ProductSheetRows::Row &row : std::as_const(m_rows)) {
        TableRowOptions rowOptions;
        rowOptions.height = row.height;
        rowOptions.lineColor = Qt::transparent;
        rowOptions.pressedColor = Qt::white;
        if (row.id == QLatin1String("blanc"))
            rowOptions.color = Qt::transparent;
        // The id travels with the row: drawRow() and rowTouched() read it back to tell the rows
        // apart, so the key must stay the same in all three places.
        rowOptions.params.insert(QStringLiteral("id"), row.id);
        table->insertRow(rowOptions);
    }
}

// A change of size or orientation draws the sheet anew; an open overlay closes first, as it
// was laid out for the old size.
void ProductSheetScene::screenResized()
{
    // The measures come first, because the header and table drawn below take their bar height from
    // them.
    adaptMeasures(app());
    if (engine().scenes().isOverlayShowing())
        engine().scenes().hideOverlay(SceneEffect::SlideDown, rotationCloseMs);
    // The mark is cleared even if no overlay was showing; left set, it would swallow the next
    // touch on the new sheet.
    m_actions.overlayClosed();
    m_media.closePreview();
    for (DisplayObject *child : view().children())
        child->removeSelf();
    // The old table and the helpers' objects went with the view's children, so the pointers to
    // them are dropped before drawSheet() makes new ones.
    m_table = nullptr;
    m_sections.dropped();
    m_media.dropped();
    drawSheet();
}

void ProductSheetScene::drawRow(TableRow &row)
{
    const QString id = row.params().value(QStringLiteral("id")).toString();
    // The media strip has its own helper; every other id, the spacers included, goes to the
    // sections.
    if (id == QLatin1String("recursos"))
        m_media.drawRow(row);
    else
        m_sections.drawRow(id, row);
}

void ProductSheetScene::redrawRows()
{
    // The hooks may ask for a redraw when there is no table, which is then simply passed over.
    if (m_table)
        m_table->reloadData();
}

void ProductSheetScene::rowTouched(const RowTouchEvent &event)
{
    if (event.phase != RowTouchPhase::Release || !m_table)
        return;
    // While an overlay is marked open, a release on any row closes it and does nothing more, so
    // the same touch cannot also open the picture.
    if (m_actions.isOverlayOpen()) {
        engine().scenes().hideOverlay(SceneEffect::Fade, overlayMs);
        m_actions.overlayClosed();
        return;
    }
    const QString id = m_table->rowOptions(event.index).params.value(QStringLiteral("id")).toString();
    const QString picture = m_sections.picturePath();
    if (id != QLatin1String("imatge") || picture.isEmpty() || picture == QLatin1String("images/no_image.jpg"))
        return;
    app().overlayShown = true;
    // The file is left empty here, unlike when a tile opens the viewer, which names the picture
    // touched.
    engine().scenes().showOverlay(SceneNames::imageViewer,
                                  {SceneEffect::ZoomInOutFade, viewerZoomMs,
                                   ImageViewerParams{m_state.code, {}}.toParams(), OverlayModality::Modal});
}

// --- the overlays' answers ---

void ProductSheetScene::takeSaleResult(const std::optional<SaleResult> &result)
{
    m_actions.saleAnswered(result);
}

void ProductSheetScene::popupSelect(const std::optional<PopupResult> &result)
{
    m_actions.selectionAnswered(result);
}

void ProductSheetScene::validateUser(const QVariantMap &result)
{
    // Only the answer "val" redraws the rows, as prices and stock depend on the signed-in user;
    // other answers leave the sheet as it is.
    if (result.value(QStringLiteral("tipo")).toString() == QLatin1String("val"))
        redrawRows();
}

// --- the ways out ---

QString ProductSheetScene::openerOrHome() const
{
    // With no opener recorded the way out leads to the home scene, so the sheet can still be left.
    return m_opener.isEmpty() ? SceneNames::home : m_opener;
}

void ProductSheetScene::goBack()
{
    // The name is copied first and the sheet removed last, after the change of scene has been
    // asked for, so no member is read once it is removed.
    const QString sheet = name();
    engine().scenes().gotoScene(openerOrHome(), {SceneEffect::SlideRight, backSlideMs, {}});
    engine().scenes().removeScene(sheet);
}

void ProductSheetScene::leaveAfterSale()
{
    const QString sheet = name();
    // Unlike goBack(), this hands the opener a result with the article's code, so it can tell a
    // written sale from a plain return.
    const ProductSheetReturn back{true, m_state.code};
    engine().scenes().gotoScene(openerOrHome(), {SceneEffect::SlideRight, saleSlideMs, back.toParams()});
    engine().scenes().removeScene(sheet);
}
