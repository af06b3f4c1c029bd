/*
 * Draws the quantity form into a panel and turns its presses into changes of the shared
 * SalePopupState. Each control calls a public method that updates the state first and then
 * rewrites the drawn texts from it, so the state, not the text on screen, is what counts. plus and
 * minus fetch a new quote for the new quantity, while typed digits and C multiply by the price
 * already held. Choosing a unit replaces price and step together. The add button packs the state
 * into a SaleResult and passes it on only when SaleAddChecks::mayAdd agrees.
 */
#include "screens/cart/quantity_pad.h"

#include "app/value_conversions.h"
#include "data/readers_units.h"
#include "engine/core/engine.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/text_object.h"
#include "engine/platform/directories.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "sales/coupon_context.h"
#include "sales/price_display.h"
#include "sales/price_lookup.h"
#include "sales/sale_quote.h"
#include "screens/cart/sale_add_checks.h"
#include "ui/flat_button.h"
#include "ui/icon_button.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <algorithm>

namespace {

// Heights and widths in the panel's own units. With the popup's 150-high panel the key strip
// starts at 114 and the body between title and keys runs from 26 to 110.
constexpr double keyStripHeight = 36;
constexpr double unitRowHeight = 20;
constexpr double unitListWidth = 110;
constexpr double addSize = 40;

// The written length of a quantity; a form with an exponent counts as too long to grow.
int writtenLength(double quantity)
{
    // Returning maxSteppedLength for an exponent form stops both ways of growing, as 7 reaches the
    // typed limit of 6 as well as the stepped limit of 7.
    const QString text = Values::valueText(quantity);
    return text.contains(QLatin1Char('e')) ? QuantityPad::maxSteppedLength : int(text.size());
}

} // namespace

// Context, callbacks and state are kept as references, so all three must outlive the pad.
QuantityPad::QuantityPad(CouponContext &context, const ScreenCallbacks &callbacks, SalePopupState &state,
                         std::function<void(const SaleResult &)> added)
    : m_context(context)
    , m_callbacks(callbacks)
    , m_state(state)
    , m_added(std::move(added))
{
}

void QuantityPad::draw(GroupObject &view, QRectF panel)
{
    // May run again for a redraw: the rectangles and text pointers are overwritten, while the
    // quantity, unit and price come back from the state.
    Engine &engine = m_context.engine;
    m_add = QRectF(panel.right() - addSize - 8, panel.top() + 4, addSize, addSize);
    new IconButton(&view, engine, m_add,
                   {.image = m_context.app().settings.icCarro, .fallback = QStringLiteral("\u2713")},
                   [this] { add(); });

    const QRectF strip(panel.left(), panel.bottom() - keyStripHeight, panel.width(), keyStripHeight);
    const QRectF body(panel.left(), panel.top() + 26, panel.width(), strip.top() - panel.top() - 30);
    QRectF quantityArea = body.adjusted(8, 0, -8, 0);
    // Emptied first, so that unitListRect() reports nothing after a redraw with unidadesMedida
    // switched off.
    m_unitList = QRectF();
    if (m_context.app().settings.unidadesMedida) {
        m_unitList = QRectF(body.left() + 6, body.top(), unitListWidth, body.height());
        // The list takes its width from the left of the body, and the quantity is centred in what
        // remains. In a panel 320 wide the list spans 6 to 116 and the quantity area 122 to 312.
        quantityArea.setLeft(m_unitList.right() + 6);
        drawUnitList(view, m_unitList);
    }
    drawQuantity(view, quantityArea);
    drawKeys(view, strip);
}

