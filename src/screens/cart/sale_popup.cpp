/*
 * Runs the sale popup from its parameters to the result it hands back. readParams opens the shared
 * state and builds exactly one form on it, and draw then lays that form over a dimmed backdrop.
 * The quantity form and the grid end through finish, which stores the result before closing so
 * that reportResult can pass it on. The size list gets no such callback and instead has its
 * pending writes flushed as the popup hides. Without a state no form exists, and the popup closes
 * itself once shown.
 */
#include "screens/cart/sale_popup.h"

#include "app/screen_metrics.h"
#include "data/readers_variants.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "lang/lang.h"
#include "modules/shell.h"
#include "screens/cart/sale_add_checks.h"
#include "screens/cart/variant_cells.h"
#include "startup/application.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

SalePopup::SalePopup(const ScreenContext &context)
    : KitOverlay(context.app.state(), ParentHooks::Skip)
    , m_context(context)
{
}

void SalePopup::readParams(const QVariantMap &params)
{
    setCoordinatesOrigin(app(), m_context.app.shell().screen());
    m_state = SalePopupOpening::open(m_context.app.sales(), SaleParams::fromParams(params));
    // An empty state means the article could not be opened. Draw then leaves the view empty and
    // show raises the refusal.
    if (!m_state)
        return;
    CouponContext &coupons = m_context.app.coupons();
    auto added = [this](const SaleResult &result) { finish(result); };
    if (!m_state->variantForm) {
        // Prefilling happens only with a negative lineIndex, and has to come before the pad is
        // built and drawn from the state.
        if (m_state->lineIndex < 0)
            SalePopupOpening::prefillFromCart(m_context.app.sales(), *m_state);
        // The pad keeps a reference to the value inside m_state, so m_state must stay filled while
        // the pad lives. Its place before m_pad in the class makes it outlive the pad on
        // destruction.
        m_pad = std::make_unique<QuantityPad>(coupons, callbacks(), *m_state, added);
        return;
    }
    m_state->variants = VariantReaders::readArticleVariants(app(), m_context.app.data(), m_state->params.codi);
    // The variants are read first because the cells are built from them and the choice between
    // grid and size list depends on them.
    m_state->cells = VariantCells::build(m_context.app.sales(), *m_state, m_state->variants);
    if (m_state->variants.isGrid()) {
        m_grid = std::make_unique<VariantGrid>(
            coupons, callbacks(), *m_state, [this](double total) { showGridTotal(total); }, added);
        return;
    }
    // The receiver is looked up by a function when needed, not stored as a pointer now.
    m_sizes = std::make_unique<SizeList>(coupons, callbacks(), *m_state,
                                         [this] { return parentAs<CouponVariantReceiver>(); });
}

void SalePopup::hide(ScenePhase phase, const SceneEvent &event)
{
    // What the size list still has to write goes in before the scene beneath hears of the close.
    if (phase == ScenePhase::Will && m_sizes)
        m_sizes->flushPendingWrites();
    KitOverlay::hide(phase, event);
}

void SalePopup::show(ScenePhase phase, const SceneEvent &event)
{
    KitOverlay::show(phase, event);
    // The refusal waits until the popup is on screen: it cannot hide while it is being made.
    if (phase == ScenePhase::Did && !m_state && !m_refused)
        refuseMissingArticle();
}

void SalePopup::refuseMissingArticle()
{
    m_refused = true;
    SaleAddChecks::notify(callbacks(), QStringLiteral("error_product_not_available"),
                          Lang::text(QStringLiteral("error_product_not_available_description")));
    // The popup starts to close without waiting for the alert to be answered, and m_result stays
    // empty.
    close(SceneEffect::SlideDown, slideMs);
}

void SalePopup::draw()
{
    setCoordinatesOrigin(app(), m_context.app.shell().screen());
    if (!m_state)
        return;
    if (!m_state->variantForm) {
        drawPanel(quantityPanelHeight, true);
        m_pad->draw(view(), m_panel);
        return;
    }
    drawVariantForm();
}

void SalePopup::drawVariantForm()
{
    // Takes 80 percent of the safe height: 512 of 640. The panel must be placed before the header
    // and body, which are laid out from m_panel.
    drawPanel(UiStyle::safeArea(engine().stage()).height() * variantPanelShare, false);
    m_header.draw(view(), engine(), app(), *m_state, m_panel, [this] { closeWithoutResult(); });
    // Starts one unit below the header. Just one of m_grid and m_sizes is set whenever this runs,
    // so the else branch can rely on m_sizes.
    const QRectF body = m_panel.adjusted(0, VariantHeader::height + 1, 0, 0);
    if (m_grid)
        m_grid->draw(view(), body);
    else
        m_sizes->draw(view(), body);
}

void SalePopup::showGridTotal(double total)
{
    // The grid reports its total through here; the text is changed only if the header has a price
    // line and amounts may be shown.
    if (m_header.priceLine && m_state->amountShown)
        m_header.priceLine->setText(VariantHeader::priceText(app(), *m_state, total));
}

void SalePopup::closeWithoutResult()
{
    // A second touch while the popup is sliding away must not start another close.
    if (!isClosing())
        close(SceneEffect::SlideDown, slideMs);
}

void SalePopup::drawPanel(double height, bool withTitle)
{
    const Stage &stage = engine().stage();
    const QRectF safe = UiStyle::safeArea(stage);
    auto *backdrop = new RectObject(&view(), safe.size());
    backdrop->setAnchor(0, 0);
    backdrop->setPos(safe.topLeft());
    backdrop->setFillColor(QColor::fromRgbF(0, 0, 0, 0.4f));
    // Only the start of a touch closes the popup, but every phase is answered as handled.
    backdrop->setTouchHandler([this](const TouchEvent &event) {
        if (event.phase == TouchPhase::Began)
            closeWithoutResult();
        return true;
    });

    // Anchored to the bottom of the safe area: with the bottom at 640, a height of 150 puts the
    // top at 490.
    m_panel = QRectF(safe.left(), safe.bottom() - height, safe.width(), height);
    auto *panel = new RectObject(&view(), m_panel.size());
    panel->setAnchor(0, 0);
    panel->setPos(m_panel.topLeft());
    panel->setFillColor(Qt::white);
    // Keeps touches on the white panel from reaching the backdrop behind it, which would close the
    // popup.
    panel->swallowTouches();
    if (!withTitle)
        return;

    const QString titleKey =
        m_state->gifts() ? QStringLiteral("coupon_choose_gift") : QStringLiteral("coupon_add_to_cart");
    auto *title = new TextObject(&view(), Lang::text(titleKey), UiStyle::text(app(), 13, Qt::darkGray));
    title->setAnchor(0, 0);
    title->setPos(m_panel.left() + 10, m_panel.top() + 6);
}

void SalePopup::finish(const SaleResult &result)
{
    // Whichever close comes first wins: an add arriving after a touch on the backdrop leaves no
    // result behind.
    if (isClosing())
        return;
    m_result = result;
    close(SceneEffect::SlideDown, slideMs);
}

void SalePopup::reportResult()
{
    // m_result is filled only by finish, so after any other close the receiver gets an empty
    // optional and must allow for it. A scene beneath that is no SaleReceiver is told nothing.
    if (auto *receiver = parentAs<SaleReceiver>())
        receiver->takeSaleResult(m_result);
}
