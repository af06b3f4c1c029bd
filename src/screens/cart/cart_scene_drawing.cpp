// The cart's drawing: the bar, the toolbar, the table and the totals panel by orientation.
#include "screens/cart/cart_scene.h"

#include "app/screen_metrics.h"
#include "app/value_conversions.h"
#include "data/cart_lookups.h"
#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/directories.h"
#include "engine/platform/text_fields.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/shell.h"
#include "sales/coupon_removal.h"
#include "screens/cart/cart_display_rules.h"
#include "screens/cart/line_observation_panel.h"
#include "startup/application.h"
#include "ui/coupon_follow_up.h"
#include "ui/flat_button.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

namespace {

constexpr double totalsStep = 16;
constexpr double margin = 10;

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

} // namespace

QString CartScene::resource(const QString &name) const
{
    return engine().directories().filePath(Directories::Base::Resource, name);
}

ButtonObject *CartScene::iconButton(const QString &id, const QString &image, QRectF rect, const QColor &tile)
{
    ButtonObject::Options options;
    options.id = id;
    options.fillColor = tile;
    options.cornerRadius = rect.width() / 5;
    options.size = rect.size();
    options.defaultImage = resource(image);
    auto *button = new ButtonObject(&view(), options);
    // A button lays its picture out around its position.
    button->setPos(rect.center());
    button->setPressHandler([this, id](ButtonObject &) {
        if (id != QLatin1String("apply"))
            dropFocus();
    });
    button->setReleaseHandler([this, id](ButtonObject &) { onButton(id); });
    return button;
}

void CartScene::clearScene()
{
    for (DisplayObject *child : view().children())
        child->removeSelf();
    m_table = nullptr;
    m_totalValues.clear();
    if (m_couponField)
        m_couponText = m_couponField->text();
    m_couponField.reset();
    m_applyRect = {};
}

void CartScene::rebuildScene()
{
    AppState &app = application().state();
    adaptMeasures(app);
    setCoordinatesOrigin(app, application().shell().screen());
    m_observationPanel.reset(); // a change of size drops an unsaved observation
    // The new table starts at the top: the customer keeps their place in a long cart when the
    // device turns or the cart comes back from the product sheet.
    const QPointF offset = m_table ? m_table->contentOffset() : QPointF();
    clearScene();
    drawScene();
    fillList();
    if (m_table)
        m_table->scrollTo(offset);
}

void CartScene::drawScene()
{
    const AppState &app = application().state();
    if (!isDocument() && app.settings.conVariantes)
        m_variantDescs = CartLookups::variantDescriptions(app, application().data());
    const QRectF safe = engine().stage().safeArea();
    auto *background = new RectObject(&view(), safe.size());
    background->setAnchor(0, 0);
    background->setPos(safe.topLeft());
    background->setFillColor(Qt::white);
    background->setTouchHandler([this](const TouchEvent &event) {
        if (event.phase == TouchPhase::Began)
            dropFocus();
        return true;
    });
    drawBar();
    if (!isDocument())
        drawToolbar();

    const double bar = app.barHeight;
    const bool panel = CartDisplayRules::showCartInfo(app);
    const QRectF below(safe.left(), safe.top() + bar, safe.width(), safe.height() - bar);
    if (engine().stage().orientation() == Orientation::Portrait) {
        const double bottom = isDocument() ? below.bottom() : below.bottom() - bar;
        const double panelHeight = panel ? below.height() * 0.3 : 0;
        // The table reaches down to the panel (or to the place-order button), leaving no gap.
        drawTable(QRectF(below.left(), below.top(), below.width(), bottom - panelHeight - below.top()));
        // Only in portrait a tap on a line opens its product sheet; in landscape the row's own
        // buttons are all that act.
        m_table->setRowTouchHandler([this](const RowTouchEvent &event) { onRowTouch(event); });
        if (panel)
            drawPanel(QRectF(below.left(), bottom - panelHeight, below.width(), panelHeight));
        if (!isDocument())
            drawPlaceOrder(QRectF(below.left(), below.bottom() - bar, below.width(), bar));
    } else {
        const double tableWidth = app.settings.ocultarInfoCarrito ? below.width() : below.width() * 0.6;
        drawTable(QRectF(below.left(), below.top(), tableWidth, below.height() - (panel ? 0 : 30)));
        const QRectF right(below.left() + tableWidth, below.top(), below.width() - tableWidth, below.height());
        if (panel)
            drawPanel(right.adjusted(0, 0, 0, isDocument() ? 0 : -30));
        if (!isDocument()) {
            const QRectF fin = panel ? QRectF(right.left(), below.bottom() - 30, right.width(), 30)
                                     : QRectF(below.left(), below.bottom() - 30, below.width(), 30);
            drawPlaceOrder(fin);
        }
    }
}

