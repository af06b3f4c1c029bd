// The selector's rows: the info band, the load-more band and the article rows (thumbnail,
// texts, prices, quantity, buttons and stock), and what a touch on a row does.
#include "screens/coupons/coupon_selector_scene.h"

#include "app/value_conversions.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/timers.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "sales/coupon_working_rows.h"
#include "sales/product_status.h"
#include "sales/sales_database.h"
#include "sales/sales_numbers.h"
#include "screens/coupons/candidate_row_parts.h"
#include "screens/coupons/coupon_drawing.h"
#include "startup/application.h"
#include "sync/thumbnail_cache.h"
#include "ui/screen_context.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <QDir>
#include <QFileInfo>

using CandidateRowParts::addText;
using CandidateRowParts::plain;

namespace {

// Left edge of the texts, and also the limit up to which a press counts as being on the thumbnail.
// In an 80 high row the thumbnail is 72 wide and ends at 76, which leaves a gap of 8.
constexpr double textLeft = 84;
constexpr double buttonWidth = 40;

} // namespace

// Works out where the plus of a row lies on the stage from the table's position, the row's top and
// the scroll offset, so the result holds only until the list scrolls or is laid out again. With a
// table from x 0 to 320 it spans x 276 to 316, and y 22 to 58 within the row. It has to stay in
// step with drawRowButtons, which centres the picture at 296 and 40. Without a table the rectangle
// is empty and contains no point.
QRectF CouponSelectorScene::plusRect(int row) const
{
    if (!m_table)
        return {};
    const double top = m_table->pos().y() + m_table->rowTop(row) + m_table->contentOffset().y();
    const double right = m_table->pos().x() + m_table->size().width();
    return QRectF(right - buttonWidth - 4, top + 22, buttonWidth, 36);
}

// The shift of 82 matches the distance between the two pictures in drawRowButtons: in a table 320
// wide the minus spans x 194 to 234, centred on 214. Without a table the shifted rectangle still
// has no size, so it matches no touch.
QRectF CouponSelectorScene::minusRect(int row) const
{
    return plusRect(row).translated(-2 * buttonWidth - 2, 0);
}

// Reads m_target, so searchAndFill must have set it before the row is rendered. The second text
// argument is the plural ending: a target of 1 gives an empty one, a target of 3 gives "s".
void CouponSelectorScene::renderInfo(TableRow &row)
{
    const bool objective = m_step == CouponCandidates::Step::Objective;
    const QString key = objective ? QStringLiteral("action_select_products_with_params")
                                  : QStringLiteral("action_select_products_of_gifts_with_params");
    const QString text = Lang::format(key, {plain(m_target), m_target > 1 ? QStringLiteral("s") : QString()});
    addText(row, text, UiStyle::text(application().state(), 13, QColor(60, 60, 60)),
            QPointF(10, row.size().height() / 2));
}

void CouponSelectorScene::renderLoadMore(TableRow &row)
{
    TextObject::Style style = UiStyle::text(application().state(), 14, Qt::white);
    style.bold = true;
    addText(row, Lang::text(QStringLiteral("action_load_more_products")), style,
            QPointF(row.size().width() / 2, row.size().height() / 2), 0.5);
}

// Renders from the working rows each time instead of from a kept quantity, so after a step it is
// enough to write the row and reload the table. The values put into the row's params travel with
// the row; onRowTouch reads them back through rowOptions.
void CouponSelectorScene::renderArticle(TableRow &row, int candidateIndex)
{
    // resetValues empties the candidates while the table may still have its rows, so an index that
    // no longer fits leaves the row blank.
    if (candidateIndex < 0 || candidateIndex >= m_candidates.size())
        return;
    Application &app = application();
    const CouponCandidate &candidate = m_candidates.at(candidateIndex);
    const Article &article = candidate.article;
    const double quantity = CouponWorkingRows::total(app.sales(), m_coupon->Codigo, kind(), article.codic_article);
    QVariantMap &params = row.params();
    params.insert(QStringLiteral("codi"), article.codic_article);
    params.insert(QStringLiteral("index"), row.index());
    params.insert(QStringLiteral("cantidad"), quantity);
    params.insert(QStringLiteral("stock"), article.existencias);
    params.insert(QStringLiteral("cant_defecto"), article.cant_defecto);
    if (candidate.seleccionado) {
        auto *tint = new RectObject(&row, row.size());
        tint->setAnchor(0, 0);
        tint->setFillColor(UiStyle::color(app.state().settings.colorBarra, 0.2));
    }
    // Pictures are placed by their centre. A row 80 high gives a side of 72, so the thumbnail
    // covers x 4 to 76 and y 4 to 76 around the point 40, 40. The rectangle passed to
    // drawTypeBadge describes the same square by its corner.
    const double side = row.size().height() * 0.9;
    auto *thumbnail = new ImageObject(&row, m_thumbnails->imageFor(article.codic_article));
    thumbnail->setSize(QSizeF(side, side));
    thumbnail->setPos(4 + side / 2, row.size().height() / 2);
    drawTypeBadge(row, article, QRectF(4, (row.size().height() - side) / 2, side, side));
    drawRowTexts(row, candidate, CouponCandidates::shownPrice(app.sales(), candidate), quantity);
    // One filled variant field is enough, but the setting must be on too. The flag decides both
    // which buttons are drawn and whether a touch on the plus steps the quantity or opens the
    // popup.
    const bool withVariants =
        app.state().settings.conVariantes && (!article.variante1.isEmpty() || !article.variante2.isEmpty());
    drawRowButtons(row, candidateIndex, withVariants);
}

