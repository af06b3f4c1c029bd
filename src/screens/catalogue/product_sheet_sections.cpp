/*
 * Draws four of the product sheet's rows from the article's state, choosing the drawing method by
 * row id. Presses go to the hooks, except the discount marker's, which opens and closes a panel
 * here. The picture row draws the promotion badge before the discount marker, because the marker's
 * place depends on it. The description row works out the price text first, because the name gets
 * the width the price leaves. Besides the picture's path, only the badge and the open panel are
 * remembered between calls, and dropBadge() and dropped() clear them.
 */
#include "screens/catalogue/product_sheet_sections.h"

#include "app/article_thumbnails.h"
#include "app/file_safe_code.h"
#include "app/image_fitting.h"
#include "app/value_conversions.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/shell.h"
#include "screens/catalogue/catalogue_header.h"
#include "screens/catalogue/product_sheet_prices.h"
#include "startup/application.h"
#include "ui/flat_button.h"
#include "ui/icon_button.h"
#include "ui/screen_context.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The margin keeps things off an edge and the gap parts neighbours. featuresHeight() and
// drawFeaturesRow() both add them up, so a change here reaches the measured and the drawn height
// together.
constexpr double margin = 5;
constexpr double gap = 5;
constexpr double panelLineHeight = 30;
// The last component is the opacity: at 0.9 the picture shows faintly through the panel.
const QColor panelGreen = QColor::fromRgbF(0.275f, 0.486f, 0.188f, 0.9f);
const QColor grey(128, 128, 128);

// The anchor is the point of the text that lands on `at`, as fractions of its size: {1, 0} puts
// the top right corner there, {0, 0.5} the middle of the left side. The object is made as a child
// of `parent`; the returned pointer is only for naming or measuring it.
TextObject *addText(GroupObject &parent, const QString &text, const TextObject::Style &style, QPointF at,
                    QPointF anchor = {0, 0}, double wrap = 0)
{
    auto *object = new TextObject(&parent, text, style, wrap);
    object->setAnchor(anchor.x(), anchor.y());
    object->setPos(at);
    return object;
}

} // namespace

// The state is kept by reference, so it must outlive this object; the scene declares its state
// before its sections for that reason. The button handlers capture `this`, so the rows must not be
// pressed after this object is gone.
ProductSheetSections::ProductSheetSections(Application &app, const ProductSheetState &state, Hooks hooks)
    : m_app(app)
    , m_state(state)
    , m_hooks(std::move(hooks))
{
}

AppState &ProductSheetSections::app() const
{
    return m_app.state();
}

DataState &ProductSheetSections::data() const
{
    return m_app.data();
}

Engine &ProductSheetSections::engine() const
{
    return m_app.engine();
}

bool ProductSheetSections::drawRow(const QString &id, TableRow &row)
{
    // The answer tells whether the id belongs here, not whether anything was drawn: a picture row
    // without a picture file still gives true.
    if (id == QLatin1String("imatge"))
        drawPictureRow(row);
    else if (id == QLatin1String("codigo"))
        drawCodeRow(row);
    else if (id == QLatin1String("precioRecomendado"))
        drawRecommendedPriceRow(row);
    else if (id == QLatin1String("descripcio"))
        drawFeaturesRow(row);
    else
        return false;
    return true;
}

void ProductSheetSections::dropBadge()
{
    // The guarded pointer is null when no badge was drawn or when it has gone with its row, so the
    // call may be repeated.
    if (m_promotionBadge)
        m_promotionBadge->removeSelf();
    m_promotionBadge = nullptr;
}

void ProductSheetSections::dropped()
{
    // Only forgets the two objects and removes nothing, since they are children of rows. A panel
    // left remembered would make the next press on the marker close it instead of opening a new
    // one.
    m_discountPanel = nullptr;
    m_promotionBadge = nullptr;
}

// --- the picture ---

