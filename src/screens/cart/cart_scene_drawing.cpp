// The cart's drawing: the table and the totals panel by orientation, around the parts' own.
#include "screens/cart/cart_scene.h"

#include "app/screen_metrics.h"
#include "app/value_conversions.h"
#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "screens/cart/cart_display_rules.h"
#include "startup/application.h"
#include "ui/flat_button.h"
#include "ui/icon_button.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

namespace {

// Distance between two amounts in the totals, measured upwards from the panel's bottom.
constexpr double totalsStep = 16;
constexpr double margin = 10;

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

} // namespace

void CartScene::dropFocus()
{
    m_couponCode.releaseFocus();
}

void CartScene::openDeliveryForm()
{
    m_navigation.openOverlay(SceneNames::delivery, {SceneEffect::SlideRight, 500, {}});
}

// The parts and m_totalValues refer to objects that were children of the view, so they let go of
// them here; otherwise updateTotals() or a fill could look for texts and rows of the old drawing.
void CartScene::clearScene()
{
    for (DisplayObject *child : view().children())
        child->removeSelf();
    m_rows.drop();
    m_totalValues.clear();
    m_couponCode.drop();
}

void CartScene::rebuildScene()
{
    AppState &app = application().state();
    // The measures are adapted first because drawScene() lays everything out from barHeight and
    // buttonSize.
    adaptMeasures(app);
    setCoordinatesOrigin(app, application().shell().screen());
    m_lineActions.dropObservation(); // a change of size drops an unsaved observation
    // The new table starts at the top: the customer keeps their place in a long cart when the
    // device turns or the cart comes back from the product sheet.
    const QPointF offset = m_rows.table() ? m_rows.table()->contentOffset() : QPointF();
    // The offset had to be read before this call drops the old table. It is applied again only
    // after fillList(), when the new table has rows to scroll over.
    clearScene();
    drawScene();
    fillList();
    if (TableView *table = m_rows.table())
        table->scrollTo(offset);
}

void CartScene::drawScene()
{
    const AppState &app = application().state();
    const QRectF safe = engine().stage().safeArea();
    auto *background = new RectObject(&view(), safe.size());
    background->setAnchor(0, 0);
    background->setPos(safe.topLeft());
    background->setFillColor(Qt::white);
    // A touch on the bare background ends the typing in the coupon field; the controls drawn later
    // handle their own touches.
    background->setTouchHandler([this](const TouchEvent &event) {
        if (event.phase == TouchPhase::Began)
            dropFocus();
        return true;
    });
    m_toolbar.draw(view());

    const double bar = app.barHeight;
    const bool panel = CartDisplayRules::showCartInfo(app);
    const QRectF below(safe.left(), safe.top() + bar, safe.width(), safe.height() - bar);
    // Portrait stacks table, panel and button. With a safe area 660 high from 0 and a bar of 60,
    // the part below the bar is 600 high: the panel takes 180 from 420, the button 60 from 600,
    // and the table the 360 between 60 and 420. A document has no button, so its panel starts at
    // 480 and its table grows to 420.
    if (engine().stage().orientation() == Orientation::Portrait) {
        const double bottom = isDocument() ? below.bottom() : below.bottom() - bar;
        const double panelHeight = panel ? below.height() * 0.3 : 0;
        // The table reaches down to the panel (or to the place-order button), leaving no gap.
        m_rows.draw(view(), QRectF(below.left(), below.top(), below.width(), bottom - panelHeight - below.top()),
                    CartLineRows::LineTouch::OpensProductSheet);
        if (panel)
            drawPanel(QRectF(below.left(), bottom - panelHeight, below.width(), panelHeight));
        if (!isDocument())
            drawPlaceOrder(QRectF(below.left(), below.bottom() - bar, below.width(), bar));
    } else {
        // Landscape puts the panel beside the table: of a width of 1000 the table takes 600 and
        // the panel 400. Here a touch on a line is ignored, while in portrait it opens the product
        // sheet.
        const double tableWidth = app.settings.ocultarInfoCarrito ? below.width() : below.width() * 0.6;
        m_rows.draw(view(), QRectF(below.left(), below.top(), tableWidth, below.height() - (panel ? 0 : 30)),
                    CartLineRows::LineTouch::Ignored);
        const QRectF right(below.left() + tableWidth, below.top(), below.width() - tableWidth, below.height());
        if (panel)
            drawPanel(right.adjusted(0, 0, 0, isDocument() ? 0 : -30));
        if (!isDocument()) {
            // With the panel the button sits at the foot of the right column, in the 30 the panel
            // was shortened by. Without it the button spans the full width, in the 30 left free
            // under the table.
            const QRectF fin = panel ? QRectF(right.left(), below.bottom() - 30, right.width(), 30)
                                     : QRectF(below.left(), below.bottom() - 30, below.width(), 30);
            drawPlaceOrder(fin);
        }
    }
}

