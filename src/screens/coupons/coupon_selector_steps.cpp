// The selector's quantity steps, the sale popup for articles with variants, the product sheet,
// the progress button with its finishes, and the back button.
#include "screens/coupons/coupon_selector_scene.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/display/shape_objects.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/coupon_selector_params.h"
#include "modules/shell.h"
#include "sales/coupon_application.h"
#include "sales/coupon_choice_transfer.h"
#include "sales/coupon_records.h"
#include "sales/coupon_working_rows.h"
#include "sales/price_lookup.h"
#include "sales/product_hook.h"
#include "sales/sales_database.h"
#include "screens/coupons/candidate_row_parts.h"
#include "screens/coupons/selector_product_sheet.h"
#include "startup/application.h"
#include "ui/coupon_follow_up.h"
#include "ui/flat_button.h"
#include "ui/product_check_notice.h"
#include "ui/screen_context.h"
#include "ui/sign_in_gate.h"
#include "ui/ui_style.h"

#include <algorithm>

namespace {

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

// Shows a question with a single button. No answer handler is passed, so the calling code runs on
// at once and has to return by itself when the notice is a refusal.
void notice(const ScreenCallbacks &callbacks, const char *title, const char *message, const char *button)
{
    callbacks.ask({text(title), text(message), {text(button)}});
}

} // namespace

using CandidateRowParts::plain;

// The refusals of a plus, before anything is written.
bool CouponSelectorScene::mayAdd(double stock, double shownAfter)
{
    // m_targetReached comes from the last drawProgress. In the gifts step it means the exact
    // number is chosen, so one more plus would overshoot and make drawProgress start the choice
    // again from none.
    if (m_step == CouponCandidates::Step::Gifts && m_targetReached) {
        notice(callbacks(), "coupon_gifts", "coupon_maxium_gift_already_reached", "common_agree");
        return false;
    }
    // An article without enough stock is refused in words that say so.
    if (application().state().settings.bloquearVentaSinStock && stock < shownAfter) {
        // shownAfter is the total the article would have after the step, not the step itself. With
        // a stock of 5, going from 4 to 5 passes, while a step of 2 would give 6 and is refused.
        notice(callbacks(), "action_add_to_cart", "error_product_out_of_stock", "action_accept");
        return false;
    }
    // The product check comes last, so it is made only for a plus that the gift limit and the
    // stock have already let through.
    return ProductCheckNotice::passes(callbacks(), ProductHook::check(application().coupons()));
}

// Steps an article without variants. The starting quantity is read from the working rows on each
// call, not from what the table shows, so the row written stays the one source for the total, the
// mark and the progress.
void CouponSelectorScene::stepRow(int candidateIndex, bool up)
{
    if (candidateIndex < 0 || candidateIndex >= m_candidates.size())
        return;
    Application &app = application();
    CouponCandidate &candidate = m_candidates[candidateIndex];
    const QString code = candidate.article.codic_article;
    const double shown = CouponWorkingRows::total(app.sales(), m_coupon->Codigo, kind(), code);
    const double step = defaultQuantityForUnit(app.sales(), code, candidate.article.unidadmedida);
    // A minus at zero has nothing to take away: it clears the mark and redraws, but writes no
    // working row.
    if (!up && shown <= 0) {
        candidate.seleccionado = false;
        reloadTable();
        return;
    }
    // The check gets the total after the step and runs before the write, so a refused plus leaves
    // the working row, the mark and the table as they were.
    if (up && !mayAdd(candidate.article.existencias, shown + step))
        return;
    const double quantity = CouponWorkingRows::stepped(shown, step, up);
    CouponWorkingRows::write(app.sales(), CouponWorkingRows::RowKey::forArticle(m_coupon->Codigo, kind(), code),
                             quantity, candidate.preu);
    // The mark follows the quantity just written: a minus that reaches 0 also deselects the
    // candidate.
    candidate.seleccionado = quantity > 0;
    reloadTable();
}

