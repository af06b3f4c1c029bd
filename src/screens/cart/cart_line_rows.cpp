/*
 * Turns the row plan of CartLineList into a table and draws each row when the table asks for it.
 * draw() makes the empty table and hooks up the renderer, then fill() works out m_plan and inserts
 * one table row per plan entry; renderRow() later finds the entry by the row's index, so table and
 * plan must keep the same order. Cart lines and stored document lines share drawLineTexts(), while
 * headers, buttons and observations have their own steps. Buttons change nothing here: they pass a
 * line id or a header copy to m_actions. A tap takes two handlers, the picture's, which notes the
 * line, and the row's, which opens the sheet on release.
 */
#include "screens/cart/cart_line_rows.h"

#include "app/file_safe_code.h"
#include "app/value_conversions.h"
#include "data/cart_lookups.h"
#include "data/customer_switches.h"
#include "data/stored_document.h"
#include "engine/core/engine.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/directories.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/cart_params.h"
#include "modules/scene_params/product_sheet_params.h"
#include "sales/coupon_records.h"
#include "sales/coupon_removal.h"
#include "sales/first_tariff_price.h"
#include "sales/sales_numbers.h"
#include "screens/cart/cart_display_rules.h"
#include "screens/cart/cart_navigation.h"
#include "startup/application.h"
#include "ui/coupon_follow_up.h"
#include "ui/icon_button.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <QFile>

namespace {

// Read in two places with opposite effect: an applied coupon of one of these kinds takes the
// buttons off its coupon lines and gives the coupon's header its edit button.
const QStringList objectiveKinds{QStringLiteral("1-2"), QStringLiteral("1-3"), QStringLiteral("1-4")};

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

// Puts a stored row into the shape of a cart line so that both go through drawLineTexts(). Just
// these fields are filled and the rest keep their defaults, so a drawing step that reads another
// field has to be skipped for documents. The variants come from columns with a "d" in front of the
// name.
CartLine lineFromDocument(const RowRecord &row)
{
    CartLine line;
    line.num_producto = row.text(QStringLiteral("num_producto"));
    line.Descripcion = row.text(QStringLiteral("Descripcion"));
    line.Cantidad = row.number(QStringLiteral("Cantidad"));
    line.Precio_unitario = row.number(QStringLiteral("Precio_unitario"));
    line.Importe = row.number(QStringLiteral("Importe"));
    line.Importe_DtoCliPro = row.number(QStringLiteral("Importe_DtoCliPro"));
    line.Importe_DtoPP = row.number(QStringLiteral("Importe_DtoPP"));
    line.unidadmedida = row.text(QStringLiteral("unidadmedida"));
    line.VARIANTE1 = row.text(QStringLiteral("dVARIANTE1"));
    line.VARIANTE2 = row.text(QStringLiteral("dVARIANTE2"));
    return line;
}

// An "R" in either field is enough. Such a line gets the short gift layout and no buttons.
bool isGiftLine(const CartLine &line)
{
    return line.linea_promocion == QLatin1String("R") || line.linea_cupon == QLatin1String("R");
}

// The anchor is the fraction of the text's own box that lands on the given point: (0, 0.5) starts
// the text there, centred in height, and (1, 1) ends it there with its bottom edge on the point.
TextObject *addText(GroupObject *parent, const QString &value, const TextObject::Style &style, QPointF at,
                    QPointF anchor, double wrap = 0)
{
    auto *object = new TextObject(parent, value, style, wrap);
    object->setAnchor(anchor.x(), anchor.y());
    object->setPos(at);
    return object;
}

} // namespace

// Everything but the actions is kept by reference, so the params, the document, the callbacks and
// the navigation must outlive this object.
CartLineRows::CartLineRows(Application &app, const ScreenCallbacks &callbacks, CartNavigation &navigation,
                           const CartParams &params, const StoredDocument &document, Actions actions)
    : m_app(app)
    , m_callbacks(callbacks)
    , m_navigation(navigation)
    , m_params(params)
    , m_document(document)
    , m_actions(std::move(actions))
{
}

Engine &CartLineRows::engine() const
{
    return m_app.engine();
}

bool CartLineRows::isDocument() const
{
    return m_params.isDocument();
}

QString CartLineRows::resource(const QString &name) const
{
    return engine().directories().filePath(Directories::Base::Resource, name);
}

