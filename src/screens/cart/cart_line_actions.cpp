/*
 * Carries out taps on the cart's rows: it changes the line, then brings the rows, the order totals
 * and the shown totals back in step. Work that waits for an answer or a delay carries a line's
 * idlinea, not a pointer, because the list can change in between. The line menu instead remembers
 * an index, set when it opens and bounds-checked when its choice arrives. Where a change would
 * break the applied coupon's objective, the question comes first, and the coupon goes before the
 * line is touched.
 */
#include "screens/cart/cart_line_actions.h"

#include "app/text_sql.h"
#include "data/customer_switches.h"
#include "data/favourite_marks.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/alerts.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/promo_selector_params.h"
#include "sales/cart_line_removal.h"
#include "sales/cart_line_store.h"
#include "sales/coupon_application.h"
#include "sales/coupon_objectives.h"
#include "sales/coupon_records.h"
#include "sales/coupon_removal.h"
#include "sales/line_recalculation.h"
#include "sales/line_stock.h"
#include "sales/order_totals.h"
#include "sales/promotion_removal.h"
#include "screens/cart/cart_line_rows.h"
#include "screens/cart/cart_navigation.h"
#include "screens/cart/line_observation_panel.h"
#include "startup/application.h"
#include "ui/coupon_follow_up.h"
#include "ui/screen_callbacks.h"
#include "ui/selection_params.h"

namespace {

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

// Compares codes only. Raising a quantity depends on this, lowering does not, so a line whose
// article has left the data can still be brought down to 0.
bool articleExists(const DataState &data, const QString &code)
{
    return std::any_of(data.articles.begin(), data.articles.end(),
                       [&code](const Article &article) { return article.codic_article == code; });
}

} // namespace

CartLineActions::CartLineActions(Application &app, const ScreenCallbacks &callbacks, CartNavigation &navigation,
                                 CartLineRows &rows, Hooks hooks)
    : m_app(app)
    , m_callbacks(callbacks)
    , m_navigation(navigation)
    , m_rows(rows)
    , m_hooks(std::move(hooks))
{
}

CartLineActions::~CartLineActions() = default;

Engine &CartLineActions::engine() const
{
    return m_app.engine();
}

void CartLineActions::fillList()
{
    m_rows.fill();
}

void CartLineActions::start()
{
    m_selectedLine = 0;
    dropObservation();
}

// Destroys the panel at once, so it must not be called from the panel's own handlers; those put
// the reset off with later(0).
void CartLineActions::dropObservation()
{
    m_observationPanel.reset();
}

// The pointer leads into the application's own list: use it before anything reloads or removes
// lines, and look the line up again afterwards. Null when no line has the id.
CartLine *CartLineActions::lineById(qint64 idlinea)
{
    for (CartLine &line : application().data().cartLines) {
        if (line.idlinea == idlinea)
            return &line;
    }
    return nullptr;
}

void CartLineActions::increase(qint64 idlinea)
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
    // One tap moves by cant_defecto, not by 1: a line at 4 with a step of 2 asks for 6.
    const double quantity = line->Cantidad + line->cant_defecto;
    // The stock is held against the quantity after the tap, and an exact match passes: asking for
    // 6 goes through with 6 in stock and is refused with 5. Without the setting, stock does not
    // limit the line here.
    if (app.state().settings.bloquearVentaSinStock && LineStock::lineStock(app.sales(), *line) < quantity) {
        callbacks().ask({text("action_add"), text("error_product_out_of_stock"), {text("action_accept")}});
        return;
    }
    setQuantity(idlinea, quantity);
}

void CartLineActions::decrease(qint64 idlinea)
{
    Application &app = application();
    const CartLine *line = lineById(idlinea);
    // A line already at 0 is left alone, so a further tap neither recalculates it nor asks again
    // about deleting it.
    if (!line || line->Cantidad == 0)
        return;
    // Clamped, since the step can be larger than what is left: 1 minus a step of 2 gives 0, not
    // -1, and 0 leads to the delete question.
    const double quantity = std::max(0.0, line->Cantidad - line->cant_defecto);
    // The line is found again by its id when the change runs: the coupon's removal may have
    // reloaded or shortened the lines by then.
    const auto change = [this, idlinea, quantity] {
        callbacks().later(followUpDelayMs, [this, idlinea, quantity] {
            if (!lineById(idlinea))
                return;
            setQuantity(idlinea, quantity);
            // The 0 is already stored when the question appears, so answering no keeps the line in
            // the cart with quantity 0.
            if (quantity == 0)
                askToDeleteLine(idlinea);
        });
    };
    if (shouldShowCoupons(app.state(), app.data())
        && CouponRemoval::changeBreaksObjective(app.coupons(), line->num_producto, quantity, line->unidadmedida)) {
        callbacks().ask(CouponRemoval::removalQuestion(), [this, change](int answer) {
            if (answer != 0)
                return;
            // The coupon is fetched when the answer comes, not when the question was put; if none
            // is applied by then, the quantity change still goes ahead.
            if (const CouponPtr coupon = CouponRecords::appliedRecord(application().sales()))
                CouponFollowUps::carryOut(engine(), callbacks(),
                                          CouponRemoval::removeCoupon(application().coupons(), coupon->Codigo));
            change();
        });
        return;
    }
    change();
}