QString ProductSheetSections::pictureFile() const
{
    const Directories &directories = engine().directories();
    // The folder name becomes part of a path, so a name that is not a plain file name ends the
    // search at once, the cached thumbnail included.
    if (FileSafeCode::isPlainFileName(m_state.folderName)) {
        const QString folder = QStringLiteral("Images/") + m_state.folderName + u'/';
        for (const QString &suffix : {QStringLiteral(".jpg"), QStringLiteral(".png")}) {
            // Folder and file share the name: for `A1` the search tries Images/A1/A1.jpg, then
            // Images/A1/A1.png, and the first that exists wins. The smaller copy kept as a
            // thumbnail comes last.
            const QString file =
                directories.filePath(Directories::Base::Temporary, folder + m_state.folderName + suffix);
            if (QFile::exists(file))
                return file;
        }
        if (const std::optional<QString> thumbnail = ArticleThumbnails::cachedFile(directories, m_state.code))
            return *thumbnail;
    }
    return {};
}

void ProductSheetSections::drawPictureRow(TableRow &row)
{
    const ScreenMetrics &screen = m_app.shell().screen().metrics();
    const bool portrait = engine().stage().orientation() == Orientation::Portrait;
    // Lying on its side the screen gives the picture 0.7 of its width: 700 of 1000.
    const double side = portrait ? screen.width : 0.7 * screen.width;
    // The box never reaches past its row, so the picture stays above the description.
    const QSizeF box(side, row.size().height());
    const QString file = pictureFile();
    // The remembered path and the drawn file differ when no picture is found: picturePath() then
    // gives the bundled image's relative name, while the row shows the placeholder file.
    m_picturePath = file.isEmpty() ? QStringLiteral("images/no_image.jpg") : file;
    const QString shown = file.isEmpty() ? ArticleThumbnails::placeholderFile(engine().directories()) : file;
    auto *picture = new ImageObject(&row, shown);
    const QSizeF size = ImageFitting::sizeByMax(shown, box, screen);
    picture->setSize(size);
    const QPointF centre(row.size().width() / 2, row.size().height() / 2);
    picture->setPos(centre);
    // The picture is placed by its centre, so its rectangle is worked back from there. A 200 x 100
    // picture centred at (300, 80) covers x 200 to 400 and y 30 to 130, and the badge and marker
    // are set from that corner, not from the row's.
    const QRectF placed(centre - QPointF(size.width() / 2, size.height() / 2), size);
    // The badge must come first: drawDiscountMarker() looks at m_promotionBadge to know whether to
    // move down.
    drawPromotionBadge(row, placed);
    drawDiscountMarker(row, placed);
    // A cart line with quantity 0 does not count as being in the cart, and without a signed-in
    // user the mark is left out whatever the lines hold.
    const auto inCart = std::any_of(data().cartLines.cbegin(), data().cartLines.cend(), [this](const CartLine &line) {
        return line.Cantidad != 0 && line.num_producto == m_state.code;
    });
    if (!app().user.isEmpty() && inCart) {
        auto *mark = addText(row, Lang::text(QStringLiteral("product_status_added_on_cart_uppercase")),
                             UiStyle::text(app(), 8, UiStyle::color(app().settings.colorAuxiliar1)),
                             QPointF(row.size().width() - margin, margin), {1, 0});
        mark->setObjectName(QStringLiteral("enCarrito"));
    }
}

void ProductSheetSections::drawPromotionBadge(TableRow &row, const QRectF &picture)
{
    if (m_state.hideBadge)
        return;
    const auto article = std::find_if(data().articles.cbegin(), data().articles.cend(),
                                      [this](const Article &entry) { return entry.codic_article == m_state.code; });
    // An article that is not in the loaded list gets no badge, and neither does any value of the
    // promotion field other than 1.
    if (article == data().articles.cend() || article->tienePromocion != 1)
        return;
    // With a button size of 40 the badge is 80 wide and centred 45 in from the picture's corner,
    // so it covers 5 to 85 both ways.
    const double size = 2 * app().buttonSize;
    IconButton *badge = new IconButton(
        &row, engine(), IconButton::square(picture.topLeft() + QPointF(margin + size / 2, margin + size / 2), size),
        {.image = QStringLiteral("images/Discount128.png")}, [this] { m_hooks.openPromotions(); });
    badge->setObjectName(QStringLiteral("promo"));
    m_promotionBadge = badge;
}

