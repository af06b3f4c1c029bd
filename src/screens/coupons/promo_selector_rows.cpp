// The promotions list's rows: the info band with the promotion type, the load-more band and the
// candidate rows (picture, texts, prices, quantity, buttons and stock), and what a touch does.
#include "screens/coupons/promo_selector_scene.h"

#include "engine/core/engine.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "sales/price_lookup.h"
#include "sales/sales_database.h"
#include "screens/coupons/candidate_row_parts.h"
#include "screens/coupons/coupon_drawing.h"
#include "screens/coupons/selector_product_sheet.h"
#include "startup/application.h"
#include "sync/thumbnail_cache.h"
#include "ui/screen_context.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

using CandidateRowParts::addText;
using CandidateRowParts::plain;

namespace {

constexpr double textLeft = 84;
constexpr double infoButtonSide = 22;

// The right column holds the line amount, the quantity between its buttons and the unit
// price, one above the other, so the description keeps the width left of it on a phone.
constexpr double rightColumn = 116;
// Distance from the quantity's centre to the centre of each button. The drawing and the touch
// areas both use it, as they do quantityY, so a change moves the two together.
constexpr double buttonOffset = 35;
constexpr double quantityY = 40;

// Centre of the right column, in the row's own coordinates. A row 320 wide gives 320 - 6 - 58 =
// 256, which puts minus at 221 and plus at 291.
double quantityCentre(double rowWidth)
{
    return rowWidth - 6 - rightColumn / 2;
}

// The type's name and description keys by tipoMultiplo; a kind the app does not know reads as
// the simple one, whose rule then applies to nothing.
QString typeKey(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("promotion_type_multiple");
    case 2:
        return QStringLiteral("promotion_type_only_multiple");
    default:
        return QStringLiteral("promotion_type_simple");
    }
}

} // namespace

// Touch area of the plus in the coordinates touches arrive in: the table's position, the row's top
// and the current scroll offset are added up, whereas drawButtons works inside the row. Without a
// table or a valid row the rectangle is empty and contains no point.
QRectF PromoSelectorScene::plusRect(int row) const
{
    if (!m_table || row < 0)
        return {};
    const double side = application().state().actionButtonSize;
    const double top = m_table->pos().y() + m_table->rowTop(row) + m_table->contentOffset().y();
    const double centre = m_table->pos().x() + quantityCentre(m_table->size().width()) + buttonOffset;
    return QRectF(centre - side / 2, top + quantityY - side / 2, side, side);
}

// Minus lies two offsets, 70, to the left of plus. An empty plus area stays empty when moved, so
// it still catches no touch.
QRectF PromoSelectorScene::minusRect(int row) const
{
    return plusRect(row).translated(-2 * buttonOffset, 0);
}

// The info band is row 0. A button side of 22 centred in a height of 30 starts 4 below the band's
// top, and its right edge keeps the margin of 6 used in renderInfo.
QRectF PromoSelectorScene::infoButtonRect() const
{
    if (!m_table || m_table->rowCount() == 0)
        return {};
    const double top = m_table->pos().y() + m_table->rowTop(0) + m_table->contentOffset().y();
    const double right = m_table->pos().x() + m_table->size().width() - 6;
    return QRectF(right - infoButtonSide, top + (30 - infoButtonSide) / 2, infoButtonSide, infoButtonSide);
}

void PromoSelectorScene::renderInfo(TableRow &row)
{
    const AppState &app = application().state();
    addText(row, Lang::text(typeKey(m_kind)), UiStyle::text(app, 12), QPointF(10, row.size().height() / 2));
    // The icon is only a picture; taps on it are recognised by onRowTouch through infoButtonRect.
    // Its position is that of its centre, hence the half side taken off the right edge.
    auto *info = new ImageObject(&row, CouponDrawing::resource(engine(), QStringLiteral("images/info-64.png")));
    info->setSize(QSizeF(infoButtonSide, infoButtonSide));
    info->setPos(row.size().width() - 6 - infoButtonSide / 2, row.size().height() / 2);
}

void PromoSelectorScene::renderLoadMore(TableRow &row)
{
    addText(row, Lang::text(QStringLiteral("promotion_load_more_products")),
            UiStyle::text(application().state(), 12, Qt::white),
            QPointF(row.size().width() / 2, row.size().height() / 2), 0.5);
}

