// The promotions scene's rules: the draw-time quantities, the progress towards the line's
// target with its bar, the plus and minus, the finish into the cart and the back button.
#include "screens/coupons/promo_selector_scene.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/display/shape_objects.h"
#include "engine/widgets/table_view.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/promo_selector_params.h"
#include "sales/price_lookup.h"
#include "sales/product_hook.h"
#include "sales/promotion_cart_transfer.h"
#include "sales/promotion_working_rows.h"
#include "screens/coupons/candidate_row_parts.h"
#include "startup/application.h"
#include "ui/flat_button.h"
#include "ui/product_check_notice.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

#include <algorithm>

namespace {

void notice(const ScreenCallbacks &callbacks, const QString &title, const char *message, const char *button)
{
    callbacks.ask({title, Lang::text(QString::fromLatin1(message)), {Lang::text(QString::fromLatin1(button))}});
}

} // namespace

double PromoSelectorScene::fillWidth() const
{
    if (m_progress.met)
        return 0;
    return m_progressRect.width() * PromotionProgress::filledShare(m_sum, m_progress.shownTarget);
}

// The rules applied as a candidate's row is drawn: its quantity, the step's target from the
// first candidate that gives one, and the quantity fixed and lone candidates always hold.
double PromoSelectorScene::applyDrawRules(PromoCandidate &candidate)
{
    SalesContext &sales = application().sales();
    const PromotionWorkingRows::RowKey row{m_key, candidate.article.codic_article, candidate.fijo, lineType()};
    double quantity = PromotionWorkingRows::quantity(sales, row);
    if (!(m_progress.target > 0) && (!candidate.fijo || m_freeRows == 0)) {
        m_progress.target = candidate.CANTIDAD;
        m_progress.shownTarget = m_progress.target * m_progress.multiplier;
    }
    const bool lone = m_candidates.size() == 1 && (quantity == 0 || !PromotionWorkingRows::exists(sales, row));
    if (candidate.fijo || lone) {
        const double automatic = candidate.CANTIDAD * m_progress.multiplier;
        if (quantity != automatic || !PromotionWorkingRows::exists(sales, row))
            PromotionWorkingRows::set(sales, row, automatic, candidate.preuLinPromo);
        quantity = automatic;
        candidate.seleccionado = true;
    }
    return quantity;
}

// addSeguimiento: once per redraw, after the first row that knows the target.
void PromoSelectorScene::evaluateProgress()
{
    SalesContext &sales = application().sales();
    m_sum = PromotionWorkingRows::total(sales, m_key, lineType());
    m_progress = PromotionProgress::evaluate(m_progress, m_kind, m_step, m_sum);
    const std::optional<double> limit = PromotionProgress::giftLimit(m_progress, m_kind);
    if (m_step == PromotionCandidates::Step::Gifts && limit && m_sum > *limit) {
        // More gifts than the line gives: the free ones are chosen again from none.
        PromotionWorkingRows::zeroFree(sales, m_key, lineType());
        m_sum = PromotionWorkingRows::total(sales, m_key, lineType());
        m_progress = PromotionProgress::evaluate(m_progress, m_kind, m_step, m_sum);
        for (PromoCandidate &candidate : m_candidates) {
            if (!candidate.fijo)
                candidate.seleccionado = false;
        }
        // Not from inside the row being drawn; the redraw does not evaluate again.
        callbacks().later(0, [this] {
            if (m_table)
                m_table->reloadData();
        });
    }
    drawProgress();
}

void PromoSelectorScene::drawProgress()
{
    for (const QPointer<DisplayObject> &part : std::as_const(m_progressParts)) {
        if (part)
            part->removeSelf();
    }
    m_progressParts.clear();
    const AppState &state = application().state();
    const QColor barColour = UiStyle::color(state.settings.colorBarra);
    if (!m_progress.met) {
        auto *fill = new RectObject(&view(), QSizeF(fillWidth(), m_progressRect.height()));
        fill->setAnchor(0, 0);
        fill->setPos(m_progressRect.topLeft());
        fill->setFillColor(barColour);
        m_progressParts.append(fill);
    }
    // These words are the same in every language.
    QString label = CandidateRowParts::plain(m_sum) + QStringLiteral(" de ")
        + CandidateRowParts::plain(m_progress.shownTarget) + QStringLiteral(" productos seleccionados");
    if (m_progress.met)
        label += QStringLiteral("  >");
    auto *button = new FlatButton(&view(), m_progressRect.size(), label, UiStyle::text(state, 10, Qt::white),
                                  UiStyle::color(state.settings.colorBarra, m_progress.met ? 1.0 : 0.9));
    button->setPos(m_progressRect.topLeft());
    button->setOnRelease([this] {
        if (m_progress.met)
            finish();
    });
    m_progressParts.append(button);
}

