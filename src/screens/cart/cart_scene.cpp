/*
 * Runs the cart scene's life from build to teardown and hands each overlay's answer to the part
 * that deals with it. Building fills m_params first, then either reads a stored document or
 * refreshes the cart's coupon, totals and default address, and draws last. Each showing fills the
 * rows again, and all but the first after a build redraw the whole scene. The parts for rows, line
 * actions, checkout, toolbar and coupon code share one navigation object, which must be told when
 * an overlay has answered.
 */
#include "screens/cart/cart_scene.h"

#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/text_fields.h"
#include "modules/scene_names.h"
#include "modules/scene_params/catalogue_params.h"
#include "sales/cart_delivery_address.h"
#include "sales/coupon_application.h"
#include "sales/order_totals.h"
#include "sales/promotion_removal.h"
#include "screens/cart/cart_display_rules.h"
#include "screens/cart/line_observation_panel.h"
#include "startup/application.h"
#include "startup/resume_check.h"
#include "ui/coupon_follow_up.h"
#include "ui/screen_context.h"

namespace {

// The address the list returned: the entry at the index it names when that entry has the
// street returned (two addresses may share a street), else the first entry with the street.
const DeliveryAddress *chosenAddress(const QList<DeliveryAddress> &addresses, const QString &street,
                                     const QString &index)
{
    bool numeric = false;
    // An index that doesn't parse gives 0, so `numeric` has to be checked before the number is
    // used as a position.
    const qsizetype at = index.toLongLong(&numeric);
    if (numeric && at >= 0 && at < addresses.size() && addresses.at(at).dom_entrega == street)
        return &addresses.at(at);
    for (const DeliveryAddress &address : addresses) {
        if (address.dom_entrega == street)
            return &address;
    }
    return nullptr;
}

} // namespace

// m_lineActions is given m_rows itself, while m_rows reaches m_lineActions only through lambdas
// over `this`. That breaks the circle between them, provided no lambda is called before
// construction ends.
CartScene::CartScene(const ScreenContext &context)
    : ScreenScene(context)
    , m_busy(context.busy)
    , m_navigation(context.app.engine(), context.busy)
    , m_rows(context.app, callbacks(), m_navigation, m_params, m_document,
             {[this](qint64 idlinea) { m_lineActions.increase(idlinea); },
              [this](qint64 idlinea) { m_lineActions.decrease(idlinea); },
              [this](int rowIndex, qint64 idlinea) { m_lineActions.openLineMenu(rowIndex, idlinea); },
              [this](const CartLineList::RowPlan &header) { m_lineActions.deleteHeader(header); },
              [this](const CartLineList::RowPlan &header) { m_lineActions.editHeader(header); }})
    , m_lineActions(context.app, callbacks(), m_navigation, m_rows, {[this](bool withEuro) { updateTotals(withEuro); }})
    , m_checkout(context.app, callbacks(), m_busy, context.busy, m_navigation,
                 {[this] { fillList(); }, [this](bool withEuro) { updateTotals(withEuro); },
                  [this] { return outOfStockCount(); }})
    , m_toolbar(context.app, callbacks(), context.busy, m_navigation, m_params,
                {[this] { dropFocus(); },
                 [this] {
                     m_rows.deleteAllRows();
                     updateTotals(true);
                 }})
    , m_couponCode(context.app, callbacks(), m_navigation)
{
}

// Defined here because the header only forward-declares types it holds in unique_ptr, and deleting
// those needs the complete type.
CartScene::~CartScene() = default;

void CartScene::build(const SceneEvent &event)
{
    Application &app = application();
    // drawScene() below already draws everything, so the first willShow() uses this flag to skip a
    // second drawing.
    m_justCreated = true;
    m_navigation.reset();
    m_couponCode.start();
    m_checkout.start();
    m_lineActions.start();
    m_rows.start();
    // isDocument() answers from m_params, so they must be read before the branch below.
    m_params = CartParams::fromParams(event.params);
    // Emptied on each build, so a cart never keeps amounts from a document shown earlier.
    m_document = {};
    if (isDocument()) {
        // The document view reads the stored document and nothing of the cart.
        m_document = readStoredDocument(
            app.state(), app.data(),
            {m_params.documentNumber, m_params.series, m_params.historyKind, m_params.sentFromDevice});
    } else {
        // The coupon is refreshed only on a plain entry: not with parameters, not with coupons
        // switched off, and not on the way back from the coupon selector or the coupon's details.
        const QString previous = engine().scenes().previousSceneName();
        if (event.params.isEmpty() && shouldShowCoupons(app.state(), app.data())
            && previous != SceneNames::couponSelector && previous != SceneNames::couponInfo) {
            // The coupon was applied before: the refresh tells nothing, the cart comes in again
            // over the refreshed lines.
            CouponFollowUp followUp = CouponApplication::updateApplied(app.coupons());
            followUp.notice = false;
            CouponFollowUps::carryOut(engine(), callbacks(), followUp);
        }
        // Comes after the coupon step so that the totals take in what the refresh changed, and
        // before drawScene(), which prints them.
        recalculateTotals(app.sales());
        CartDeliveryAddress::fillDefaultAddress(app.sales());
    }
    drawScene();
}