// The order matters: the line is recalculated with its new quantity first, then the applied coupon
// is refreshed from it, and the totals are shown last so that they include both.
void CartLineActions::setQuantity(qint64 idlinea, double quantity)
{
    Application &app = application();
    CartLine *line = lineById(idlinea);
    if (!line)
        return;
    // Read before anything changes, so the choice between filling and reloading below rests on the
    // state at entry.
    const bool wasChecked = app.state().stockChecked;
    line->Cantidad = quantity;
    // With quantity prices or discounts a new quantity can fall into another tier, so the price is
    // looked up again; otherwise the line keeps the one it has.
    const bool tiers = app.state().hasQuantityPrices || app.state().hasQuantityDiscounts;
    recalculateLine(app.sales(), *line, tiers ? Repricing::LookUpAgain : Repricing::Keep);
    if (shouldShowCoupons(app.state(), app.data()))
        static_cast<void>(CouponApplication::updateApplied(app.coupons())); // a refresh: nothing to tell
    updateTotals(true);
    if (!m_rows.table())
        return;
    // After a stock check a row's mark depends on its quantity: with 5 in stock, going from 5 to 6
    // turns it out of stock. A fill renews such marks.
    if (wasChecked)
        fillList();
    else
        m_rows.reload();
}

void CartLineActions::askToDeleteLine(qint64 idlinea)
{
    callbacks().ask({text("action_finish_document"),
                     text("request_confirmation_delete_document_line"),
                     {text("action_yes"), text("action_no")}},
                    [this, idlinea](int answer) {
                        if (answer != 0)
                            return;
                        Application &app = application();
                        // The line goes first, so that both the rows and the recalculated totals
                        // are built without it.
                        CartLineRemoval::removeLine(app.sales(), idlinea);
                        fillList();
                        recalculateTotals(app.sales());
                        updateTotals(true);
                    });
}

void CartLineActions::openLineMenu(int rowIndex, qint64 idlinea)
{
    if (m_navigation.tapClosesOverlay())
        return;
    const CartLine *line = lineById(idlinea);
    const TableView *table = m_rows.table();
    if (!line || !table)
        return;
    Application &app = application();
    PopupParams params;
    params.tipo = QStringLiteral("opcionslinia");
    params.y = table->rowTop(rowIndex) + table->contentOffset().y();
    params.marcarFavorito = FavouriteMarks::isFavourite(app.state(), app.data(), line->num_producto);
    const QList<CartLine> &lines = app.data().cartLines;
    // The row index cannot serve here, because header rows count in the table but not in the cart:
    // with one header on top, the first line is row 1 but index 0. The index is therefore found
    // through the id.
    for (int index = 0; index < lines.size(); ++index) {
        if (lines.at(index).idlinea == idlinea)
            params.rowIndex = index;
    }
    m_selectedLine = params.rowIndex.value_or(0);
    m_navigation.openOverlay(SceneNames::selection, {SceneEffect::ZoomInOutFade, 200, params.toParams()});
}

// Expects a header row: whatever is not a PromotionHeader is taken for a coupon's, and an ordinary
// line's row carries no coupon code.
void CartLineActions::deleteHeader(const CartLineList::RowPlan &header)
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

void CartLineActions::editHeader(const CartLineList::RowPlan &header)
{
    Application &app = application();
    if (header.kind == CartLineList::RowKind::PromotionHeader) {
        const PromoSelectorParams params{header.promotion, header.promotionLine, 0, std::nullopt};
        m_navigation.openScene(SceneNames::promotionSelector, {SceneEffect::SlideLeft, 250, params.toParams()});
        return;
    }
    // The coupon edited is the applied one, whatever code the header carries; with none applied
    // the tap does nothing.
    const CouponPtr coupon = app.data().appliedCoupon;
    if (!coupon)
        return;
    CouponObjectives::insertObjectiveRows(app.sales(), *coupon);
    CouponFollowUps::openSelector(engine(), coupon, CouponFollowUps::SelectorStep::ObjectiveProducts);
}