// Steps one variant pair and returns the quantity its cell should show: the old one when a plus is
// refused, 0 when the row is empty or nothing is left to take. The keys read from row are those
// openSalePopup puts into it.
double CouponSelectorScene::stepCouponVariant(const QVariantMap &row, VariantStep step, double quantity,
                                              const QString &variant1, const QString &variant2)
{
    if (row.isEmpty())
        return 0;
    Application &app = application();
    const QString code = row.value(QStringLiteral("codi")).toString();
    const int candidateIndex = row.value(QStringLiteral("candidate")).toInt();
    // This is the article's total over its variants, whereas quantity belongs to one pair. Stock
    // is held against the total: with a stock of 10, a total of 9 and a step of 2, the plus is
    // refused (11) even if this pair stands at 3, and 3 is returned.
    const double articleTotal = CouponWorkingRows::total(app.sales(), m_coupon->Codigo, kind(), code);
    const double stepSize = row.value(QStringLiteral("cant_defecto")).toDouble();
    double result = quantity;
    if (step == VariantStep::Up) {
        if (!mayAdd(row.value(QStringLiteral("stock")).toDouble(), articleTotal + stepSize))
            return quantity;
        result = quantity + stepSize;
    } else {
        // With nothing chosen of the article, a minus answers 0 without writing or redrawing.
        if (articleTotal <= 0)
            return 0;
        // A step larger than the remaining quantity stops at 0: 1 less a step of 2 gives 0, not
        // -1.
        result = std::max(0.0, quantity - stepSize);
    }
    // An index outside the list gives a price of 0, and the same test below keeps the marks from
    // being touched.
    const double price =
        candidateIndex >= 0 && candidateIndex < m_candidates.size() ? m_candidates.at(candidateIndex).preu : 0;
    CouponWorkingRows::write(app.sales(),
                             CouponWorkingRows::RowKey::forVariant(m_coupon->Codigo, kind(), code, variant1, variant2),
                             result, price);
    // The total is read again after the write, because another variant can keep the article
    // selected: if this pair falls to 0 while a second one holds 2, the mark stays.
    if (candidateIndex >= 0 && candidateIndex < m_candidates.size())
        m_candidates[candidateIndex].seleccionado =
            CouponWorkingRows::total(app.sales(), m_coupon->Codigo, kind(), code) > 0;
    reloadTable();
    return result;
}

// The variant grid's answer: each cell's quantity becomes the working row of its variant pair.
void CouponSelectorScene::writeGrid(const SaleResult &result)
{
    Application &app = application();
    // The result names its article by code, so the candidate is looked up by code too. A result
    // for an article that is not in the list is dropped without a write.
    const auto candidate = std::find_if(m_candidates.begin(), m_candidates.end(), [&result](const CouponCandidate &c) {
        return c.article.codic_article == result.article;
    });
    if (candidate == m_candidates.end())
        return;
    const double before = CouponWorkingRows::total(app.sales(), m_coupon->Codigo, kind(), result.article);
    // The product check is needed only when the grid raises the article's total. From 3 to 4 it is
    // asked and can stop the write; from 3 to 2, or a mere shift between variants, passes without
    // it.
    if (result.quantity > before && !ProductCheckNotice::passes(callbacks(), ProductHook::check(app.coupons())))
        return;
    CouponWorkingRows::writeVariants(app.sales(), m_coupon->Codigo, kind(), result.article, result.variants,
                                     candidate->preu);
    const double after = CouponWorkingRows::total(app.sales(), m_coupon->Codigo, kind(), result.article);
    // The loop goes through the whole list instead of stopping at the first match, so entries
    // sharing the article code end up with the same mark.
    for (CouponCandidate &each : m_candidates) {
        if (each.article.codic_article == result.article)
            each.seleccionado = after > 0;
    }
}