// Invalid promotions go first, otherwise fillList() would still list them. A stored document is
// left as it is: neither its promotions nor its totals are touched here.
void CartScene::willShow(const SceneEvent &)
{
    Application &app = application();
    if (!isDocument())
        PromotionRemoval::removeInvalidPromotions(app.sales());
    engine().scenes().removeScene(SceneNames::documentHistory);
    fillList();
    if (!isDocument() && !app.data().cartLines.isEmpty() && CartDisplayRules::showCartInfo(app.state()))
        updateTotals(true);
    // On a return to the scene everything is drawn anew, which also picks up a size or settings
    // change made meanwhile.
    if (m_justCreated)
        m_justCreated = false;
    else
        rebuildScene();
    m_couponCode.setVisible(true);
}

void CartScene::shown(const SceneEvent &)
{
    callbacks().later(dataCheckDelayMs, [this] { application().resumeCheck().checkDataUpdate(); });
    m_couponCode.setVisible(true);
}

void CartScene::screenResized()
{
    rebuildScene();
}

void CartScene::willHide()
{
    m_checkout.leave();
    m_couponCode.setVisible(false);
}

void CartScene::hidden()
{
    m_couponCode.setVisible(false);
}

void CartScene::tearDown()
{
    m_lineActions.dropObservation();
    m_couponCode.dropField();
}

// The coupon field is hidden for as long as an overlay lies over the cart and comes back in
// childOverlayHidden().
void CartScene::childOverlayShown()
{
    m_couponCode.setVisible(false);
}

void CartScene::childOverlayHidden()
{
    m_couponCode.setVisible(true);
}

void CartScene::popupTextSelect(const std::optional<TextEntryResult> &result)
{
    // Reported before the result is examined, here and in the other two receivers, so that a
    // cancelled overlay counts as answered too.
    m_navigation.overlayAnswered();
    m_couponCode.takeEnteredCode(result);
}

void CartScene::popupSelect(const std::optional<PopupResult> &result)
{
    m_navigation.overlayAnswered();
    if (!result)
        return;
    if (result->tipo == QLatin1String("5")) {
        takeDeliveryAddress(result->value, result->nom);
    } else if (result->tipo == QLatin1String("opcionslinia")) {
        // An empty value is stopped here because toInt() would turn it into 0 and pass it on as a
        // choice.
        if (result->value.isValid() && !result->value.toString().isEmpty())
            m_lineActions.takeMenuChoice(result->value.toInt(), view());
    } else if (result->tipo == QLatin1String("fin")) {
        m_checkout.deliveryConfirmed();
    }
}

void CartScene::takeDeliveryAddress(const QVariant &value, const QString &index)
{
    DataState &data = application().data();
    const QString chosen = value.isValid() ? value.toString() : QString();
    if (!chosen.isEmpty()) {
        CartDeliveryAddress::takeFiscalAddress(data.cartHeader, data.customer);
        // The fiscal marker is compared before the streets are searched, so an entry whose street
        // equals it could not be reached.
        if (chosen == fiscalAddressKind) {
            CartDeliveryAddress::deliverToFiscalAddress(data.cartHeader, data.customer);
        } else if (const DeliveryAddress *address = chosenAddress(data.deliveryAddresses, chosen, index)) {
            CartDeliveryAddress::deliverTo(data.cartHeader, *address);
        }
    }
    callbacks().later(addressReopenDelayMs, [this] { openDeliveryForm(); });
}

// Turns the search's answer into the catalogue's filter. A category is read from the application
// state rather than from the result, and "marca" is passed on under the name "filtromarca".
void CartScene::resumeSearch(const std::optional<SearchResult> &result)
{
    m_navigation.overlayAnswered();
    if (!result)
        return;
    CatalogueParams params;
    const QString kind = result->tipofiltro;
    if (kind == QLatin1String("categoria")) {
        params.tipofiltro = kind;
        params.valor = application().state().categoryFilter;
    } else if (kind == QLatin1String("marca")) {
        params.tipofiltro = QStringLiteral("filtromarca");
        params.valor = result->valor.value_or(QString());
    } else if (kind == QLatin1String("buscar")) {
        params.tipofiltro = kind;
        params.valor = result->valor.value_or(QString());
    } else {
        // Leaves before the busy indicator is shown, since only the delayed step below takes it
        // down again.
        return;
    }
    m_busy.show();
    // `params` is captured by value because this function has returned long before the catalogue
    // opens.
    callbacks().later(searchDelayMs, [this, params] {
        m_navigation.openScene(SceneNames::catalogue, {SceneEffect::None, 0, params.toParams()});
        // Taken down whatever openScene() answered, so a refused change of scene doesn't leave the
        // cart blocked.
        busy().setBusyIndicator(false);
    });
}