void ProductSheetSections::drawDiscountMarker(TableRow &row, const QRectF &picture)
{
    const QList<ProductSheetPrices::DiscountEntry> entries =
        ProductSheetPrices::discountEntries(app(), data(), m_state);
    if (entries.isEmpty() || app().settings.ocultarMarcaDescuento)
        return;
    const QString icon = QStringLiteral("images/Discount128_green.png");
    const std::optional<QSizeF> natural =
        ImageFitting::naturalSize(engine().directories().filePath(Directories::Base::Resource, icon));
    // A quarter of the icon's own width, so a 128 wide image gives 32, the same size used when the
    // image cannot be measured.
    const double size = natural ? natural->width() / 4 : 32;
    // Below the promotion badge when both stand on the picture.
    const double top = picture.top() + margin + (m_promotionBadge ? 2 * app().buttonSize + gap : 0);
    // With a button size of 40 and the picture's top at 0, the marker starts at 5 alone and at 5 +
    // 80 + 5 = 90 under a badge.
    const QPointF centre(picture.left() + margin + size / 2, top + size / 2);
    TableRow *inRow = &row; // the marker lives in the row, so the row is there when it is pressed
    IconButton *marker =
        new IconButton(&row, engine(), IconButton::square(centre, size), {.image = icon}, [this, inRow, centre, size] {
            // The setting is read at the press: the marker may be shown while its panel is held
            // back. The panel opens level with the marker's top and one gap to its right, so a 32
            // wide marker centred at (21, 21) opens it at (42, 5).
            if (!app().settings.ocultarDescuentos)
                toggleDiscountPanel(*inRow, centre + QPointF(size / 2 + gap, -size / 2));
        });
    marker->setObjectName(QStringLiteral("discountButton"));
}

void ProductSheetSections::toggleDiscountPanel(TableRow &row, const QPointF &at)
{
    // A second press closes the panel. If the panel has already gone with its row, the guarded
    // pointer is null and the press opens a new one.
    if (m_discountPanel) {
        m_discountPanel->removeSelf();
        m_discountPanel = nullptr;
        return;
    }
    // The entries are read again at each press rather than kept from the drawing, so the panel
    // follows the present state.
    const QList<ProductSheetPrices::DiscountEntry> entries =
        ProductSheetPrices::discountEntries(app(), data(), m_state);
    // A single entry opens no panel, although it is enough for the marker to be drawn.
    if (entries.size() < 2)
        return;
    QStringList lines{Lang::upper(Lang::text(QStringLiteral("document_detail_discounts")))};
    for (const ProductSheetPrices::DiscountEntry &entry : entries)
        lines.append(ProductSheetPrices::discountEntryText(app(), entry));
    TextObject::Style title = UiStyle::text(app(), 14, Qt::white);
    title.bold = true;
    const TextObject::Style style = UiStyle::text(app(), 12, Qt::white);
    // The title is measured in its own larger, bold style and the entries in theirs; measuring all
    // in one style would give a wrong width.
    double widest = TextObject::measureWidth(lines.first(), title);
    for (const QString &line : lines.mid(1))
        widest = std::max(widest, TextObject::measureWidth(line, style));
    auto *panel = new GroupObject(&row);
    panel->setObjectName(QStringLiteral("discountPanel"));
    // The extra fifth of the width is shared by both sides: a widest line of 200 gives a panel of
    // 240 with the text starting at 20. Each line is centred in its band of 30, at 15, 45, 75 and
    // so on.
    auto *background = new RectObject(panel, QSizeF(1.2 * widest, panelLineHeight * lines.size()));
    background->setAnchor(0, 0);
    background->setFillColor(panelGreen);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        addText(*panel, lines.at(index), index == 0 ? title : style,
                QPointF(0.1 * widest, panelLineHeight * (double(index) + 0.5)), {0, 0.5});
    }
    panel->setPos(at);
    m_discountPanel = panel;
}

// --- the description, prices, stock and buttons ---