// The product type's picture on the thumbnail's lower right corner, a third of its size.
void CouponSelectorScene::drawTypeBadge(TableRow &row, const Article &article, QRectF thumbnail)
{
    // The type's key is the article's CampoLibre4 read as a number and cut to an int. An unknown
    // type, one with no file name and one whose file is not on disk all leave the thumbnail
    // without a badge.
    const auto found =
        application().data().productTypes.constFind(int(Values::numberOrZero(article.CampoLibre4.text())));
    if (found == application().data().productTypes.constEnd() || found->Filename.isEmpty())
        return;
    const QString file = QDir(found->baseDir).filePath(found->Filename);
    if (!QFileInfo(file).isFile())
        return;
    // For a thumbnail covering 4 to 76 both ways the side is 24 and the centre 64, 64, so the
    // badge ends flush with the lower right corner and stays inside the picture.
    const double side = thumbnail.width() / 3;
    auto *badge = new ImageObject(&row, file);
    badge->setSize(QSizeF(side, side));
    badge->setPos(thumbnail.right() - side / 2, thumbnail.bottom() - side / 2);
}

void CouponSelectorScene::drawRowTexts(TableRow &row, const CouponCandidate &candidate, double price, double quantity)
{
    Application &app = application();
    const EditionSettings &settings = app.state().settings;
    const Article &article = candidate.article;
    // Room for the name: what is left of the row after the thumbnail, three button widths and a
    // margin of 10. In a row 320 wide that is 320 - 84 - 120 - 10 = 106, and shortenToWidth gets
    // the same style the name is drawn with, so the measure fits the drawn text.
    const double width = row.size().width() - textLeft - 3 * buttonWidth - 10;
    const bool habitual = article.habitual > 0 && settings.marcarHabituales;
    TextObject::Style name =
        UiStyle::text(app.state(), 13, habitual ? UiStyle::color(settings.colorHabituales) : Qt::black);
    name.bold = true;
    addText(row, TextShortening::shortenToWidth(article.desc_article, name, width), name, QPointF(textLeft, 13));
    const QString codeLine = article.unidadmedida.isEmpty()
        ? article.codic_article
        : article.codic_article + QLatin1Char(' ') + article.unidadmedida;
    // The width of the drawn code line is kept because the type's description follows on the same
    // line, 8 further right.
    const double codeWidth =
        addText(row, codeLine, UiStyle::text(app.state(), 11, Qt::gray), QPointF(textLeft, 30))->width();
    const ProductType type = app.data().productTypes.value(int(Values::numberOrZero(article.CampoLibre4.text())));
    if (!type.Descripcion.isEmpty()) {
        addText(row, Lang::upper(type.Descripcion), UiStyle::text(app.state(), 10, type.color),
                QPointF(textLeft + codeWidth + 8, 30));
    }

    const bool pricesShown = CandidateRowParts::pricesShown(app.state(), article);
    // x runs along the price line: each text that is drawn moves it by its own width and a gap.
    // When the unit price is hidden, the discount texts therefore start at the left edge of the
    // texts.
    double x = textLeft;
    if (pricesShown && !settings.ocultarPrecioUnidad) {
        const QString unit = Lang::unitName(article.descripcion.text());
        x += addText(row, QString::number(price, 'f', 2) + QStringLiteral(" € / ") + unit,
                     UiStyle::text(app.state(), 12), QPointF(x, 50))
                 ->width()
            + 6;
    }
    if (article.dto > 0 && !settings.ocultarDescuentos) {
        const double before = CandidateRowParts::priceBeforeDiscount(app.sales(), article.codic_article);
        x += addText(row, plain(before) + QStringLiteral(" €"), UiStyle::text(app.state(), 11, Qt::red), QPointF(x, 50))
                 ->width()
            + 4;
        addText(row, QStringLiteral("( ") + QString::number(article.dto, 'f', 0) + QStringLiteral(" % )"),
                UiStyle::text(app.state(), 11, QColor(0, 140, 0)), QPointF(x, 50));
    }
    // The same right margin as in drawRowButtons. The row's amount is aligned to it, and the
    // quantity is centred 62 to its left, between the centres of the plus (20) and the minus
    // (102). A price of 2.5 and a quantity of 3 show "7.50 €".
    const double right = row.size().width() - 4;
    TextObject::Style amount = UiStyle::text(app.state(), 11);
    if (pricesShown)
        addText(row, QString::number(price * quantity, 'f', 2) + QStringLiteral(" €"), amount, QPointF(right, 68), 1);
    TextObject::Style count = UiStyle::text(app.state(), 16, QColor(255, 140, 0));
    count.bold = true;
    addText(row, plain(quantity), count, QPointF(right - 1.5 * buttonWidth - 2, 40), 0.5);
    // An empty status means there is no stock to show: neither the text nor the stockAvailable
    // param is set, so a reader of the params has to expect it to be absent.
    if (const std::optional<ProductStatus> status =
            CandidateRowParts::stock(app.state(), article, CandidateRowParts::Variants::OfArticle)) {
        row.params().insert(QStringLiteral("stockAvailable"), status->available);
        addText(row, status->text, UiStyle::text(app.state(), 10, UiStyle::color(status->colour)),
                QPointF(textLeft, 64));
    }
}

