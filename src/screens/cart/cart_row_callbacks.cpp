// What the cart does once its rows are drawn: a tap on a line opens its product sheet, the line
// menu's choices, the observation panel, and the delivery overlay's and address list's results.
#include "screens/cart/cart_scene.h"

#include "app/text_sql.h"
#include "data/cart_lookups.h"
#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/platform/alerts.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/product_sheet_params.h"
#include "sales/cart_delivery_address.h"
#include "sales/cart_line_removal.h"
#include "sales/cart_line_store.h"
#include "sales/coupon_removal.h"
#include "sales/order_totals.h"
#include "screens/cart/line_observation_panel.h"
#include "startup/application.h"
#include "ui/coupon_follow_up.h"
#include "ui/screen_context.h"

namespace {

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

// The address the list returned: the entry at the index it names when that entry has the
// street returned (two addresses may share a street), else the first entry with the street.
const DeliveryAddress *chosenAddress(const QList<DeliveryAddress> &addresses, const QString &street,
                                     const QString &index)
{
    // toLongLong() leaves `numeric` false for an empty or non-numeric index and answers 0, which
    // would otherwise pass for the first entry.
    bool numeric = false;
    const qsizetype at = index.toLongLong(&numeric);
    // With the streets A, B, A and A returned, index "2" gives the third entry; index "1" names B
    // and index "7" is out of range, so both fall through to the search, which gives the first
    // entry.
    if (numeric && at >= 0 && at < addresses.size() && addresses.at(at).dom_entrega == street)
        return &addresses.at(at);
    for (const DeliveryAddress &address : addresses) {
        if (address.dom_entrega == street)
            return &address;
    }
    // Null when no entry has the street. A pointer returned above leads into the caller's list and
    // holds only while that list is unchanged.
    return nullptr;
}

} // namespace

void CartScene::onRowTouch(const RowTouchEvent &event)
{
    // A release that belongs to a scroll must not count as a tap, so nothing opens while the last
    // scroll phase is still one of movement.
    if (m_lastScrollPhase == QLatin1String("began") || m_lastScrollPhase == QLatin1String("moved"))
        return;
    if (isDocument() || event.phase != RowTouchPhase::Release)
        return;
    const QList<CartLine> &lines = application().data().cartLines;
    // A row without an rIndex yields -1, which the range check below turns away together with
    // promotion and coupon lines.
    const int rIndex = m_table->rowParams(event.index).value(QStringLiteral("rIndex"), -1).toInt();
    if (rIndex < 0 || rIndex >= lines.size() || lines.at(rIndex).es_promocion || lines.at(rIndex).es_cupon)
        return;
    // Read and cleared in one step, so a touch opens one sheet at most and a later release without
    // a new touch finds nothing. The row above decides whether a sheet may open; this index
    // decides which product it shows.
    const std::optional<int> touched = std::exchange(m_touchedLine, std::nullopt);
    if (!touched || *touched < 0 || *touched >= lines.size())
        return;
    const CartLine &line = lines.at(*touched);
    ProductSheetParams params;
    params.codi = line.num_producto;
    params.desc = line.Descripcion;
    params.id = *touched + 1; // the sheet counts the cart's lines from 1
    openScene(SceneNames::fichaProducto, {SceneEffect::Fade, 200, params.toParams()});
}

void CartScene::popupSelect(const std::optional<PopupResult> &result)
{
    // Cleared before the result is looked at, because an overlay closed without a choice is closed
    // all the same.
    m_overlayOpen = false;
    if (!result)
        return;
    if (result->tipo == QLatin1String("5")) {
        takeDeliveryAddress(result->value, result->nom);
    } else if (result->tipo == QLatin1String("opcionslinia")) {
        // A value that isn't a number becomes 0 here, and onLineMenu() has no choice 0, so nothing
        // happens.
        if (result->value.isValid() && !result->value.toString().isEmpty())
            onLineMenu(result->value.toInt());
    } else if (result->tipo == QLatin1String("fin")) {
        // The flag goes up before finish() runs again, since it is what tells finish() to skip the
        // delivery form.
        m_deliveryDone = true;
        finish();
    }
}

void CartScene::takeDeliveryAddress(const QVariant &value, const QString &index)
{
    DataState &data = application().data();
    const QString chosen = value.isValid() ? value.toString() : QString();
    if (!chosen.isEmpty()) {
        // The fiscal address is taken for each choice, and the delivery address is then set on top
        // of it. A street found in no entry therefore leaves only the fiscal part updated.
        CartDeliveryAddress::takeFiscalAddress(data.cartHeader, data.customer);
        if (chosen == fiscalAddressKind) {
            CartDeliveryAddress::deliverToFiscalAddress(data.cartHeader, data.customer);
        } else if (const DeliveryAddress *address = chosenAddress(data.deliveryAddresses, chosen, index)) {
            CartDeliveryAddress::deliverTo(data.cartHeader, *address);
        }
    }
    // Runs for an empty value too, so a result without an address still leads back to the delivery
    // form.
    callbacks().later(addressReopenDelayMs, [this] {
        m_overlayOpen = openOverlay(SceneNames::entrega, {SceneEffect::SlideRight, 500, {}});
    });
}