void PromoSelectorScene::renderCandidate(TableRow &row, int candidateIndex)
{
    if (candidateIndex < 0 || candidateIndex >= m_candidates.size())
        return;
    PromoCandidate &candidate = m_candidates[candidateIndex];
    // The draw rules run before anything is drawn: the quantity they return is the one shown, and
    // the tint and the buttons below read the candidate's flags only afterwards.
    const double quantity = applyDrawRules(candidate);
    Application &app = application();
    const AppState &state = app.state();
    const Article &article = candidate.article;
    // The tint is added before the picture and the texts so that it lies behind them.
    if (candidate.fijo || candidate.seleccionado) {
        auto *tint = new RectObject(&row, row.size());
        tint->setAnchor(0, 0);
        tint->setFillColor(UiStyle::color(state.settings.colorBarra, 0.2));
    }
    // onRowTouch repeats this factor of 0.9 and the left margin of 4 to recognise a tap on the
    // picture, so both places have to change together.
    const double side = row.size().height() * 0.9;
    auto *picture = new ImageObject(&row, m_thumbnails->imageFor(article.codic_article));
    picture->setSize(QSizeF(side, side));
    picture->setPos(4 + side / 2, row.size().height() / 2);

    // The article gets its own colour only when it counts as habitual and the setting asks for it.
    const bool habitual = article.habitual > 0 && state.settings.marcarHabituales;
    const TextObject::Style descriptionStyle =
        UiStyle::text(state, 14, habitual ? UiStyle::color(state.settings.colorHabituales) : Qt::black);
    // What remains between the text's left edge and the right column, less a gap of 4: a row 320
    // wide leaves 320 - 6 - 116 - 4 - 84 = 110.
    const double textWidth = row.size().width() - 6 - rightColumn - 4 - textLeft;
    // Two lines at most, so the code and stock lines below stay clear.
    const QString shown = TextShortening::shortenToLines(article.desc_article, descriptionStyle, textWidth, 2);
    auto *description = new TextObject(&row, shown, descriptionStyle, textWidth);
    description->setAnchor(0, 0);
    description->setPos(textLeft, 2);
    const QString codeLine = article.unidadmedida.isEmpty()
        ? article.codic_article
        : article.codic_article + QLatin1Char(' ') + article.unidadmedida;
    addText(row, codeLine, UiStyle::text(state, 8, Qt::gray), QPointF(textLeft, 48));
    // No stock status means no line at all, not an empty one.
    if (const std::optional<ProductStatus> stock =
            CandidateRowParts::stock(state, article, CandidateRowParts::Variants::None))
        addText(row, stock->text, UiStyle::text(state, 9, UiStyle::color(stock->colour)), QPointF(textLeft, 60));
    drawPrices(row, candidate, quantity);
    TextObject::Style count = UiStyle::text(state, 14, QColor(255, 140, 0));
    count.bold = true;
    addText(row, plain(quantity), count, QPointF(quantityCentre(row.size().width()), quantityY), 0.5);
    // A fixed candidate shows its quantity without buttons; onRowTouch ignores steps on it by the
    // same flag.
    if (!candidate.fijo)
        drawButtons(row);
    // The first candidate row drawn while there is a target evaluates the progress for the whole
    // list, and the other rows skip it until redraw or fillFirstPage clears the flag. The flag is
    // set before the call, so a row drawn during the evaluation does not start a second one.
    if (!m_progressEvaluated && m_progress.target > 0) {
        m_progressEvaluated = true;
        evaluateProgress();
    }
}

// The line amount stands at the top of the right column. The lower line is laid out from right to
// left: unit price, discount, then the price before it, each text moving x by its own width and a
// gap.
void PromoSelectorScene::drawPrices(TableRow &row, const PromoCandidate &candidate, double quantity)
{
    Application &app = application();
    const AppState &state = app.state();
    const EditionSettings &settings = state.settings;
    const Article &article = candidate.article;
    const bool shown = CandidateRowParts::pricesShown(state, article);
    const double price = PromotionCandidates::shownPrice(app.sales(), candidate);
    const double right = row.size().width() - 6;
    TextObject::Style amount = UiStyle::text(state, 14);
    amount.bold = true;
    // Unit price times quantity: 2.50 and 3 give "7.50 €". Where prices are not shown the text is
    // empty.
    addText(row, shown ? QString::number(price * quantity, 'f', 2) + QStringLiteral(" €") : QString(), amount,
            QPointF(right, 14), 1);
    double x = right;
    if (!settings.ocultarPrecioUnidad) {
        // With x at 314, a text 60 wide and the gap of 6 leave x at 248 for the discount. If the
        // setting hides the unit price, x does not move and the discount takes its place at the
        // right edge.
        const QString unit = Lang::unitName(article.descripcion.text());
        const QString text = shown ? QString::number(price, 'f', 2) + QStringLiteral(" € / ") + unit : QString();
        x -= addText(row, text, UiStyle::text(state, 10, Qt::gray), QPointF(x, 68), 1)->width() + 6;
    }
    if (article.dto > 0 && !settings.ocultarDescuentos) {
        x -= addText(row, QStringLiteral("( ") + QString::number(article.dto, 'f', 0) + QStringLiteral(" % )"),
                     UiStyle::text(state, 10, QColor(0, 140, 0)), QPointF(x, 68), 1)
                 ->width()
            + 4;
        // The last text on the line, so x needs no further move.
        const double before = CandidateRowParts::priceBeforeDiscount(app.sales(), article.codic_article);
        addText(row, plain(before) + QStringLiteral(" €"), UiStyle::text(state, 10, Qt::red), QPointF(x, 68), 1);
    }
}