// Draws pictures only; the touches are matched in onRowTouch against plusRect and minusRect, so a
// picture moved here needs its rectangle moved as well. An article with variants gets no minus.
void CouponSelectorScene::drawRowButtons(TableRow &row, int, bool withVariants)
{
    const double right = row.size().width() - 4;
    const auto icon = [&](const QString &image, double centreX) {
        auto *picture = new ImageObject(&row, CouponDrawing::resource(engine(), image));
        picture->setSize(QSizeF(30, 30));
        picture->setPos(centreX, 40);
    };
    icon(QStringLiteral("images/Plus-96.png"), right - buttonWidth / 2);
    if (!withVariants)
        icon(QStringLiteral("images/Minus-96.png"), right - 2.5 * buttonWidth - 2);
    row.params().insert(QStringLiteral("variants"), withVariants);
}

// Works in two halves: the press only remembers whether it began on a thumbnail, and the phase
// after it acts. A cancel forgets the thumbnail, so a broken-off touch cannot open the product
// sheet later.
void CouponSelectorScene::onRowTouch(const RowTouchEvent &event)
{
    const QVariantMap params = m_table->rowOptions(event.index).params;
    const CandidatePages::Role role = CandidatePages::roleOf(params);
    if (event.phase == RowTouchPhase::Cancel) {
        m_touchedThumbnail.clear();
        return;
    }
    const int candidate = CandidatePages::candidateOf(params);
    if (event.phase == RowTouchPhase::Press) {
        m_touchedThumbnail.clear();
        // The event's position is in stage coordinates, so the row's top is worked out as in
        // plusRect. The thumbnail zone is everything left of the texts over the full row height,
        // not just the picture.
        const double top = m_table->pos().y() + m_table->rowTop(event.index) + m_table->contentOffset().y();
        const bool onThumbnail =
            event.position.x() - m_table->pos().x() < textLeft && event.position.y() - top < articleRowHeight;
        // An empty m_touchedThumbnail stands for a press elsewhere. While a popup is open no
        // thumbnail is remembered, so the product sheet is not opened over it.
        if (role == CandidatePages::Role::Candidate && onThumbnail && !m_popupOpen)
            m_touchedThumbnail = m_candidates.value(candidate).article.codic_article;
        return;
    }
    if (role == CandidatePages::Role::LoadMore) {
        m_touchedThumbnail.clear();
        // The new rows are appended at the touched band's index before the reload, which then
        // draws them and the progress together.
        m_pages.appendNext(*m_table, event.index);
        reloadTable();
        return;
    }
    if (role != CandidatePages::Role::Candidate)
        return;
    // A press that began on the thumbnail takes precedence over the buttons. The code is copied
    // before the member is cleared, as clearing first would lose it, and the member is cleared
    // before the sheet opens so that the next touch starts afresh.
    if (!m_touchedThumbnail.isEmpty()) {
        const QString article = m_touchedThumbnail;
        m_touchedThumbnail.clear();
        openProductSheet(article);
        return;
    }
    // The popup takes over for an article with variants, because a plain step would not say which
    // variant is meant. For such a row the place of the minus is ignored too, as no picture is
    // drawn there.
    if (plusRect(event.index).contains(event.position)) {
        if (params.value(QStringLiteral("variants")).toBool())
            openSalePopup(candidate);
        else
            stepRow(candidate, true);
    } else if (!params.value(QStringLiteral("variants")).toBool() && minusRect(event.index).contains(event.position)) {
        stepRow(candidate, false);
    }
}