void CouponSelectorScene::openSalePopup(int candidateIndex)
{
    // The variants are chosen for a customer: without one, the sign-in comes first.
    if (!SignInGate::passes(engine(), application().state()))
        return;
    // The index is used unchecked from here on, so the caller has to pass one that lies within
    // m_candidates.
    const CouponCandidate &candidate = m_candidates.at(candidateIndex);
    const int row = rowOfCandidate(candidateIndex);
    SaleParams params;
    params.codi = candidate.article.codic_article;
    params.preu = CouponCandidates::shownPrice(application().sales(), candidate);
    params.bajoPedido = candidate.article.BajoPedido.value_or(false);
    params.rowid = -1;
    // The popup is told the step as a number: 1 for gifts, 0 for the objective products.
    params.tipoSeleccionCupon = m_step == CouponCandidates::Step::Gifts ? 1 : 0;
    params.cupon = {{QStringLiteral("Codigo"), m_coupon->Codigo}, {QStringLiteral("Nombre"), m_coupon->Nombre}};
    // A candidate with no row in the table (-1) starts from an empty map. The four inserts come
    // after the copy, so they win over equal keys of the row; stepCouponVariant later reads
    // exactly these four.
    params.row = row >= 0 ? m_table->rowOptions(row).params : QVariantMap{};
    params.row.insert(QStringLiteral("codi"), params.codi);
    params.row.insert(QStringLiteral("candidate"), candidateIndex);
    params.row.insert(QStringLiteral("stock"), candidate.article.existencias);
    params.row.insert(QStringLiteral("cant_defecto"), candidate.article.cant_defecto);
    m_popupOpen = engine().scenes().showOverlay(SceneNames::salePopup, {SceneEffect::SlideUp, 200, params.toParams()});
}

void CouponSelectorScene::openProductSheet(const QString &article)
{
    const int step = m_step == CouponCandidates::Step::Gifts ? 1 : 0;
    // Set before the sheet hides this scene, so the hide keeps the choice.
    m_keepState = true;
    // Back from the sheet on the step it was on: no step named.
    const CouponSelectorParams back{QVariant::fromValue(m_coupon), std::nullopt, std::nullopt};
    // When the sheet does not open, the flag is taken back, otherwise the next ordinary hide would
    // keep the choice as well.
    if (!SelectorProductSheet::open(engine(), callbacks(), application(), article, step, back.toParams()))
        m_keepState = false;
}

// Recounts the choice and draws the button for it. It also sets m_current and m_targetReached, on
// which mayAdd and finish rely, so it has to run after a quantity changes for those two to judge
// rightly.
void CouponSelectorScene::drawProgress()
{
    // The parts are held by QPointer, so those already destroyed with their view read as null and
    // are skipped.
    for (const QPointer<DisplayObject> &part : std::as_const(m_progressParts)) {
        if (part)
            part->removeSelf();
    }
    m_progressParts.clear();
    // Without a target there is no progress to draw. Returning here also guarantees that the
    // division for the band further down never has a divisor of 0.
    if (m_target <= 0 || m_candidates.isEmpty())
        return;
    Application &app = application();
    m_current = CouponWorkingRows::total(app.sales(), m_coupon->Codigo, kind());
    // The objective is met from the target upwards, gifts only by the exact number: with a target
    // of 3, a total of 4 completes the objective but is too many gifts.
    if (m_step == CouponCandidates::Step::Objective) {
        m_targetReached = m_current >= m_target;
    } else {
        m_targetReached = m_current == m_target;
        if (m_current > m_target) {
            // Too many gifts: they are chosen again from none.
            CouponWorkingRows::zero(app.sales(), m_coupon->Codigo, kind());
            m_current = 0;
            for (CouponCandidate &candidate : m_candidates)
                candidate.seleccionado = false;
        }
    }
    const EditionSettings &settings = app.state().settings;
    // The label is put together after the recount, so a gift choice that was just reset already
    // shows 0 here.
    QString label = plain(m_current) + QLatin1Char(' ') + Lang::lower(text("of")) + QLatin1Char(' ') + plain(m_target)
        + QLatin1Char(' ') + Lang::lower(text("slected_products"));
    if (m_targetReached)
        label += QStringLiteral("  >");
    TextObject::Style style = UiStyle::text(app.state(), 15, Qt::white);
    style.bold = true;
    auto *button = new FlatButton(&view(), m_progressRect.size(), label, style,
                                  UiStyle::color(settings.colorBarra, m_targetReached ? 1.0 : 0.9));
    button->setPos(m_progressRect.topLeft());
    // The flag is read when the button is released, not when it is drawn. Before the target is
    // reached a tap does nothing.
    button->setOnRelease([this] {
        if (m_targetReached)
            finish();
    });
    m_progressButton = button;
    m_progressParts.append(button);
    // The band shows the share still growing: 2 of 4 fills half the button's width. It is anchored
    // at its bottom left corner, so its height of 4 lies inside the button's lower edge.
    if (!m_targetReached) {
        const double share = std::clamp(m_current / m_target, 0.0, 1.0);
        auto *band = new RectObject(&view(), QSizeF(m_progressRect.width() * share, 4));
        band->setAnchor(0, 1);
        band->setPos(m_progressRect.left(), m_progressRect.bottom());
        band->setFillColor(UiStyle::color(settings.colorBarra));
        m_progressParts.append(band);
    }
}