void QuantityPad::drawQuantity(GroupObject &view, QRectF area)
{
    const AppState &app = m_context.app();
    const double centreX = area.center().x();
    const double quantityY = area.top() + area.height() * 0.42;
    const double buttonSize = 30;
    // The buttons sit 75 from the centre, or closer in a narrow area so that they stay inside it.
    // An area 110 wide gives 55 - 15 = 40, which puts their outer edges exactly on the area's
    // edges.
    const double reach = std::min(75.0, area.width() / 2 - buttonSize / 2);
    m_minus = QRectF(centreX - reach - buttonSize / 2, quantityY - buttonSize / 2, buttonSize, buttonSize);
    m_plus = QRectF(centreX + reach - buttonSize / 2, quantityY - buttonSize / 2, buttonSize, buttonSize);
    new IconButton(&view, m_context.engine, m_minus,
                   {.image = QStringLiteral("images/Minus-96.png"), .fallback = QStringLiteral("\u2212")},
                   [this] { minus(); });
    new IconButton(&view, m_context.engine, m_plus,
                   {.image = QStringLiteral("images/Plus-96.png"), .fallback = QStringLiteral("+")},
                   [this] { plus(); });

    TextObject::Style big = UiStyle::text(app, 26);
    big.bold = true;
    big.alignment = Qt::AlignHCenter;
    // Both texts start empty and are filled by showQuantity and showAmount at the end, so first
    // drawing and later updates share one way of formatting.
    m_quantityText = new TextObject(&view, QString(), big);
    m_quantityText->setAnchor(0.5, 0.5);
    m_quantityText->setPos(centreX, quantityY);

    TextObject::Style small = UiStyle::text(app, 12, Qt::darkGray);
    small.alignment = Qt::AlignHCenter;
    m_amountText = new TextObject(&view, QString(), small);
    m_amountText->setAnchor(0.5, 0.5);
    m_amountText->setPos(centreX, area.bottom() - 8);
    showQuantity();
    showAmount(m_state.price);
}

void QuantityPad::drawKeys(GroupObject &view, QRectF strip)
{
    // Cleared because a redraw would otherwise append eleven more rectangles, and keyRect would go
    // on answering with the old ones.
    m_keys.clear();
    const double width = strip.width() / 11;
    const QColor accent = UiStyle::color(m_context.app().settings.colorAuxiliar1);
    for (int index = 0; index < 11; ++index) {
        const QRectF key(strip.left() + index * width, strip.top(), width, strip.height());
        m_keys.append(key);
        // The modulo puts 0 after 9: index 0 gives 1, index 8 gives 9, index 9 gives 10 % 10 = 0.
        // Index 10 is C. The release handler uses the same formula, and the two must stay equal.
        const QString label = index == 10 ? QStringLiteral("C") : QString::number((index + 1) % 10);
        // Drawn one unit narrower than its slot, which leaves a gap between keys; the rectangle in
        // m_keys keeps the full slot.
        auto *button = new FlatButton(&view, key.size() - QSizeF(1, 0), label,
                                      UiStyle::text(m_context.app(), 16, Qt::white), accent);
        button->setPos(key.topLeft());
        button->setOnRelease([this, index] {
            if (index == 10)
                clear();
            else
                digit((index + 1) % 10);
        });
    }
}

void QuantityPad::drawUnitList(GroupObject &view, QRectF area)
{
    // Read afresh at each draw. Rows find their unit by index in m_units, so the list must not
    // change without the table's rows being rebuilt.
    m_units = UnitReaders::readSaleableUnits(m_context.app(), m_context.data(), m_state.params.codi);
    ScrollView::Options options;
    options.size = area.size();
    options.background = QColor(245, 245, 245);
    auto *table = new TableView(&view, m_context.engine, options);
    table->setPos(area.topLeft());
    m_unitTable = table;
    // With no text in this setting, the unit's cantidad follows its name in brackets, as in "Box
    // (12)".
    const bool bracket = m_context.app().settings.mostrarStrUMPrecioTarifa.isEmpty();
    const TextObject::Style style = UiStyle::text(m_context.app(), 10);
    table->setRowRenderer([this, bracket, style, width = area.width()](TableRow &row) {
        const SaleableUnit &unit = m_units.at(row.index());
        QString text = Lang::unitName(unit.descripcion);
        if (bracket)
            text += QStringLiteral(" (") + Values::valueText(unit.cantidad) + QStringLiteral(")");
        // The 28 units held back leave room for the tick. In a list 110 wide the label ends at 86
        // at the latest, and the tick covers 91 to 105.
        auto *label = new TextObject(&row, TextShortening::shortenToWidth(text, style, width - 28), style);
        label->setAnchor(0, 0.5);
        label->setPos(4, unitRowHeight / 2);
        // Decided while the row is rendered, so a changed unit shows only after reloadData, which
        // chooseUnit calls.
        if (unit.unidadmedida == m_state.unit) {
            auto *tick = new ImageObject(&row,
                                         m_context.engine.directories().filePath(
                                             Directories::Base::Resource, QStringLiteral("images/checkmark-96.png")));
            tick->setAnchor(0.5, 0.5);
            tick->setSize(QSizeF(14, 14));
            tick->setPos(width - 12, unitRowHeight / 2);
        }
    });
    table->setRowTouchHandler([this](const RowTouchEvent &event) {
        if (event.phase == RowTouchPhase::Release && event.index < m_units.size())
            chooseUnit(m_units.at(event.index));
    });
    TableRowOptions rowOptions;
    rowOptions.height = unitRowHeight;
    for (qsizetype index = 0; index < m_units.size(); ++index)
        table->insertRow(rowOptions);
}