// The refusals of a plus, before anything is written.
bool PromoSelectorScene::mayAdd(const PromoCandidate &candidate, double after)
{
    Application &app = application();
    if (m_step == PromotionCandidates::Step::Gifts) {
        const std::optional<double> limit = PromotionProgress::giftLimit(m_progress, m_kind);
        const double sumAfter = m_sum
            + (after
               - PromotionWorkingRows::quantity(app.sales(),
                                                {m_key, candidate.article.codic_article, false, lineType()}));
        // A step past the gifts the line gives would throw the whole choice away: refused.
        if (m_progress.met || (m_progress.target > 0 && limit && sumAfter > *limit)) {
            notice(callbacks(), Lang::text(QStringLiteral("promotion_gift")), "coupon_maxium_gift_already_reached",
                   "common_agree");
            return false;
        }
    }
    if (app.state().settings.bloquearVentaSinStock && candidate.article.existencias < after) {
        notice(callbacks(), Lang::text(QStringLiteral("action_add")), "error_product_not_available", "action_accept");
        return false;
    }
    return ProductCheckNotice::passes(callbacks(), ProductHook::check(app.coupons()));
}

void PromoSelectorScene::stepCandidate(int candidateIndex, bool up)
{
    SalesContext &sales = application().sales();
    PromoCandidate &candidate = m_candidates[candidateIndex];
    const PromotionWorkingRows::RowKey row{m_key, candidate.article.codic_article, false, lineType()};
    const double shown = PromotionWorkingRows::quantity(sales, row);
    const double step = defaultQuantityForUnit(sales, candidate.article.codic_article, candidate.article.unidadmedida);
    if (!up && shown <= 0) {
        candidate.seleccionado = false;
        redraw();
        return;
    }
    if (up && !mayAdd(candidate, shown + step))
        return;
    const double quantity = up ? shown + step : std::max(0.0, shown - step);
    PromotionWorkingRows::writeFree(sales, row, quantity, candidate.preuLinPromo);
    candidate.seleccionado = quantity > 0;
    redraw();
}

void PromoSelectorScene::finish()
{
    if (m_step == PromotionCandidates::Step::Products && PromotionCandidates::hasGiftRows(application().sales(), m_key))
        switchStep(PromotionCandidates::Step::Gifts);
    else
        putIntoCart();
}

void PromoSelectorScene::putIntoCart()
{
    const PromotionCartTransfer::Result result = PromotionCartTransfer::putIntoCart(application().coupons(), m_key);
    switch (result.outcome) {
    case PromotionCartTransfer::Outcome::Refused:
        ProductCheckNotice::tell(callbacks(), result.notice);
        return;
    case PromotionCartTransfer::Outcome::Ended: {
        // The day ended while the customer chose: the cart is left as it was. Told before the
        // scene leaves: nothing of it is touched after that.
        notice(callbacks(), m_title, "promotion_not_available", "common_agree");
        leaveToEntry();
        return;
    }
    case PromotionCartTransfer::Outcome::Added:
        leaveTo(m_enteredFrom == SceneNames::productSheet || m_enteredFrom.isEmpty() ? SceneNames::home
                                                                                     : m_enteredFrom);
        return;
    }
}

void PromoSelectorScene::goBack()
{
    SalesContext &sales = application().sales();
    if (m_step == PromotionCandidates::Step::Products) {
        if (!m_editing)
            PromotionWorkingRows::remove(sales, m_key);
        leaveTo(SceneNames::home);
        return;
    }
    if (!PromotionWorkingRows::cartHoldsLine(sales, m_key))
        PromotionWorkingRows::remove(sales, m_key, PromotionCandidates::lineType(PromotionCandidates::Step::Gifts));
    switchStep(PromotionCandidates::Step::Products);
}

void PromoSelectorScene::switchStep(PromotionCandidates::Step step)
{
    const bool forwards = step == PromotionCandidates::Step::Gifts;
    const PromoSelectorParams params{m_key.code, m_key.line, forwards ? 1 : 0, false};
    // The scene shows itself again: it stays on the line it was entered for.
    m_switchingStep = true;
    engine().scenes().gotoScene(name(),
                                {forwards ? SceneEffect::SlideLeft : SceneEffect::SlideRight, 250, params.toParams()});
    m_switchingStep = false;
}
