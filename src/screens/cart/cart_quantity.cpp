// The +/− buttons of a line, the quantity change (Calcula), the line's deletion question and
// the header rows' buttons.
#include "screens/cart/cart_scene.h"

#include "data/cart_lookups.h"
#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/alerts.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/promo_selector_params.h"
#include "sales/cart_line_removal.h"
#include "sales/coupon_application.h"
#include "sales/coupon_objectives.h"
#include "sales/coupon_records.h"
#include "sales/coupon_removal.h"
#include "sales/line_recalculation.h"
#include "sales/line_stock.h"
#include "sales/order_totals.h"
#include "sales/promotion_removal.h"
#include "startup/application.h"
#include "ui/coupon_follow_up.h"
#include "ui/screen_context.h"

namespace {

// The keys are plain Latin-1 literals, converted here for the lookup.
QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

// A line can outlast its article in the loaded data; increase() refuses to add to such a line.
bool articleExists(const DataState &data, const QString &code)
{
    return std::any_of(data.articles.begin(), data.articles.end(),
                       [&code](const Article &article) { return article.codic_article == code; });
}

} // namespace

// The pointer leads into cartLines and is valid only until that list is reloaded or shortened.
// Code that waits for an answer or a delay keeps the id and searches again.
CartLine *CartScene::lineById(qint64 idlinea)
{
    for (CartLine &line : application().data().cartLines) {
        if (line.idlinea == idlinea)
            return &line;
    }
    return nullptr;
}

void CartScene::increase(qint64 idlinea)
{
    Application &app = application();
    const CartLine *line = lineById(idlinea);
    if (!line)
        return;
    if (!articleExists(app.data(), line->num_producto)) {
        callbacks().ask({text("error_product_not_available"),
                         text("error_product_not_available_description"),
                         {text("action_accept")}});
        return;
    }
    // One tap adds the line's own step: 6 with a cant_defecto of 6 becomes 12. With the stock
    // block on, a stock of 10 refuses this, while a stock of exactly 12 allows it.
    const double quantity = line->Cantidad + line->cant_defecto;
    if (app.state().settings.bloquearVentaSinStock && LineStock::lineStock(app.sales(), *line) < quantity) {
        callbacks().ask({text("action_add"), text("error_product_out_of_stock"), {text("action_accept")}});
        return;
    }
    setQuantity(idlinea, quantity);
}

// Lowers the line by one step. If that would break the applied coupon's objective, the user is
// asked first, and any answer but 0 leaves cart and coupon as they are.
void CartScene::decrease(qint64 idlinea)
{
    Application &app = application();
    const CartLine *line = lineById(idlinea);
    if (!line || line->Cantidad == 0)
        return;
    // Never goes below zero: 4 with a step of 6 gives 0, which then leads to the deletion
    // question.
    const double quantity = std::max(0.0, line->Cantidad - line->cant_defecto);
    // The line is found again by its id when the change runs: the coupon's removal may have
    // reloaded or shortened the lines by then.
    const auto change = [this, idlinea, quantity] {
        callbacks().later(followUpDelayMs, [this, idlinea, quantity] {
            if (!lineById(idlinea))
                return;
            setQuantity(idlinea, quantity);
            if (quantity == 0)
                askToDeleteLine(idlinea);
        });
    };
    if (shouldShowCoupons(app.state(), app.data())
        && CouponRemoval::changeBreaksObjective(app.coupons(), line->num_producto, quantity, line->unidadmedida)) {
        callbacks().ask(CouponRemoval::removalQuestion(), [this, change](int answer) {
            if (answer != 0)
                return;
            // The applied coupon is looked up when the answer comes, not when the question is
            // asked. It is removed before the quantity changes.
            if (const CouponPtr coupon = CouponRecords::appliedRecord(application().sales()))
                CouponFollowUps::carryOut(engine(), callbacks(),
                                          CouponRemoval::removeCoupon(application().coupons(), coupon->Codigo));
            change();
        });
        return;
    }
    change();
}