// The numbers shift with the favourites setting: with it, 2 is the favourite and 3 the
// observation; without it, 2 is the observation and 3 does nothing. Removal is 1 either way.
void CartLineActions::takeMenuChoice(int choice, GroupObject &view)
{
    const bool favourites = application().state().settings.showFavoritos;
    if (choice == 1)
        removeSelectedLine();
    else if (choice == 2 && favourites)
        toggleSelectedFavourite();
    else if ((choice == 2 && !favourites) || (choice == 3 && favourites))
        editObservation(view);
}

void CartLineActions::removeSelectedLine()
{
    Application &app = application();
    const QList<CartLine> &lines = app.data().cartLines;
    if (m_selectedLine < 0 || m_selectedLine >= lines.size())
        return;
    // A copy, of which the callbacks keep just the id: by the time the answer and the delay are
    // over, the index may stand for another line.
    const CartLine line = lines.at(m_selectedLine);
    const auto remove = [this, idlinea = line.idlinea] {
        callbacks().later(followUpDelayMs, [this, idlinea] {
            SalesContext &sales = application().sales();
            CartLineRemoval::removeLine(sales, idlinea);
            fillList();
            recalculateTotals(sales);
            updateTotals(true);
        });
    };
    // Removal is tested as a change to quantity 0, the same test that lowering a line uses.
    if (!shouldShowCoupons(app.state(), app.data())
        || !CouponRemoval::changeBreaksObjective(app.coupons(), line.num_producto, 0, line.unidadmedida)) {
        remove();
        return;
    }
    callbacks().ask(CouponRemoval::removalQuestion(), [this, remove](int button) {
        if (button != 0)
            return;
        if (const CouponPtr coupon = application().data().appliedCoupon)
            CouponFollowUps::carryOut(engine(), callbacks(),
                                      CouponRemoval::removeCoupon(application().coupons(), coupon->Codigo));
        remove();
    });
}

void CartLineActions::toggleSelectedFavourite()
{
    Application &app = application();
    const QList<CartLine> &lines = app.data().cartLines;
    if (m_selectedLine < 0 || m_selectedLine >= lines.size())
        return;
    // A favourite is the signed-in customer's own: other customers' marks on this device are
    // neither read nor touched.
    const CartLine &line = lines.at(m_selectedLine);
    if (FavouriteMarks::isFavourite(app.state(), app.data(), line.num_producto)) {
        FavouriteMarks::unmark(app.state(), app.data(), line.num_producto);
        return;
    }
    FavouriteMarks::mark(app.state(), app.data(), line.num_producto, line.Descripcion);
    // Marks are read back before the message, so the user is told of a new favourite only if the
    // mark took. Unmarking is silent.
    if (FavouriteMarks::isFavourite(app.state(), app.data(), line.num_producto))
        callbacks().ask({text("common_favorites"), text("product_added_on_favorites"), {text("action_yes")}});
}

void CartLineActions::editObservation(GroupObject &view)
{
    Application &app = application();
    const QList<CartLine> &lines = app.data().cartLines;
    if (m_selectedLine < 0 || m_selectedLine >= lines.size())
        return;
    // The old panel goes before the new one is built; assigning alone would construct the new one
    // while the old still existed.
    m_observationPanel.reset();
    LineObservationPanel::Callbacks panel;
    panel.save = [this](const QString &typed) { saveObservation(typed); };
    // The panel calls these from its own handlers: it goes at the next clock step.
    panel.dismiss = [this] { callbacks().later(0, [this] { m_observationPanel.reset(); }); };
    m_observationPanel = std::make_unique<LineObservationPanel>(
        engine(), app.state(), view, lines.at(m_selectedLine).observacions, observationBytes, panel);
}

// The text is brought to one line before it is stored, and the rows are filled again because an
// observation appearing or vanishing changes the row's height. If the index no longer fits the
// list, nothing is stored, but the panel still closes.
void CartLineActions::saveObservation(const QString &typed)
{
    Application &app = application();
    QList<CartLine> &lines = app.data().cartLines;
    if (m_selectedLine >= 0 && m_selectedLine < lines.size()) {
        CartLine &line = lines[m_selectedLine];
        line.observacions = SqlText::oneLine(typed);
        CartLineStore::updateLine(app.sales(), line);
        fillList();
    }
    callbacks().later(0, [this] { m_observationPanel.reset(); });
}