void PromoSelectorScene::drawButtons(TableRow &row)
{
    // Side, centre and offset are the same values plusRect and minusRect are built from, which
    // keeps each icon under its touch area.
    const double side = application().state().actionButtonSize;
    const double centre = quantityCentre(row.size().width());
    const auto icon = [&](const QString &image, double x) {
        auto *picture = new ImageObject(&row, CouponDrawing::resource(engine(), image));
        picture->setSize(QSizeF(side, side));
        picture->setPos(x, quantityY);
    };
    icon(QStringLiteral("images/Minus-96.png"), centre - buttonOffset);
    icon(QStringLiteral("images/Plus-96.png"), centre + buttonOffset);
}

// A touch takes two calls. The press only notes whether it fell on a candidate's picture; the
// phase after it does the work, and a cancel forgets the note so that nothing happens.
void PromoSelectorScene::onRowTouch(const RowTouchEvent &event)
{
    const QVariantMap params = m_table->rowOptions(event.index).params;
    const CandidatePages::Role role = CandidatePages::roleOf(params);
    if (event.phase == RowTouchPhase::Cancel) {
        m_touchedArticle.clear();
        return;
    }
    const int candidate = CandidatePages::candidateOf(params);
    if (event.phase == RowTouchPhase::Press) {
        m_touchedArticle.clear();
        const double top = m_table->pos().y() + m_table->rowTop(event.index) + m_table->contentOffset().y();
        const double side = candidateRowHeight * 0.9;
        // Row tops follow the scroll offset, so the touch is turned into the row's own coordinates
        // before it is compared with the picture's square.
        const QPointF inRow(event.position.x() - m_table->pos().x(), event.position.y() - top);
        if (role == CandidatePages::Role::Candidate && QRectF(4, 4, side, side).contains(inRow))
            m_touchedArticle = m_candidates.value(candidate).article.codic_article;
        return;
    }
    switch (role) {
    case CandidatePages::Role::LoadMore:
        m_touchedArticle.clear();
        // The index of the load-more row itself is handed over. The redraw afterwards also has the
        // progress evaluated again with the added rows in the list.
        m_pages.appendNext(*m_table, event.index);
        redraw();
        return;
    case CandidatePages::Role::Info:
        // Only the icon opens the explanation; a tap elsewhere on the band does nothing.
        if (infoButtonRect().contains(event.position))
            showInfo();
        return;
    case CandidatePages::Role::Candidate:
        break;
    }
    // The press decided this, so where in the candidate row the finger is lifted is not tested
    // again. The code is copied before the member is cleared, since the sheet still needs it.
    if (!m_touchedArticle.isEmpty()) {
        const QString article = m_touchedArticle;
        m_touchedArticle.clear();
        openProductSheet(article);
        return;
    }
    if (candidate < 0 || candidate >= m_candidates.size() || m_candidates.at(candidate).fijo)
        return;
    // The areas are worked out at this moment, from the present scroll offset. A tap outside both
    // changes nothing.
    if (plusRect(event.index).contains(event.position))
        stepCandidate(candidate, true);
    else if (minusRect(event.index).contains(event.position))
        stepCandidate(candidate, false);
}

void PromoSelectorScene::showInfo()
{
    // The title's key also leads to the explanation: promotion_type_multiple has its text under
    // promotion_type_multiple_description.
    const QString key = typeKey(m_kind);
    callbacks().ask({Lang::text(key),
                     Lang::text(key + QStringLiteral("_description")),
                     {Lang::text(QStringLiteral("common_agree"))}});
}

void PromoSelectorScene::openProductSheet(const QString &article)
{
    // The sheet's back button returns here: the choice stays and the list only redraws.
    m_resetOnHide = false;
    // Read by willShow on the way back, where it makes the list fill from the candidates still
    // held instead of searching again.
    m_backFromSheet = true;
    const QVariantMap promotion{{QStringLiteral("codPromo"), m_key.code}, {QStringLiteral("codLinPromo"), m_key.line}};
    const int step = m_step == PromotionCandidates::Step::Gifts ? 1 : 0;
    // If the sheet does not open, both flags return to their usual values; otherwise the next hide
    // would keep the old choice and the next show could skip its search.
    if (!SelectorProductSheet::open(engine(), callbacks(), application(), article, step, promotion)) {
        m_resetOnHide = true;
        m_backFromSheet = false;
    }
}