void CartScene::drawPlaceOrder(QRectF area)
{
    const AppState &app = application().state();
    // The button reads "continue" rather than "place order" when delivery details are part of the
    // order, matching the setting that shows the delivery line.
    const QString label =
        Lang::upper(text(app.settings.mostrarInfoPedidoEntrega ? "action_continue" : "action_place_order"));
    TextObject::Style style = UiStyle::text(app, 14, Qt::white);
    style.bold = true;
    auto *fin = new FlatButton(&view(), area.size(), label, style, UiStyle::color(app.settings.colorBarra));
    fin->setPos(area.topLeft());
    fin->setOnRelease([this] { m_checkout.finish(); });
}

// Fills from both ends: `top` moves down as the delivery line, the discount notice and the coupon
// row are added, while drawTotals() starts at the bottom edge and works up. A document gets the
// totals alone.
void CartScene::drawPanel(QRectF area)
{
    const AppState &app = application().state();
    auto *band = new RectObject(&view(), area.size());
    band->setAnchor(0, 0);
    band->setPos(area.topLeft());
    band->setFillColor(UiStyle::color(app.settings.colorBarra, 0.1));
    double top = area.top() + 5;
    if (!isDocument()) {
        drawDeliveryLine(area, top);
        const double discount = app.settings.descuentoAplicado;
        if (discount > 0) {
            // No space is put between the discount and the phrase after it, so one has to come
            // from the translated text; the other pieces are joined with spaces.
            const QString notice = Values::valueText(discount) + text("coupon_discount_description_with_params")
                + QLatin1Char(' ') + Values::valueText(app.settings.importeParaDescuento) + QLatin1Char(' ')
                + text("common_euros_lowercase");
            auto *note =
                new TextObject(&view(), notice, UiStyle::text(app, 8, UiStyle::color(app.settings.colorAuxiliar1)),
                               area.width() - 2 * margin);
            note->setAnchor(0, 0);
            note->setPos(area.left() + margin, top);
            top += 20;
        }
        if (shouldShowCoupons(app, application().data(), CouponPlace::Cart))
            m_couponCode.draw(view(), area, top);
    }
    drawTotals(area);
}