void CartScene::drawBar()
{
    const AppState &app = application().state();
    const QRectF safe = engine().stage().safeArea();
    const double bar = app.barHeight;
    auto *line = new RectObject(&view(), QSizeF(safe.width(), 1));
    line->setAnchor(0, 0);
    line->setPos(safe.left(), safe.top() + bar - 1);
    line->setFillColor(Qt::black);

    const double size = app.buttonSize;
    iconButton(QStringLiteral("back"), app.settings.imgBack,
               QRectF(safe.left() + 5, safe.top() + (bar - size) / 2, size, size));
    QString title = text("common_cart");
    if (isDocument()) {
        title = text("common_document") + QLatin1Char(' ');
        if (Values::isTrue(m_params.serie))
            title += m_params.serie + QLatin1Char('-');
        title += QString::number(m_params.num);
    }
    auto *caption = new TextObject(&view(), title, UiStyle::text(app, 14));
    caption->setAnchor(0, 0.5);
    caption->setPos(safe.left() + 10 + size, safe.top() + bar / 2);
}

void CartScene::drawToolbar()
{
    const AppState &app = application().state();
    const DataState &data = application().data();
    const EditionSettings &settings = app.settings;
    const QRectF safe = engine().stage().safeArea();
    const double size = app.buttonSize;
    const double top = safe.top() + (app.barHeight - size) / 2;
    double right = safe.right() - 10;
    const auto place = [&](bool shown, const char *id, const QString &image) {
        if (!shown)
            return;
        iconButton(QString::fromLatin1(id), image, QRectF(right - size, top, size, size));
        right -= size + 20;
    };
    const bool signedIn = !app.user.isEmpty();
    place(true, "trash", QStringLiteral("images/trash.png"));
    place(!data.promotionHeaders.isEmpty() && signedIn, "promociones", settings.icPromos);
    place(settings.vales || data.hasVouchers, "vales", QStringLiteral("images/Discount-64.png"));
    place(shouldShowCoupons(app, data, CouponPlace::List), "cupones", settings.icCupones);
    place(settings.showFavoritos, "favorito", settings.icFavoritos);
    place(!settings.ocultarAccesoCatalogoEntero, "config", settings.icConfig);
}

void CartScene::drawTable(QRectF area)
{
    ScrollView::Options options;
    options.size = area.size();
    m_table = new TableView(&view(), engine(), options);
    m_table->setAnchor(0, 0);
    m_table->setPos(area.topLeft());
    m_table->setRowRenderer([this](TableRow &row) { renderRow(row); });
    m_table->addScrollListener([this](const ScrollEvent &event) {
        m_lastScrollPhase = event.phase == ScrollPhase::Began ? QStringLiteral("began")
            : event.phase == ScrollPhase::Moved               ? QStringLiteral("moved")
                                                              : QStringLiteral("ended");
    });
}

void CartScene::drawPlaceOrder(QRectF area)
{
    const AppState &app = application().state();
    const QString label =
        Lang::upper(text(app.settings.mostrarInfoPedidoEntrega ? "action_continue" : "action_place_order"));
    TextObject::Style style = UiStyle::text(app, 14, Qt::white);
    style.bold = true;
    auto *fin = new FlatButton(&view(), area.size(), label, style, UiStyle::color(app.settings.colorBarra));
    fin->setPos(area.topLeft());
    fin->setOnRelease([this] { onButton(QStringLiteral("fin")); });
}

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
            drawCouponRow(area, top);
    }
    drawTotals(area);
}

void CartScene::drawDeliveryLine(QRectF &area, double &top)
{
    const AppState &app = application().state();
    const EditionSettings &settings = app.settings;
    if (!settings.mostrarInfoPedidoEntrega)
        return;
    const double size = app.buttonSize;
    iconButton(QStringLiteral("entrega"), QStringLiteral("images/Truck-96.png"),
               QRectF(area.left() + margin, top, size, size));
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
    auto *caption =
        new TextObject(&view(), line, UiStyle::text(app, 10, Qt::darkGray), area.width() - 3 * margin - size);
    caption->setAnchor(0, 0.5);
    caption->setPos(area.left() + 2 * margin + size, top + size / 2);
    top += std::max<double>(size, 20) + 5;
}