void ProductSheetSections::drawCodeRow(TableRow &row)
{
    const double width = row.size().width();
    const TextObject::Style descriptionStyle = UiStyle::text(app(), 13);
    // The name wraps beside the price, never under it: a long price takes room from the name.
    // The price text is looked up once: it may read the tariffs.
    const bool pricesShown = ProductSheetPrices::pricesShown(app(), m_state);
    const QString priceText = pricesShown ? ProductSheetPrices::priceText(m_app, m_state) : QString();
    const double priceWidth = pricesShown ? TextObject::measureWidth(priceText, priceStyle(priceText, width)) : 0.0;
    // The name takes at most 0.65 of the row. In a row 400 wide that is 260, but a price 150 wide
    // leaves 400 - 10 - 5 - 150 = 235, and the smaller wins.
    const double box = std::min(0.65 * width, width - 2 * margin - gap - priceWidth);
    // Two lines at most: the reference and the buttons keep the row's foot.
    const QString description = TextShortening::shortenToLines(m_state.description, descriptionStyle, box, 2);
    auto *text = addText(row, description, descriptionStyle, QPointF(margin, margin), {0, 0}, box);
    text->setObjectName(QStringLiteral("descripcion"));
    const TextObject::Style referenceStyle = UiStyle::text(app(), app().isPhone ? 10 : 8, grey);
    const QString reference = Lang::text(QStringLiteral("product_detail_reference")) + u' ' + m_state.code;
    // The last 220 of the row's width are kept free of the reference, which shares the foot of the
    // row with the buttons.
    addText(row, TextShortening::shortenToWidth(reference, referenceStyle, width - 220), referenceStyle,
            QPointF(margin, row.size().height() - margin), {0, 1});
    drawActionButtons(row);
    if (pricesShown)
        drawPrices(row, priceText);
    drawStockLabel(row);
}

void ProductSheetSections::drawActionButtons(TableRow &row)
{
    const double size = app().actionButtonSize;
    // The buttons are laid from the right edge inwards and `right` moves only when one is placed,
    // so a missing button leaves no hole. In a row 600 wide with buttons of 40 the centres fall at
    // 575, 530 and 485.
    double right = row.size().width() - margin;
    const double centreY = row.size().height() - margin - size / 2;
    // The id given here becomes the object name, and the action is a copy of the hook, kept by the
    // button.
    const auto place = [&](const QString &icon, const QString &id, std::function<void()> action) {
        IconButton *button =
            new IconButton(&row, engine(), IconButton::square(QPointF(right - size / 2, centreY), size),
                           {.image = icon}, std::move(action));
        button->setObjectName(id);
        right -= size + gap;
    };
    if (m_hooks.addShown())
        place(app().settings.icCarro, QStringLiteral("mostraadd"), m_hooks.addToCart);
    const bool favourite = m_hooks.favourite();
    if (app().settings.showFavoritos) {
        place(favourite ? app().settings.icFavoritoChecked : app().settings.icFavoritoUnchecked,
              QStringLiteral("favorito"), m_hooks.toggleFavourite);
    }
    // A single tier offers nothing to choose between, so its button needs at least two.
    if (m_state.tiers.size() > 1)
        place(QStringLiteral("images/Euro Price Tag-96.png"), QStringLiteral("preus"), m_hooks.openPriceTiers);
}

// The price at its size, made smaller when a large amount would take more than half the row.
TextObject::Style ProductSheetSections::priceStyle(const QString &priceText, double rowWidth) const
{
    // drawCodeRow() measures the price with this same style before drawPrices() draws it; a
    // different style in either would make the name's width and the price disagree.
    return TextShortening::shrunkToWidth(priceText, UiStyle::text(app(), 14), rowWidth * 0.5, 9);
}