// The menu numbers its entries without gaps, so the favourites setting shifts them: with it on, 2
// is the favourite and 3 the observation; with it off, 2 is the observation and 3 does nothing.
void CartScene::onLineMenu(int choice)
{
    const bool favourites = application().state().settings.showFavoritos;
    if (choice == 1)
        removeSelectedLine();
    else if (choice == 2 && favourites)
        toggleSelectedFavourite();
    else if ((choice == 2 && !favourites) || (choice == 3 && favourites))
        editObservation();
}

void CartScene::removeSelectedLine()
{
    Application &app = application();
    const QList<CartLine> &lines = app.data().cartLines;
    if (m_selectedLine < 0 || m_selectedLine >= lines.size())
        return;
    const CartLine line = lines.at(m_selectedLine);
    // Only the line's id is captured. The removal runs after a delay, and by then an index or a
    // reference could point at another line or at nothing.
    const auto remove = [this, idlinea = line.idlinea] {
        callbacks().later(followUpDelayMs, [this, idlinea] {
            SalesContext &sales = application().sales();
            CartLineRemoval::removeLine(sales, idlinea);
            fillList();
            recalculateTotals(sales);
            updateTotals(true);
        });
    };
    // The question is asked only when coupons are in use and losing this product would break the
    // coupon's objective; otherwise the line goes straight away.
    if (!shouldShowCoupons(app.state(), app.data())
        || !CouponRemoval::changeBreaksObjective(app.coupons(), line.num_producto, 0, line.unidadmedida)) {
        remove();
        return;
    }
    callbacks().ask(CouponRemoval::removalQuestion(), [this, remove](int button) {
        if (button != 0)
            return;
        // The coupon is read when the customer answers, not when the question is put, and may be
        // gone by then. It is removed before the line, whose own removal still waits for its
        // delay.
        if (const CouponPtr coupon = application().data().appliedCoupon)
            CouponFollowUps::carryOut(engine(), callbacks(),
                                      CouponRemoval::removeCoupon(application().coupons(), coupon->Codigo));
        remove();
    });
}

void CartScene::toggleSelectedFavourite()
{
    Application &app = application();
    const QList<CartLine> &lines = app.data().cartLines;
    if (m_selectedLine < 0 || m_selectedLine >= lines.size())
        return;
    const CartLine &line = lines.at(m_selectedLine);
    const CartLookups::FavouriteChange change =
        CartLookups::toggleFavourite(app.state(), app.data(), line.num_producto, line.Descripcion);
    // Taking a favourite away is silent; only an addition is confirmed.
    if (change == CartLookups::FavouriteChange::Added)
        callbacks().ask({text("common_favorites"), text("product_added_on_favorites"), {text("action_yes")}});
}

void CartScene::editObservation()
{
    Application &app = application();
    const QList<CartLine> &lines = app.data().cartLines;
    if (m_selectedLine < 0 || m_selectedLine >= lines.size())
        return;
    // A panel still open is destroyed before its successor is built, so two never exist together.
    m_observationPanel.reset();
    LineObservationPanel::Callbacks panel;
    panel.save = [this](const QString &typed) { saveObservation(typed); };
    // The panel calls these from its own handlers: it goes at the next clock step.
    panel.dismiss = [this] { callbacks().later(0, [this] { m_observationPanel.reset(); }); };
    m_observationPanel = std::make_unique<LineObservationPanel>(
        engine(), app.state(), view(), lines.at(m_selectedLine).observacions, observationBytes, panel);
}

// The selected index is checked again because the list may have changed while the panel was open.
// If it no longer fits, the text is dropped but the panel still closes.
void CartScene::saveObservation(const QString &typed)
{
    Application &app = application();
    QList<CartLine> &lines = app.data().cartLines;
    if (m_selectedLine >= 0 && m_selectedLine < lines.size()) {
        // A reference into the cart's own list: the new text has to be in the line before it is
        // stored and before fillList() redraws from that list.
        CartLine &line = lines[m_selectedLine];
        line.observacions = SqlText::oneLine(typed);
        CartLineStore::updateLine(app.sales(), line);
        fillList();
    }
    callbacks().later(0, [this] { m_observationPanel.reset(); });
}