void QuantityPad::showQuantity()
{
    // The QPointer turns null once the text object is destroyed, so a change of state with nothing
    // drawn is harmless here.
    if (m_quantityText)
        m_quantityText->setText(Values::valueText(m_state.quantity));
}

void QuantityPad::showAmount(double price)
{
    if (!m_amountText)
        return;
    // Gifts and hidden amounts blank the line instead of leaving the last amount standing.
    // Otherwise a price of 2.50 and a quantity of 3 show 7.50.
    const bool shown = m_state.amountShown && !m_state.gifts();
    // The quantity times the price is the line's amount, not a price per unit: no unit beside it.
    m_amountText->setText(shown ? PriceDisplay::moneyText(price * m_state.quantity) : QString());
}

// Needs the new quantity already in the state, since the quote is asked for it. The discount in
// the quote can also switch the amount line on or off, so showAmount has to follow.
void QuantityPad::reprice()
{
    const SaleQuote quote =
        SaleQuotes::quoteForQuantity(m_context.sales, m_state.params.codi, m_state.unit, m_state.quantity);
    m_state.price = quote.price;
    m_state.amountShown = PriceDisplay::amountsShown(m_context.app(), quote.discount);
}

void QuantityPad::plus()
{
    // At 999999 the next whole number, 1000000, is seven characters long, so the press is ignored.
    if (writtenLength(m_state.quantity + 1) >= maxSteppedLength)
        return;
    m_state.quantity += m_state.step;
    reprice();
    showQuantity();
    showAmount(m_state.price);
}

void QuantityPad::minus()
{
    if (m_state.quantity <= 0)
        return;
    // Stops at zero when the step is larger than what is left: 3 with a step of 5 gives 0, not -2.
    m_state.quantity = std::max(0.0, m_state.quantity - m_state.step);
    reprice();
    showQuantity();
    showAmount(m_state.price);
}

void QuantityPad::digit(int value)
{
    if (writtenLength(m_state.quantity) >= maxTypedLength)
        return;
    // The first key replaces the quantity the popup opened with, and a key on zero replaces the
    // zero. After that digits are appended as text: 12 followed by 5 becomes 125.
    if (m_state.firstKey || m_state.quantity == 0)
        m_state.quantity = value;
    else
        m_state.quantity = Values::numberOrZero(Values::valueText(m_state.quantity) + QString::number(value));
    m_state.firstKey = false;
    showQuantity();
    showAmount(m_state.price);
}

void QuantityPad::clear()
{
    // The price stays as it was, so digits typed next are multiplied by it. The zero also makes
    // the next digit start a new number.
    m_state.quantity = 0;
    showQuantity();
    showAmount(m_state.price);
}

// When called from the table, the unit is a reference into m_units, so that list must not be read
// again in here. The quantity itself is left alone; price and step change.
void QuantityPad::chooseUnit(const SaleableUnit &unit)
{
    m_state.unit = unit.unidadmedida;
    // Renders the rows again so that the tick moves to the unit just stored; the state therefore
    // has to be set first.
    if (m_unitTable)
        m_unitTable->reloadData();
    const SaleQuote quote = SaleQuotes::quoteForUnitChoice(m_context.sales, m_state.params.codi, unit.unidadmedida);
    // Digits typed after the choice price the chosen unit, not the one the popup opened with.
    m_state.price = quote.price;
    m_state.amountShown = PriceDisplay::amountsShown(m_context.app(), quote.discount);
    // The step of + and - follows the unit, and the check for multiples in mayAdd measures against
    // this same step.
    m_state.step = defaultQuantityForUnit(m_context.sales, m_state.params.codi, unit.unidadmedida);
    if (m_state.amountShown)
        m_state.unitSuffix = SalePopupOpening::unitSuffix(m_context.sales, unit.unidadmedida);
    showAmount(quote.price);
}

void QuantityPad::add()
{
    SaleResult result;
    result.quantity = m_state.quantity;
    result.price = m_state.price;
    result.unit = m_state.unit;
    result.article = m_state.params.codi;
    // On a refusal nothing is handed on and the state is untouched, so the user can correct the
    // quantity and press again.
    if (!SaleAddChecks::mayAdd(m_context, m_callbacks, m_state, result, SaleAddChecks::Form::Quantity))
        return;
    m_added(result);
}