// The gifts step is tested first: a coupon with TipoRegalo "1" would otherwise be sent to the
// gifts step again from that very step and never finish.
void CouponSelectorScene::finish()
{
    if (m_step == CouponCandidates::Step::Gifts)
        finishGifts();
    else if (m_coupon->TipoRegalo == QLatin1String("1"))
        switchStep(CouponCandidates::Step::Gifts);
    else
        finishObjective();
}

void CouponSelectorScene::finishObjective()
{
    Application &app = application();
    // The choice is transferred before an edited coupon is applied again below, so that the
    // application works on the new choice.
    CouponChoiceTransfer::finishObjective(app.coupons(), *m_coupon, m_editing);
    // The selector closes at once: the notice and the cart come after it, over the info page.
    if (m_editing)
        CouponFollowUps::carryOutAfterLeaving(engine(), CouponApplication::apply(app.coupons(), m_coupon, {}));
    // The info page is addressed by position, so the code is turned into an index. A coupon that
    // is not found passes an invalid QVariant instead of a wrong index such as 0.
    const std::optional<qsizetype> index = CouponRecords::indexByCode(app.data(), m_coupon->Codigo);
    leaveTo(SceneNames::couponInfo, {{QStringLiteral("index"), index ? QVariant(*index) : QVariant()}});
}

void CouponSelectorScene::finishGifts()
{
    Application &app = application();
    // The transfer runs as the argument, so it has already been attempted when its result is
    // judged. A refusal returns before the notice and leaves the selector open.
    if (!ProductCheckNotice::passes(callbacks(), CouponChoiceTransfer::finishGifts(app.coupons(), *m_coupon)))
        return;
    // Told before the scene leaves: nothing of it is touched after that.
    notice(callbacks(), "coupon_action_apply_coupon", "coupon_applied", "action_accept");
    leaveTo(SceneNames::cart, {});
}

// From the objective step this leaves for the info page; from the gifts step it only returns to
// the objective step, so leaving from there takes two backs.
void CouponSelectorScene::goBack()
{
    Application &app = application();
    if (m_step == CouponCandidates::Step::Objective) {
        // A new choice is given up and its working rows go with it. During an edit they stay.
        if (!m_editing)
            CouponWorkingRows::remove(app.sales(), m_coupon->Codigo);
        const std::optional<qsizetype> index = CouponRecords::indexByCode(app.data(), m_coupon->Codigo);
        leaveTo(SceneNames::couponInfo, {{QStringLiteral("index"), index ? QVariant(*index) : QVariant()}});
        return;
    }
    // The gift rows are dropped only while the cart has no line of this coupon. Naming the kind
    // limits the removal to gifts, so the objective products are still chosen when their step
    // opens again.
    if (!CouponWorkingRows::cartHasCouponLine(app.sales(), m_coupon->Codigo))
        CouponWorkingRows::remove(app.sales(), m_coupon->Codigo, CouponWorkingRows::giftKind);
    switchStep(CouponCandidates::Step::Objective);
}

// Changing the step means going to this same scene again with the other step named in its
// parameters. The coupon travels along, and the slide direction tells forwards from back.
void CouponSelectorScene::switchStep(CouponCandidates::Step step)
{
    const bool forwards = step == CouponCandidates::Step::Gifts;
    engine().scenes().gotoScene(
        name(),
        {forwards ? SceneEffect::SlideLeft : SceneEffect::SlideRight, 250,
         CouponSelectorParams{QVariant::fromValue(m_coupon),
                              forwards ? CouponSelectorParams::gifts : CouponSelectorParams::objectiveProducts, false}
             .toParams()});
}