// Clears what onRowTouch() relies on. A touched line left from an earlier cart would point into
// other lines, and a scroll phase left at "moved" would block taps.
void CartLineRows::start()
{
    m_touchedLine.reset();
    m_lastScrollPhase.clear();
}

// Must run before fill(), which does nothing without a table. The handlers capture this object, so
// the table must not call them after it is gone.
void CartLineRows::draw(GroupObject &view, QRectF area, LineTouch touch)
{
    const AppState &app = application().state();
    // Read here and not in fill(), so refilling the rows goes on using the descriptions as they
    // were when the table was drawn.
    if (!isDocument() && app.settings.conVariantes)
        m_variantDescs = CartLookups::variantDescriptions(app, application().data());
    ScrollView::Options options;
    options.size = area.size();
    m_table = new TableView(&view, engine(), options);
    m_table->setAnchor(0, 0);
    m_table->setPos(area.topLeft());
    m_table->setRowRenderer([this](TableRow &row) { renderRow(row); });
    // The latest phase is kept because a release alone does not tell a tap from the end of a drag;
    // onRowTouch() asks for it. A phase that is neither Began nor Moved counts as ended.
    m_table->addScrollListener([this](const ScrollEvent &event) {
        m_lastScrollPhase = event.phase == ScrollPhase::Began ? QStringLiteral("began")
            : event.phase == ScrollPhase::Moved               ? QStringLiteral("moved")
                                                              : QStringLiteral("ended");
    });
    // Without this handler a picture still notes its line when touched, but no product sheet
    // opens.
    if (touch == LineTouch::OpensProductSheet)
        m_table->setRowTouchHandler([this](const RowTouchEvent &event) { onRowTouch(event); });
}

