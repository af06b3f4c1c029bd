// What the catalogue does with the answers of the overlays it opens (the sale popup and the
// selection popup), the opening of the product sheet from a row, and the rebuild on rotation.
#include "screens/catalogue/catalogue_scene.h"

#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/platform/alerts.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/product_sheet_params.h"
#include "modules/shell.h"
#include "sales/replenishment_values.h"
#include "sales/sale_result_cart.h"
#include "screens/catalogue/replenishment_steps.h"
#include "startup/application.h"
#include "ui/grid_scroll.h"
#include "ui/product_check_notice.h"
#include "ui/screen_context.h"

#include <array>
#include <cmath>

namespace {

// The views in the order they are tried for a chosen one (1 list, 2 image grid, 3
// replenishment): the chosen one first, then the others the edition offers.
std::array<int, 3> viewPreference(int chosen)
{
    switch (chosen) {
    case 2:
        return {2, 1, 3};
    case 3:
        return {3, 1, 2};
    default:
        return {1, 2, 3};
    }
}

bool viewOffered(const CatalogueSettings &settings, int view)
{
    switch (view) {
    case 1:
        return settings.productListVisible;
    case 2:
        return settings.imagesCatalogueVisible;
    case 3:
        return settings.repositionVisible;
    default:
        return false;
    }
}

// The product sheet's opening record: the article, its description and the 1-based place of
// its line in the cart (-1 none).
// `line` is the 0-based place of the article's line in the cart, -1 for none; the sheet counts
// from 1.
QVariantMap sheetParams(const QString &code, const QString &description, int line)
{
    ProductSheetParams params;
    params.codi = code;
    params.desc = description;
    params.id = line >= 0 ? line + 1 : -1;
    return params.toParams();
}

} // namespace

// --- the sale popup ---

void CatalogueScene::popupVenta(const std::optional<SaleResult> &result)
{
    addCartButton();
    // The popup has closed whatever its answer: a flag left set would swallow the next touch
    // on an article.
    m_overlayOpen = false;
    if (!result) {
        scheduleSaleRefresh();
        return;
    }
    SaleResult fromPopup = *result;
    fromPopup.popup = true;
    applySale(fromPopup);
}

bool CatalogueScene::applySale(const SaleResult &result)
{
    const SaleResultCart::Outcome outcome = SaleResultCart::apply(application().coupons(), result, m_cartLineIndex);
    ProductCheckNotice::tell(callbacks(), outcome.notice);
    if (outcome.linesAdded || outcome.reloadRows)
        addCartButton();
    if (outcome.reloadRows)
        refreshRows();
    if (outcome.accepted)
        m_overlayOpen = false;
    return outcome.accepted;
}

// A redraw already waiting is replaced, so quick closings draw once.
void CatalogueScene::scheduleSaleRefresh()
{
    if (m_refreshTimer != 0)
        callbacks().cancel(m_refreshTimer);
    m_refreshTimer = callbacks().later(saleRefreshMs, [this] {
        m_refreshTimer = 0;
        refreshRows();
    });
}

// --- the selection popup ---

void CatalogueScene::popupSelect(const std::optional<PopupResult> &result)
{
    m_overlayOpen = false;
    // The status filter changes the switches as they are ticked and may close by its backdrop.
    if (app().filterSwitches.changed) {
        searchValues();
        fillList();
        app().filterSwitches.changed = false;
        return;
    }
    if (!result)
        return;
    if (result->tipo == QLatin1String("1"))
        chooseView(result->value.toInt());
    else if (result->tipo == QLatin1String("selectUM"))
        changeUnit(*result);
}

void CatalogueScene::chooseView(int chosen)
{
    const CatalogueSettings &settings = app().settings;
    for (const int view : viewPreference(chosen)) {
        if (viewOffered(settings, view)) {
            app().settings.tipoCatalogo = view;
            break;
        }
    }
    fillList();
}

void CatalogueScene::openUnitChooser(const Article &article, const ReplenishmentValues &values, QPointF corner)
{
    if (!guardOverlay())
        return;
    m_overlayOpen = true;
    m_cartLineIndex = values.cartLine;
    PopupParams params;
    params.tipo = QStringLiteral("selectUM");
    params.posX = corner.x();
    params.posY = corner.y();
    params.article = article.codic_article;
    params.curUMDesc = values.unitDescription;
    engine().scenes().showOverlay(SceneNames::popup, {SceneEffect::ZoomInOutFade, popupZoomMs, params.toParams()});
}

void CatalogueScene::changeUnit(const PopupResult &result)
{
    const QString unit = result.value.toString();
    if (unit.isEmpty())
        return;
    m_steps->forget(result.nom);
    SaleResultCart::changeUnit(application().coupons(), result.nom, unit);
    addCartButton();
    refreshRows();
}

// --- the product sheet ---

void CatalogueScene::gotoSheet()
{
    const QString code = m_selectedArticle;
    m_selectedArticle.clear();
    if (data().customer.estado == 2) {
        const auto text = [](const char *key) { return Lang::text(QString::fromLatin1(key)); };
        callbacks().ask({text("common_status"), text("error_pending_receipts"), {text("action_accept")}});
        return;
    }
    QString description;
    for (const Article &article : std::as_const(data().articles)) {
        if (article.codic_article == code) {
            description = article.desc_article;
            break;
        }
    }
    const int line = SaleResultCart::editedLine(data(), code, -1);
    m_returnedFromSheet = true;
    engine().scenes().gotoScene(SceneNames::fichaProducto,
                                {SceneEffect::Fade, sheetFadeMs, sheetParams(code, description, line)});
}

// --- rotation ---

void CatalogueScene::rebuildOnResize()
{
    const bool grid = app().settings.tipoCatalogo == 2;
    int firstVisibleRow = 0;
    if (m_table) {
        const double offset = std::abs(m_table->contentOffset().y());
        if (grid && m_pages.layout().rowHeight > 0)
            firstVisibleRow = static_cast<int>(std::lround(offset / m_pages.layout().rowHeight));
        app().tableViewPosition = m_table->contentOffset().y();
    }
    m_savedOrientation = engine().stage().orientation();
    adaptMeasures(app());
    setCoordinatesOrigin(app(), application().shell().screen());
    for (DisplayObject *child : view().children())
        child->removeSelf();
    m_removeFilterBar = nullptr;
    m_cartButton = nullptr;
    m_cartBadge = nullptr;
    draw();
    addCartButton();
    searchValues(SearchRun::Fallback);
    fillList();
    if (grid && m_table) {
        TableViewRows rows(*m_table);
        GridScroll::scrollToRow(rows, app(), firstVisibleRow + 1, 1);
    }
}