// Moves `top` past what it drew so that the next element starts below it. With the delivery
// setting off it returns early and `top` stays put, leaving no gap.
void CartScene::drawDeliveryLine(QRectF &area, double &top)
{
    const AppState &app = application().state();
    const EditionSettings &settings = app.settings;
    if (!settings.mostrarInfoPedidoEntrega)
        return;
    const double size = app.buttonSize;
    auto *delivery = new IconButton(&view(), engine(), QRectF(area.left() + margin, top, size, size),
                                    {.id = QStringLiteral("entrega"), .image = QStringLiteral("images/Truck-96.png")},
                                    [this] { openDeliveryForm(); });
    delivery->setPressHandler([this](ButtonObject &) { dropFocus(); });
    // The caption names what the customer can still supply: address and date together, then either
    // one alone. Only when neither can be edited does it show the address already in the cart, or
    // a general label if that is empty.
    const bool editable = settings.editEntrega || settings.selEntrega;
    const bool dates = settings.dataEntrega == QLatin1String("MOSTRAREDITAR");
    QString line;
    if (editable)
        line = text(dates ? "request_delivery_data" : "request_delivery_address");
    else if (dates)
        line = text("request_delivery_date");
    else if (!application().data().cartHeader.dom_entrega.isEmpty())
        line = application().data().cartHeader.dom_entrega;
    else
        line = text("nav_delivery_data");
    // Three margins are taken off: before the icon, between icon and text, and after the text. In
    // an area 400 wide with a button of 40, the caption starts at 60, is 330 wide and ends at 390.
    auto *caption =
        new TextObject(&view(), line, UiStyle::text(app, 10, Qt::darkGray), area.width() - 3 * margin - size);
    caption->setAnchor(0, 0.5);
    caption->setPos(area.left() + 2 * margin + size, top + size / 2);
    // A button of 40 moves the cursor by 45; a button of 12 still moves it by 25, because the
    // caption needs at least 20.
    top += std::max<double>(size, 20) + 5;
}

// An empty answer tells CartTotalsPanel::lines() that a cart is shown. For a document the amounts
// come from the stored document, except shipping, which came with the scene's parameters.
std::optional<CartTotalsPanel::DocumentAmounts> CartScene::documentAmounts() const
{
    if (!isDocument())
        return std::nullopt;
    return CartTotalsPanel::DocumentAmounts{m_document.total, m_document.total_iva, m_document.Importe_total,
                                            m_params.shippingAmount};
}

void CartScene::drawTotals(QRectF area)
{
    const AppState &app = application().state();
    const QList<CartTotalsPanel::Line> lines =
        CartTotalsPanel::lines(app, application().data(), documentAmounts(), true);
    double y = area.bottom() - 12;
    // Walks the list backwards because y climbs from the bottom, so the lines still read in their
    // own order. With the bottom at 500 and the total last, the total sits at 488, the next line
    // at 466 after the wider step of 22, and the one above at 450.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const CartTotalsPanel::Line &line = lines.at(i);
        const bool total = line.entry == CartTotalsPanel::Entry::Total;
        TextObject::Style labelStyle = UiStyle::text(app, 8, Qt::gray);
        TextObject::Style valueStyle = UiStyle::text(app, total ? 14 : 10);
        valueStyle.bold = total;
        // Replaces the value's style as a whole, so for a coupon discount this look wins over the
        // one chosen above.
        if (line.couponDiscount) {
            const QColor green = CartDisplayRules::promotionTextColour();
            labelStyle.color = green;
            labelStyle.bold = true;
            valueStyle = UiStyle::text(app, 12, green);
            valueStyle.bold = true;
        }
        auto *label = new TextObject(&view(), line.label, labelStyle);
        label->setAnchor(0, 0.5);
        label->setPos(area.left() + margin, y);
        auto *value = new TextObject(&view(), line.value, valueStyle);
        value->setAnchor(1, 0.5);
        value->setPos(area.right() - margin, y);
        // Keyed by entry, which is how updateTotals() finds the text again; two lines with the
        // same entry would leave only the one drawn last reachable.
        m_totalValues.insert(int(line.entry), value);
        y -= total ? totalsStep + 6 : totalsStep;
    }
}

// Changes the texts in place without laying anything out. An amount that had no line when the
// panel was drawn is skipped and appears only after drawScene() runs again.
void CartScene::updateTotals(bool withEuro)
{
    const AppState &app = application().state();
    if (!CartDisplayRules::showCartInfo(app))
        return;
    for (const CartTotalsPanel::Line &line :
         CartTotalsPanel::lines(app, application().data(), documentAmounts(), withEuro)) {
        // value() gives null for an entry that was not drawn, and the check passes over it.
        if (TextObject *value = m_totalValues.value(int(line.entry)))
            value->setText(line.value);
    }
}

void CartScene::fillList()
{
    m_rows.fill();
}