void ProductSheetSections::drawPrices(TableRow &row, const QString &priceText)
{
    const double right = row.size().width() - margin;
    auto *price = addText(row, priceText, priceStyle(priceText, row.size().width()), QPointF(right, margin), {1, 0});
    price->setObjectName(QStringLiteral("precio"));
    // The left end of what is already on the second line; it stays at the right edge without a
    // discount, so the per-unit text then takes that place.
    double left = right;
    const double lineY = margin + price->height() + 2;
    if (const auto discount = ProductSheetPrices::discountLine(app(), m_state)) {
        auto *amount = addText(row, discount->amount, UiStyle::text(app(), 10, Qt::red), QPointF(right, lineY), {1, 0});
        auto *percent = addText(row, discount->percent, UiStyle::text(app(), 10, QColor(0, 150, 60)),
                                QPointF(right - amount->width() - gap, lineY), {1, 0});
        percent->setObjectName(QStringLiteral("descuento"));
        // With the right edge at 395, an amount 40 wide and a percentage 30 wide, the percentage
        // ends at 350 and the per-unit text at 395 - 40 - 5 - 30 - 5 = 315.
        left = right - amount->width() - gap - percent->width() - gap;
    }
    const QString perUnit = ProductSheetPrices::perUnitText(m_app, m_state);
    if (!perUnit.isEmpty())
        addText(row, perUnit, UiStyle::text(app(), 10), QPointF(left, lineY), {1, 0});
}

void ProductSheetSections::drawStockLabel(TableRow &row)
{
    const std::optional<ProductSheetPrices::StockLabel> label = ProductSheetPrices::stockLabel(app(), data(), m_state);
    if (!label)
        return;
    const QSizeF size(100, 25);
    auto *button = new FlatButton(&row, size, label->text, UiStyle::text(app(), 10, label->colour),
                                  UiStyle::color(app().settings.colorSelection, 0.5));
    button->setObjectName(QStringLiteral("stock"));
    // Room is kept for three buttons however many were drawn, so the label does not shift when one
    // is missing. In a row 600 wide with buttons of 40 it starts at 600 - 5 - 135 - 100 = 360.
    const double buttons = 3 * (app().actionButtonSize + gap);
    button->setPos(row.size().width() - margin - buttons - size.width(), row.size().height() - size.height());
    button->setOnRelease(m_hooks.askStockUpdate);
}

// --- the recommended price and the features ---

void ProductSheetSections::drawRecommendedPriceRow(TableRow &row)
{
    const QString text = Lang::text(QStringLiteral("common_recommended_retail_price")) + QStringLiteral(": ")
        + Values::valueText(m_state.recommendedPrice) + QStringLiteral(" €");
    addText(row, text, UiStyle::text(app(), 10), QPointF(margin, row.size().height() / 2), {0, 0.5});
}

TextObject::Style ProductSheetSections::featuresStyle() const
{
    // Used for both measuring and drawing the features text, so the row's height fits what is
    // drawn in it.
    return UiStyle::text(app(), app().isPhone ? 12 : 10, grey);
}

// The features row is as tall as its title and its whole text wrapped to the row, so a long
// text is read to its end rather than drawn over the rows below.
double ProductSheetSections::featuresHeight(double rowWidth) const
{
    if (m_state.extendedDescription.isEmpty())
        return 0;
    const double title =
        TextObject::measureSize(Lang::text(QStringLiteral("common_features")), UiStyle::text(app(), 10), 0).height();
    const double text =
        TextObject::measureSize(m_state.extendedDescription, featuresStyle(), rowWidth - 2 * margin).height();
    // The sum follows drawFeaturesRow() from top to bottom, with two margins left at the foot: a
    // title 14 high and a text 60 high give 5 + 14 + 5 + 60 + 10 = 94. Change both methods
    // together.
    return margin + title + gap + text + 2 * margin;
}

void ProductSheetSections::drawFeaturesRow(TableRow &row)
{
    auto *title =
        addText(row, Lang::text(QStringLiteral("common_features")), UiStyle::text(app(), 10), QPointF(margin, margin));
    // The wrap width must stay the one featuresHeight() measures with, or the text would break
    // into a different number of lines than the row allows for.
    auto *text = addText(row, m_state.extendedDescription, featuresStyle(),
                         QPointF(margin, margin + title->height() + gap), {0, 0}, row.size().width() - 2 * margin);
    text->setObjectName(QStringLiteral("caracteristicas"));
}
