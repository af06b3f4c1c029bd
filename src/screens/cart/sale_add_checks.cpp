/*
 * Decides whether an add from the sale popup may go through, by running a chain of tests that ends
 * at the first one that fails. Most refusals raise an alert through the popup's callbacks before
 * returning false. The coupon question also ends the add: its answer can remove the coupon but
 * never resumes the add, so the user has to press again. Nothing in the popup's state is changed
 * here.
 */
#include "screens/cart/sale_add_checks.h"

#include "app/value_conversions.h"
#include "data/customer_switches.h"
#include "data/readers_units.h"
#include "lang/lang.h"
#include "sales/coupon_context.h"
#include "sales/coupon_records.h"
#include "sales/coupon_removal.h"
#include "sales/product_hook.h"
#include "sales/quantity_rules.h"
#include "ui/coupon_follow_up.h"
#include "ui/product_check_notice.h"
#include "ui/screen_callbacks.h"

namespace SaleAddChecks {

namespace {

// Lets every unit through when units are switched off or the article has none listed. Otherwise
// state.unit must be in a freshly read list, which catches a unit that has gone since the popup
// opened.
bool unitOffered(CouponContext &context, const SalePopupState &state)
{
    if (!context.app().settings.unidadesMedida)
        return true;
    const QList<SaleableUnit> units = UnitReaders::readSaleableUnits(context.app(), context.data(), state.params.codi);
    if (units.isEmpty())
        return true;
    for (const SaleableUnit &unit : units) {
        if (unit.unidadmedida == state.unit)
            return true;
    }
    return false;
}

// The change would break the applied coupon's objective: on yes the coupon goes, and the popup
// stays open for the change to be made again.
void askToRemoveCoupon(CouponContext &context, const ScreenCallbacks &callbacks)
{
    // The answer handler holds a pointer to the context, which must still exist when the button is
    // pressed; the callbacks are copied into it. The code is read before asking, so the coupon
    // removed is the one that was applied when the question was put.
    CouponContext *rules = &context;
    const QString code = CouponRecords::appliedCode(context.sales);
    callbacks.ask(CouponRemoval::removalQuestion(), [rules, callbacks, code](int button) {
        if (button == 0)
            CouponFollowUps::carryOut(rules->engine, callbacks, CouponRemoval::removeCoupon(*rules, code));
    });
}

bool mustBeMultiple(const CouponContext &context, const SalePopupState &state)
{
    return QuantityRules::soldInMultiples(context.app().settings, state.multiples);
}

} // namespace

void notify(const ScreenCallbacks &callbacks, const QString &titleKey, const QString &message)
{
    callbacks.ask({Lang::text(titleKey), message, {Lang::text(QStringLiteral("action_accept"))}});
}

bool mayAdd(CouponContext &context, const ScreenCallbacks &callbacks, const SalePopupState &state,
            const SaleResult &result, Form form)
{
    // Ends without an alert, so pressing add after C simply does nothing.
    if (result.quantity <= 0)
        return false;
    const QString &article = state.params.codi;
    // The setting is tested first, so stock plays no part without bloquearVentaSinStock. The stock
    // figure comes from the article record held in the state.
    if (context.app().settings.bloquearVentaSinStock
        && QuantityRules::exceedsStock(context.sales, state.article.number(QStringLiteral("existencias")), article,
                                       result.unit, result.quantity)) {
        notify(callbacks, QStringLiteral("action_add_to_cart"),
               Lang::text(QStringLiteral("error_product_out_of_stock")));
        return false;
    }
    if (!unitOffered(context, state)) {
        notify(callbacks, QStringLiteral("error_product_not_available"),
               Lang::text(QStringLiteral("error_product_not_available_description")));
        return false;
    }
    if (!ProductCheckNotice::passes(callbacks, ProductHook::check(context)))
        return false;
    // With a step of 6, a quantity of 12 passes, while 10 is refused with the 6 named in the
    // message. The grid form skips this test.
    if (form == Form::Quantity && mustBeMultiple(context, state)
        && !QuantityRules::isMultipleOf(result.quantity, state.step)) {
        notify(callbacks, QStringLiteral("action_added"),
               Lang::format(QStringLiteral("error_quantity_not_multiple"), {Values::valueText(state.step)}));
        return false;
    }
    // Comes last, so the user is asked to give up a coupon only for an add that has passed every
    // other test.
    if (shouldShowCoupons(context.app(), context.data())
        && !CouponRemoval::mayChangeAtOnce(context, article, result.quantity, result.unit)) {
        askToRemoveCoupon(context, callbacks);
        return false;
    }
    return true;
}

} // namespace SaleAddChecks