void CartScene::drawCouponRow(QRectF area, double top)
{
    const AppState &app = application().state();
    const double inner = area.width() - 2 * margin;
    const QRectF frame(area.left() + margin, top, inner * 0.55, 18);
    auto *box = new RoundedRectObject(&view(), frame.size(), 5);
    box->setAnchor(0, 0);
    box->setPos(frame.topLeft());
    box->setFillColor(QColor::fromRgbF(1, 1, 1, 0.8f));
    box->setStroke(Qt::lightGray, 0.5);
    m_couponField = engine().textInput().createField(TextLines::Single, frame.adjusted(4, 1, -4, -1));
    m_couponField->setFontSize(10);
    m_couponField->setPlaceholder(text("action_enter_coupon_code"));
    m_couponField->setText(m_couponText);
    m_couponField->setEditingListener([this](const EditingEvent &event) {
        if (event.phase == EditingPhase::Editing)
            m_couponText = event.text;
        onCouponEditing(int(event.phase));
    });
    m_applyRect = QRectF(area.right() - margin - inner * 0.4, top, inner * 0.4, 18);
    auto *apply = new FlatButton(&view(), m_applyRect.size(), Lang::upper(text("coupon_action_apply_coupon")),
                                 UiStyle::text(app, 10, Qt::white), UiStyle::color(app.settings.colorBarra));
    apply->setPos(m_applyRect.topLeft());
    apply->setOnRelease([this] { onButton(QStringLiteral("apply")); });
}

void CartScene::drawTotals(QRectF area)
{
    const AppState &app = application().state();
    std::optional<CartTotalsPanel::DocumentAmounts> document;
    if (isDocument())
        document = CartTotalsPanel::DocumentAmounts{m_document.total, m_document.total_iva, m_document.Importe_total,
                                                    m_params.imp_portes};
    const QList<CartTotalsPanel::Line> lines = CartTotalsPanel::lines(app, application().data(), document, true);
    double y = area.bottom() - 12;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const CartTotalsPanel::Line &line = lines.at(i);
        const bool total = line.entry == CartTotalsPanel::Entry::Total;
        TextObject::Style labelStyle = UiStyle::text(app, 8, Qt::gray);
        TextObject::Style valueStyle = UiStyle::text(app, total ? 14 : 10);
        valueStyle.bold = total;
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
        m_totalValues.insert(int(line.entry), value);
        y -= total ? totalsStep + 6 : totalsStep;
    }
}

void CartScene::updateTotals(bool withEuro)
{
    const AppState &app = application().state();
    if (!CartDisplayRules::showCartInfo(app))
        return;
    std::optional<CartTotalsPanel::DocumentAmounts> document;
    if (isDocument())
        document = CartTotalsPanel::DocumentAmounts{m_document.total, m_document.total_iva, m_document.Importe_total,
                                                    m_params.imp_portes};
    for (const CartTotalsPanel::Line &line : CartTotalsPanel::lines(app, application().data(), document, withEuro)) {
        if (TextObject *value = m_totalValues.value(int(line.entry)))
            value->setText(line.value);
    }
}

void CartScene::fillList()
{
    if (!m_table)
        return;
    Application &app = application();
    if (!isDocument()) {
        // A coupon that left the coupons goes before any row is built.
        const QStringList gone = CartLineList::vanishedCoupons(app.data());
        for (const QString &code : gone)
            CouponFollowUps::carryOut(engine(), callbacks(), CouponRemoval::removeCoupon(app.coupons(), code));
    }
    m_units = CartLookups::unitDescriptions(app.state(), app.data());
    m_plan = isDocument() ? CartLineList::planDocument(m_document.lines, shouldShowCoupons(app.state(), app.data()))
                          : CartLineList::planCart(app.state(), app.data());
    const QPointF offset = m_table->contentOffset();
    m_table->deleteAllRows();
    for (const CartLineList::RowPlan &row : std::as_const(m_plan.rows)) {
        TableRowOptions options;
        options.height = row.height;
        options.color = row.tint;
        options.params.insert(QStringLiteral("rIndex"), row.lineIndex);
        options.params.insert(QStringLiteral("disponible"), row.available);
        m_table->insertRow(options);
    }
    m_table->scrollTo(offset);
}
