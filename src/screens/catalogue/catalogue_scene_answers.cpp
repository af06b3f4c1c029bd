// What the catalogue does with the answers of the overlays it opens (the sale popup and the
// selection popup), and the opening of the product sheet from a row.
#include "screens/catalogue/catalogue_scene.h"

#include "data/article_lookups.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/alerts.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/product_sheet_params.h"
#include "sales/catalogue_row_rules.h"
#include "sales/replenishment_values.h"
#include "sales/sale_result_cart.h"
#include "screens/catalogue/replenishment_steps.h"
#include "startup/application.h"
#include "ui/product_check_notice.h"
#include "ui/screen_context.h"

namespace {

constexpr int saleOverlayMs = 200;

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

void CatalogueScene::sellArticle(const Article &article, double price)
{
    const CatalogueSettings &settings = app().settings;
    if (settings.conVariantes && settings.bloquearListVariants
        && ArticleLookups::hasVariantRows(data().dbConn, article.codic_article)) {
        const auto text = [](const char *key) { return Lang::text(QString::fromLatin1(key)); };
        callbacks().ask({text("error_product_not_available"),
                         text("error_product_not_available_description"),
                         {text("action_accept")}});
        return;
    }
    const int line = CatalogueRowRules::articleInCart(data().cartLines, article.codic_article).lastLine;
    m_cartLineIndex = line;
    SaleParams params;
    params.codi = article.codic_article;
    params.preu = price;
    params.bajoPedido = article.BajoPedido.value_or(false);
    params.rowid = line >= 0 ? line + 1 : -1; // the popup counts lines from 1
    engine().scenes().showOverlay(SceneNames::salePopup, {SceneEffect::SlideUp, saleOverlayMs, params.toParams()});
    m_overlay.set();
}

void CatalogueScene::openArticlePromotions(const QString &code)
{
    PopupParams params;
    params.tipo = QStringLiteral("promos");
    params.filtro = code;
    engine().scenes().showOverlay(SceneNames::selection,
                                  {SceneEffect::ZoomInOutFade, saleOverlayMs, params.toParams()});
}

void CatalogueScene::takeSaleResult(const std::optional<SaleResult> &result)
{
    m_header.drawCart();
    // The popup has closed whatever its answer: a flag left set would swallow the next touch
    // on an article.
    m_overlay.clear();
    if (!result) {
        m_results.refreshSoon(saleRefreshMs);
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
        m_header.drawCart();
    if (outcome.reloadRows)
        m_results.refreshRows();
    if (outcome.accepted)
        m_overlay.clear();
    return outcome.accepted;
}

// --- the selection popup ---

void CatalogueScene::popupSelect(const std::optional<PopupResult> &result)
{
    m_overlay.clear();
    // The status filter changes the switches as they are ticked and may close by its backdrop.
    if (app().filterSwitches.changed) {
        m_results.searchValues();
        m_results.fillList();
        app().filterSwitches.changed = false;
        return;
    }
    if (!result)
        return;
    if (result->tipo == QLatin1String("1"))
        chooseView(CatalogueViews::fromStored(result->value.toInt()));
    else if (result->tipo == QLatin1String("selectUM"))
        changeUnit(*result);
}

void CatalogueScene::chooseView(std::optional<CatalogueViewKind> chosen)
{
    for (const CatalogueViewKind view : CatalogueViews::preference(chosen)) {
        if (CatalogueViews::isOffered(app().settings, view)) {
            CatalogueViews::setCurrent(app(), view);
            break;
        }
    }
    m_results.fillList();
}

void CatalogueScene::openUnitChooser(const Article &article, const ReplenishmentValues &values, QPointF corner)
{
    if (!m_overlay.mayOpen())
        return;
    m_overlay.set();
    m_cartLineIndex = values.cartLine;
    PopupParams params;
    params.tipo = QStringLiteral("selectUM");
    params.posX = corner.x();
    params.posY = corner.y();
    params.article = article.codic_article;
    params.curUMDesc = values.unitDescription;
    engine().scenes().showOverlay(SceneNames::selection, {SceneEffect::ZoomInOutFade, popupZoomMs, params.toParams()});
}

void CatalogueScene::changeUnit(const PopupResult &result)
{
    const QString unit = result.value.toString();
    if (unit.isEmpty())
        return;
    m_steps->forget(result.nom);
    SaleResultCart::changeUnit(application().coupons(), result.nom, unit);
    m_header.drawCart();
    m_results.refreshRows();
}

// --- the product sheet ---

void CatalogueScene::openSheet(const QString &code)
{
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
    engine().scenes().gotoScene(SceneNames::productSheet,
                                {SceneEffect::Fade, sheetFadeMs, sheetParams(code, description, line)});
}