// Stores the quantity, then reprices the line, refreshes the coupon and updates the totals in that
// order, as each step builds on the one before. The rows are drawn last.
void CartScene::setQuantity(qint64 idlinea, double quantity)
{
    Application &app = application();
    CartLine *line = lineById(idlinea);
    if (!line)
        return;
    // Read before the recalculation, so the choice of redraw below rests on the state the change
    // started from.
    const bool wasChecked = app.state().stockChecked;
    line->Cantidad = quantity;
    // With quantity prices or discounts the new quantity may fall into another tier, so the price
    // is looked up again; otherwise the line keeps it.
    const bool tiers = app.state().hasQuantityPrices || app.state().hasQuantityDiscounts;
    recalculateLine(app.sales(), *line, tiers ? Repricing::LookUpAgain : Repricing::Keep);
    if (shouldShowCoupons(app.state(), app.data()))
        static_cast<void>(CouponApplication::updateApplied(app.coupons())); // a refresh: nothing to tell
    updateTotals(true);
    // Without a table the data is still up to date; only the drawing is skipped.
    if (!m_table)
        return;
    if (wasChecked)
        fillList();
    else
        m_table->reloadData();
}

// By now the line already has quantity 0, and answering no leaves it in the cart that way.
void CartScene::askToDeleteLine(qint64 idlinea)
{
    callbacks().ask({text("action_finish_document"),
                     text("request_confirmation_delete_document_line"),
                     {text("action_yes"), text("action_no")}},
                    [this, idlinea](int answer) {
                        if (answer != 0)
                            return;
                        // The line goes by its id, since its place may have changed while the
                        // question was open. The totals are recalculated after the removal and
                        // before they are shown.
                        Application &app = application();
                        CartLineRemoval::removeLine(app.sales(), idlinea);
                        fillList();
                        recalculateTotals(app.sales());
                        updateTotals(true);
                    });
}

// A second tap while the menu is open only clears the flag.
void CartScene::openLineMenu(int rowIndex, qint64 idlinea)
{
    if (m_overlayOpen) {
        m_overlayOpen = false;
        return;
    }
    const CartLine *line = lineById(idlinea);
    if (!line || !m_table)
        return;
    Application &app = application();
    PopupParams params;
    params.tipo = QStringLiteral("opcionslinia");
    // The row's top is measured within the scrolled content, so the offset is added: 400 with an
    // offset of -150 gives 250.
    params.y = m_table->rowTop(rowIndex) + m_table->contentOffset().y();
    params.marcarFavorito = CartLookups::hasFavouriteRow(app.state(), app.data(), line->num_producto);
    const QList<CartLine> &lines = app.data().cartLines;
    for (int index = 0; index < lines.size(); ++index) {
        if (lines.at(index).idlinea == idlinea)
            params.rowIndex = index;
    }
    m_selectedLine = params.rowIndex.value_or(0);
    if (openOverlay(SceneNames::popup, {SceneEffect::ZoomInOutFade, 200, params.toParams()}))
        m_overlayOpen = true;
}

// The removal comes before the refill, so that the new plan no longer holds the header.
void CartScene::onHeaderDelete(const CartLineList::RowPlan &header)
{
    Application &app = application();
    if (header.kind == CartLineList::RowKind::PromotionHeader) {
        PromotionRemoval::removePromotion(app.sales(), header.promotion, header.promotionLine);
        fillList();
        recalculateTotals(app.sales());
    } else {
        CouponFollowUps::carryOut(engine(), callbacks(), CouponRemoval::removeCoupon(app.coupons(), header.coupon));
        fillList();
    }
    updateTotals(true);
}

// A promotion is edited in its own scene. For a coupon the applied one is used, and its objective
// rows are inserted before the selector opens on them.
void CartScene::onHeaderEdit(const CartLineList::RowPlan &header)
{
    Application &app = application();
    if (header.kind == CartLineList::RowKind::PromotionHeader) {
        const PromoSelectorParams params{header.promotion, header.promotionLine, 0, std::nullopt};
        openScene(SceneNames::promoSelector, {SceneEffect::SlideLeft, 250, params.toParams()});
        return;
    }
    const CouponPtr coupon = app.data().appliedCoupon;
    if (!coupon)
        return;
    CouponObjectives::insertObjectiveRows(app.sales(), *coupon);
    CouponFollowUps::openSelector(engine(), coupon, CouponFollowUps::SelectorStep::ObjectiveProducts);
}