// Removing coupons can change the cart's lines, and the plan stores indexes into those lines, so
// the removal has to be finished before planning.
void CartLineRows::fill()
{
    if (!m_table)
        return;
    Application &app = application();
    if (!isDocument()) {
        // A coupon that left the coupons goes before any row is built.
        const QStringList gone = CartLineList::vanishedCoupons(app.data());
        for (const QString &code : gone)
            CouponFollowUps::carryOut(engine(), m_callbacks, CouponRemoval::removeCoupon(app.coupons(), code));
    }
    // Units and plan are both set before the first insertion because renderRow() reads them.
    m_units = CartLookups::unitDescriptions(app.state(), app.data());
    m_plan = isDocument() ? CartLineList::planDocument(m_document.lines, shouldShowCoupons(app.state(), app.data()))
                          : CartLineList::planCart(app.state(), app.data());
    // Taken before the rows go and put back once they are all in, so that refilling after a change
    // does not send the user back to the top.
    const QPointF offset = m_table->contentOffset();
    m_table->deleteAllRows();
    // Inserting in plan order into an emptied table makes table row n the plan's entry n, which
    // renderRow() depends on. The line index travels along as a row parameter because headers
    // shift the rows against the lines.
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

// The plan stays as the last fill() left it, with its heights, tints and line indexes. This suits
// a changed quantity or price; after lines are added or removed, fill() is needed.
void CartLineRows::reload()
{
    if (m_table)
        m_table->reloadData();
}

// Empties the table only; plan() still returns the rows of the last fill().
void CartLineRows::deleteAllRows()
{
    if (m_table)
        m_table->deleteAllRows();
}

// Opens the product sheet of the line whose picture was touched. The row under the release just
// has to be an ordinary line, neither promotion nor coupon; the line that opens is the one noted
// in m_touchedLine.
void CartLineRows::onRowTouch(const RowTouchEvent &event)
{
    // The list is still being dragged, so this release does not count as a tap.
    if (m_lastScrollPhase == QLatin1String("began") || m_lastScrollPhase == QLatin1String("moved"))
        return;
    if (isDocument() || event.phase != RowTouchPhase::Release)
        return;
    const QList<CartLine> &lines = application().data().cartLines;
    // A row without the parameter yields -1 and drops out at the range check below.
    const int rIndex = m_table->rowParams(event.index).value(QStringLiteral("rIndex"), -1).toInt();
    if (rIndex < 0 || rIndex >= lines.size() || lines.at(rIndex).es_promocion || lines.at(rIndex).es_cupon)
        return;
    // Taking the value also clears it, so one touch opens at most one sheet. The index is checked
    // again because the lines may have become fewer since the touch.
    const std::optional<int> touched = std::exchange(m_touchedLine, std::nullopt);
    if (!touched || *touched < 0 || *touched >= lines.size())
        return;
    const CartLine &line = lines.at(*touched);
    ProductSheetParams params;
    params.codi = line.num_producto;
    params.desc = line.Descripcion;
    params.id = *touched + 1; // the sheet counts the cart's lines from 1
    m_navigation.openScene(SceneNames::productSheet, {SceneEffect::Fade, 200, params.toParams()});
}

// Falls back step by step: an empty unit is looked up as "Ud", and a code without a description is
// shown as the code itself. Whichever results goes through Lang::unitName() last.
QString CartLineRows::unitNameOf(const QString &unit) const
{
    const QString description = m_units.value(unit.isEmpty() ? QStringLiteral("Ud") : unit);
    return Lang::unitName(description.isEmpty() ? (unit.isEmpty() ? QStringLiteral("Ud") : unit) : description);
}

// The variant's text needs both settings and an entry under the line's id; failing any of these,
// the line's own description is shown.
QString CartLineRows::descriptionOf(const CartLine &line) const
{
    const CatalogueSettings &settings = application().state().settings;
    if (settings.conVariantes && settings.mostrarDescVarianteCarrito) {
        const QString variant = m_variantDescs.value(line.idlinea);
        if (!variant.isEmpty())
            return variant;
    }
    return line.Descripcion;
}

// With a tariff unit the edition names, the row tells what one such unit costs the customer
// rather than the line's own unit price.
QString CartLineRows::unitPriceText(const CartLine &line, const Article *article, const QString &unitName) const
{
    Application &app = application();
    const QString &tariffUnit = app.state().settings.mostrarStrUMPrecioTarifa;
    if (tariffUnit.isEmpty())
        return SalesNumbers::amountText(CartDisplayRules::unitPrice(app.state(), line)) + QStringLiteral(" € / ")
            + unitName;
    // Stays empty for an article that is not found, and the price is then asked for without
    // discount keys.
    std::optional<DiscountKeys> keys;
    if (article)
        keys = DiscountKeys{article->familia, article->subfamilia, article->grupo_descuento};
    return SalesNumbers::amountText(FirstTariffPrice::price(app.sales(), line.num_producto, keys))
        + QStringLiteral(" € / ") + tariffUnit;
}

// An unknown article counts as having no discount. The search for a quantity discount goes in as a
// function, so the rule decides whether it has to run.
bool CartLineRows::showsBadge(const CartLine &line, const Article *article) const
{
    Application &app = application();
    return CartDisplayRules::showsDiscountBadge(
        app.state(), app.data().quantityScaleDiscounts, line, article ? article->dto : 0,
        [&app, &line] { return CartLookups::hasQuantityDiscountRow(app.state(), app.data(), line.num_producto); });
}

void CartLineRows::drawDiscountBadge(TableRow &row, QPointF topLeft, double side)
{
    auto *badge = new ImageObject(&row, resource(QStringLiteral("images/Discount48_green.png")));
    badge->setSize(QSizeF(side, side));
    badge->setAnchor(0, 0);
    badge->setPos(topLeft);
}

// A row beyond the plan stays blank. The header check comes first because the two line renderers
// take lineIndex as the place of a line to draw.
void CartLineRows::renderRow(TableRow &row)
{
    if (row.index() >= m_plan.rows.size())
        return;
    const CartLineList::RowPlan &plan = m_plan.rows.at(row.index());
    if (plan.kind != CartLineList::RowKind::Line)
        renderHeaderRow(row, plan);
    else if (isDocument())
        renderDocumentRow(row, plan);
    else
        renderLineRow(row, plan);
}

// The line index refers to the document's lines here, not to the cart's.
void CartLineRows::renderDocumentRow(TableRow &row, const CartLineList::RowPlan &plan)
{
    if (plan.lineIndex >= m_document.lines.size())
        return;
    drawLineTexts(row, lineFromDocument(m_document.lines.at(plan.lineIndex)), plan, true);
}

void CartLineRows::renderLineRow(TableRow &row, const CartLineList::RowPlan &plan)
{
    const QList<CartLine> &lines = application().data().cartLines;
    if (plan.lineIndex >= lines.size())
        return;
    const CartLine &line = lines.at(plan.lineIndex);
    drawLineTexts(row, line, plan, false);
    if (!isGiftLine(line))
        drawLineButtons(row, line, plan);
    // The planned height decides, so the block is drawn just where the plan left room for it: a
    // plain row of 80 has none, one of 160 does.
    if (plan.height >= CartLineList::observationHeight)
        drawObservation(row, line);
}

// Draws everything on a line row except its buttons and observation. For a document the gift
// layout, the discount badge, the variant description and the discount percentage are left out,
// since lineFromDocument() does not fill the fields behind them.
void CartLineRows::drawLineTexts(TableRow &row, const CartLine &line, const CartLineList::RowPlan &plan, bool document)
{
    const AppState &app = application().state();
    const DataState &data = application().data();
    const double width = row.size().width();
    // Positions are worked out within the top 80 at most, so a row of 160 with an observation
    // looks like a plain row in its upper half. A gift row of 30 keeps its 30 and centres its
    // texts at 15.
    const double area = std::min(plan.height, CartLineList::lineHeight);
    const bool gift = !document && isGiftLine(line);
    // Stays null when no article has the line's code; the code below must allow for that.
    const Article *article = nullptr;
    for (const Article &candidate : data.articles) {
        if (candidate.codic_article == line.num_producto) {
            article = &candidate;
            break;
        }
    }
    const QColor grey = plan.available ? QColor::fromRgbF(0.5, 0.5, 0.5) : QColor::fromRgbF(1, 1, 1, 0.75);
    const QString unit = unitNameOf(line.unidadmedida);
    QString reference = text("product_detail_reference") + QLatin1Char(' ') + line.num_producto;
    // The second variant comes first: with VARIANTE1 "a" and VARIANTE2 "b", and names that
    // Lang::unitName() leaves as they are, the reference ends in "/b a".
    if (!line.VARIANTE1.isEmpty() || !line.VARIANTE2.isEmpty())
        reference +=
            QLatin1Char('/') + Lang::unitName(line.VARIANTE2) + QLatin1Char(' ') + Lang::unitName(line.VARIANTE1);
    // A gift shows its reference and quantity and nothing else, with no picture, price or
    // description.
    if (gift) {
        addText(&row, reference, UiStyle::text(app, 8, grey), QPointF(10, area / 2), QPointF(0, 0.5));
        addText(&row,
                text("common_gift") + QStringLiteral(": ") + Values::valueText(line.Cantidad) + QLatin1Char(' ') + unit,
                UiStyle::text(app, 10), QPointF(width - 10, area / 2), QPointF(1, 0.5));
        return;
    }
    const double image = area * 0.9;
    // The code is made fit for a file name before it becomes part of the path. The picture is used
    // only if the file exists and the article is known; otherwise the placeholder image is shown.
    const QString thumbnail = engine().directories().path(Directories::Base::Temporary) + QStringLiteral("/Images/")
        + FileSafeCode::toFileSafe(line.num_producto) + QStringLiteral("/thumb.jpg");
    auto *picture = new ImageObject(
        &row, QFile::exists(thumbnail) && article ? thumbnail : resource(QStringLiteral("images/no_image.jpg")));
    picture->setSize(QSizeF(image, image));
    picture->setAnchor(0, 0.5);
    picture->setPos(5, area / 2);
    // Copied for the handler, because the plan entry may have been replaced by a later fill() when
    // the touch comes. The handler returns false so that the touch goes on to the row, whose
    // release handler reads the noted line.
    const int rIndex = plan.lineIndex;
    picture->setTouchHandler([this, rIndex, document](const TouchEvent &event) {
        if (!document && event.phase == TouchPhase::Began)
            m_touchedLine = rIndex;
        return false;
    });
    // In a row of 80 the picture is 72 high and starts at 4; the badge takes a third of that, 24,
    // in the same top left corner.
    if (!document && showsBadge(line, article))
        drawDiscountBadge(row, QPointF(5, area / 2 - image / 2), image / 3);

    const bool promotional = !document && (line.es_promocion || line.es_cupon);
    const double left = image + 12;
    const QString description = document ? line.Descripcion : descriptionOf(line);
    TextObject::Style descriptionStyle =
        UiStyle::text(app, 14, promotional ? CartDisplayRules::promotionTextColour() : QColor(Qt::black));
    // The title starts with 45% of the width and gets 60% only if it grows taller than half the
    // area. In a row 300 wide and 80 high, a title over 40 high goes from 135 to 180.
    auto *title = addText(&row, description, descriptionStyle, QPointF(left, 4), QPointF(0, 0), width * 0.45);
    if (title->height() > area / 2)
        title->setWrapWidth(width * 0.6);
    addText(&row, reference, UiStyle::text(app, 8, grey), QPointF(left, area - 4), QPointF(0, 1));
    // The unit is left out here when the line has none, although the price text still uses the
    // "Ud" fallback.
    if (!line.unidadmedida.isEmpty())
        addText(&row, unit, UiStyle::text(app, 8, grey), QPointF(left, area * 0.7), QPointF(0, 0.5));

    const double articleDiscount = article ? article->dto : 0;
    const bool pricesShown = CartDisplayRules::showLinePrice(app, articleDiscount);
    if (pricesShown && !app.settings.ocultarPrecioDochistory) {
        auto *priceText = addText(&row, unitPriceText(line, article, unit), UiStyle::text(app, 8, grey),
                                  QPointF(width - 10, area - 4), QPointF(1, 1));
        const double percent = document ? 0 : line.Tpc_DtoCliProd;
        // The percentage ends 4 left of the price text, which is anchored at its right edge: with
        // a width of 300 and a price 90 wide, it ends at 290 - 90 - 4 = 196.
        if (percent > 0 && !app.settings.ocultarDescuentos)
            addText(&row, CartDisplayRules::discountText(app, percent),
                    UiStyle::text(app, 8, QColor::fromRgbF(0, 0.5, 0)),
                    QPointF(priceText->x() - priceText->width() - 4, area - 4), QPointF(1, 1));
    }
    // A large amount or quantity is drawn smaller within its room, never over its neighbours:
    // the amount right of the plus button, the quantity between the minus and plus buttons.
    const double button = app.buttonSize;
    if (pricesShown && !app.settings.ocultarInfoCarrito) {
        const QString amount =
            SalesNumbers::amountText(CartDisplayRules::lineAmount(app, line, document)) + QStringLiteral(" €");
        // With a width of 300 and buttons of 40, the plus button ends at 230, so the amount has
        // 290 - 234 = 56.
        const double room = width - 10 - (width * 0.7 + button / 2 + 4);
        addText(&row, amount, TextShortening::shrunkToWidth(amount, UiStyle::text(app, 14), room, 7),
                QPointF(width - 10, area * 0.7), QPointF(1, 0.5));
    }
    const QString quantity = Values::valueText(line.Cantidad);
    const TextObject::Style quantityStyle =
        UiStyle::text(app, 14, plan.available ? QColor::fromRgbF(1, 0.5, 0) : QColor(Qt::black));
    // The button centres lie 20% of the width apart, so one button's size has to come off the gap:
    // 60 - 40 - 4 = 16 with the same numbers.
    addText(&row, quantity, TextShortening::shrunkToWidth(quantity, quantityStyle, width * 0.2 - button - 4, 7),
            QPointF(width * 0.6, area * 0.7), QPointF(0.5, 0.5));
}

// Promotion lines and coupon gifts have no buttons. Other coupon lines have them only while a
// coupon is applied whose kind is not in objectiveKinds.
void CartLineRows::drawLineButtons(TableRow &row, const CartLine &line, const CartLineList::RowPlan &plan)
{
    if (line.es_promocion || line.linea_cupon == QLatin1String("R"))
        return;
    if (line.es_cupon) {
        const CouponPtr &coupon = application().data().appliedCoupon;
        if (!coupon || objectiveKinds.contains(coupon->TipoObjetivo))
            return;
    }
    const double width = row.size().width();
    const double area = std::min(plan.height, CartLineList::lineHeight);
    const double size = application().state().buttonSize;
    // The buttons keep the line's id, not the line or its index, because the lines may be reloaded
    // or shortened before the tap.
    const qint64 id = line.idlinea;
    // A button with a disc draws its picture at 70% so that the disc shows around it; without one
    // the picture fills the button.
    const auto button = [&](const char *name, const QString &image, QPointF centre, std::function<void()> action,
                            std::optional<QColor> disc = std::nullopt) {
        new IconButton(
            &row, engine(), IconButton::square(centre, size),
            {.id = QString::fromLatin1(name), .image = image, .pictureShare = disc ? 0.7 : 1.0, .disc = disc},
            std::move(action));
    };
    button("minus", QStringLiteral("images/Minus-96.png"), QPointF(width * 0.5, area * 0.7),
           [this, id] { m_actions.decrease(id); });
    button("plus", QStringLiteral("images/Plus-96.png"), QPointF(width * 0.7, area * 0.7),
           [this, id] { m_actions.increase(id); });
    const Article *article = nullptr;
    for (const Article &candidate : application().data().articles) {
        if (candidate.codic_article == line.num_producto)
            article = &candidate;
    }
    // An orange icon marks an article that takes observations; an article that is not found gets
    // the plain icon.
    const bool observations = article && CartLineList::takesObservations(application().state(), *article);
    // The menu needs both values: the row index places the popup beside the row, and the id finds
    // the line.
    const int rowIndex = row.index();
    // The menu's icon is drawn white for coloured bars: a disc of the edition's colour keeps it
    // seen on every row, white, gift green or out-of-stock red alike.
    button(
        "menu", observations ? QStringLiteral("images/menu_2-64_orange.png") : QStringLiteral("images/menu_2-64.png"),
        QPointF(width - 10 - size / 2, size / 2 + 4), [this, rowIndex, id] { m_actions.openMenu(rowIndex, id); },
        UiStyle::color(application().state().settings.colorBarra));
}

// Fills the lower half of the row. The box runs from 98 to 156 (160 - 80 - 22 = 58 high), leaving
// 4 free at the bottom, and a long text scrolls inside it.
void CartLineRows::drawObservation(TableRow &row, const CartLine &line)
{
    const AppState &app = application().state();
    const double width = row.size().width();
    const double top = CartLineList::lineHeight;
    addText(&row, text("item_observations"), UiStyle::text(app, 12, Qt::gray), QPointF(10, top), QPointF(0, 0));
    ScrollView::Options options;
    options.size = QSizeF(width - 20, CartLineList::observationHeight - top - 22);
    options.background = QColor(235, 235, 235);
    auto *box = new ScrollView(&row, engine(), options);
    box->setAnchor(0, 0);
    box->setPos(10, top + 18);
    addText(&box->content(), line.observacions, UiStyle::text(app, 10, Qt::gray), QPointF(4, 2), QPointF(0, 0),
            options.size.width() - 8);
}

// A promotion header can be edited in every case. A coupon header can be edited only while a
// coupon of one of the objectiveKinds is applied.
void CartLineRows::renderHeaderRow(TableRow &row, const CartLineList::RowPlan &plan)
{
    Application &app = application();
    const double width = row.size().width();
    auto *band = new RectObject(&row, row.size());
    band->setAnchor(0, 0);
    band->setFillColor(QColor::fromRgbF(0, 0, 0, 0.2f));
    QString caption;
    bool editable = true;
    if (plan.kind == CartLineList::RowKind::PromotionHeader) {
        caption = CartLookups::promotionLineText(app.state(), app.data(), plan.promotion, plan.promotionLine);
    } else {
        // If the code matches no coupon the caption stays empty, but the row keeps its delete
        // button.
        const std::optional<qsizetype> index = CouponRecords::indexByCode(app.data(), plan.coupon);
        if (const CouponPtr coupon = CouponRecords::atIndex(app.data(), index))
            caption = coupon->Nombre;
        const CouponPtr &applied = app.data().appliedCoupon;
        editable = applied && objectiveKinds.contains(applied->TipoObjetivo);
    }
    // The buttons shrink to the low header: a height of 25 allows 21 at most. In a width of 300
    // the caption then wraps at 300 - 63 - 40 = 197, clear of both buttons.
    const double size = std::min<double>(app.state().buttonSize, plan.height - 4);
    addText(&row, caption, UiStyle::text(app.state(), 14), QPointF(10, plan.height / 2), QPointF(0, 0.5),
            width - 3 * size - 40);
    const auto button = [&](const char *name, const QString &image, double right, std::function<void()> action) {
        new IconButton(&row, engine(), IconButton::square(QPointF(right - size / 2, plan.height / 2), size),
                       {.id = QString::fromLatin1(name), .image = image}, std::move(action));
    };
    // The handlers hold a copy because fill() replaces m_plan, which would leave a reference to
    // the entry dangling by the time of the tap.
    const CartLineList::RowPlan header = plan;
    button("delete", QStringLiteral("images/trash.png"), width - 10,
           [this, header] { m_actions.deleteHeader(header); });
    if (editable)
        button("edit", QStringLiteral("images/edit.png"), width - 20 - size,
               [this, header] { m_actions.editHeader(header); });
}
