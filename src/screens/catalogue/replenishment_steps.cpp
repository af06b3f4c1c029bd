/*
 * Turns presses on a row's plus and minus into changes of the cart line. A map keyed by article
 * and unit stands between the two: a minus parks its quantity there until its timer writes it, and
 * a plus drops the parked entry before writing directly. An entry whose timer is 0 belongs to a
 * coupon question that is still open. Both ways of writing end in afterWrite(), which redraws the
 * rows and updates the applied coupon; flush() writes early and leaves the drawing out.
 */
#include "screens/catalogue/replenishment_steps.h"

#include "data/customer_switches.h"
#include "engine/platform/alerts.h"
#include "lang/lang.h"
#include "sales/coupon_application.h"
#include "sales/coupon_context.h"
#include "sales/coupon_records.h"
#include "sales/coupon_removal.h"
#include "sales/product_hook.h"
#include "sales/quantity_rules.h"
#include "sales/variant_lines.h"
#include "ui/coupon_follow_up.h"
#include "ui/product_check_notice.h"

ReplenishmentSteps::ReplenishmentSteps(const ScreenCallbacks &callbacks, CouponContext &coupons, Hooks hooks)
    : m_callbacks(callbacks)
    , m_coupons(coupons)
    , m_hooks(std::move(hooks))
{
}

std::optional<double> ReplenishmentSteps::pending(const QString &article, const QString &unit) const
{
    const auto found = m_pending.constFind(Key(article, unit));
    if (found == m_pending.constEnd())
        return std::nullopt;
    return found->quantity;
}

double ReplenishmentSteps::shownQuantity(const Key &key, const ReplenishmentValues &values) const
{
    // A waiting quantity wins over the cart's, so presses build on each other: with 5 in the cart
    // and 4 waiting, the next press steps from 4.
    return pending(key.first, key.second).value_or(values.cartQuantity);
}

void ReplenishmentSteps::up(const Article &article, const ReplenishmentValues &values)
{
    const Key key(article.codic_article, values.unit);
    const double quantity = Replenishment::steppedQuantity(shownQuantity(key, values), values.step, true);
    // A refused plus returns before anything is touched, so a minus that is still waiting keeps
    // its timer and is written as usual.
    if (!mayAdd(article, values.unit, quantity))
        return;
    // Must come before the write: a minus timer left running would fire later and put its older
    // quantity over this one.
    cancel(key);
    write(key, quantity);
    afterWrite();
}

bool ReplenishmentSteps::mayAdd(const Article &article, const QString &unit, double quantity)
{
    // The stock question comes first and depends on the setting; the product check below runs only
    // when the stock does not stop the plus.
    if (m_coupons.app().settings.bloquearVentaSinStock
        && QuantityRules::exceedsStock(m_coupons.sales, article.existencias, article.codic_article, unit, quantity)) {
        const auto text = [](const char *key) { return Lang::text(QString::fromLatin1(key)); };
        m_callbacks.ask({text("action_add_to_cart"), text("error_product_out_of_stock"), {text("action_accept")}});
        return false;
    }
    return ProductCheckNotice::passes(m_callbacks, ProductHook::check(m_coupons));
}

void ReplenishmentSteps::down(const Article &article, const ReplenishmentValues &values)
{
    const Key key(article.codic_article, values.unit);
    const double before = shownQuantity(key, values);
    // A waiting 0 counts too, so pressing on at zero neither restarts the timer nor asks again.
    if (before == 0)
        return;
    const double quantity = Replenishment::steppedQuantity(before, values.step, false);
    if (shouldShowCoupons(m_coupons.app(), m_coupons.data())
        && CouponRemoval::changeBreaksObjective(m_coupons, key.first, quantity, key.second)) {
        askAboutCoupon(key, quantity);
        return;
    }
    schedule(key, quantity);
}

// The question shows the new quantity; "no" brings the old one back and writes nothing.
void ReplenishmentSteps::askAboutCoupon(const Key &key, double quantity)
{
    cancel(key);
    // Timer 0 means that no write is scheduled: cancel() then has no timer to end, and flush()
    // drops the entry instead of writing it.
    m_pending.insert(key, Pending{quantity, 0});
    m_hooks.refreshRows();
    m_callbacks.ask(CouponRemoval::removalQuestion(), [this, key](int button) {
        // A plus, forget() or flush() may have removed the entry while the question was open; the
        // answer then changes neither coupon nor cart.
        if (!m_pending.contains(key))
            return;
        // Only button 0 agrees. Without the entry the row falls back to the cart's quantity.
        if (button != 0) {
            m_pending.remove(key);
            m_hooks.refreshRows();
            return;
        }
        CouponFollowUps::carryOut(m_coupons.engine, m_callbacks,
                                  CouponRemoval::removeCoupon(m_coupons, CouponRecords::appliedCode(m_coupons.sales)));
        // The quantity is copied out of the map before schedule() runs, because its cancel()
        // erases this very entry.
        schedule(key, m_pending.value(key).quantity);
    });
}

void ReplenishmentSteps::schedule(const Key &key, double quantity)
{
    // Ends the timer of the press before: with presses at 0 and 100 ms, a single write follows at
    // 250 ms.
    cancel(key);
    const TimerId timer = m_callbacks.later(writeDelayMs, [this, key] { writeDelayed(key); });
    m_pending.insert(key, Pending{quantity, timer});
    m_hooks.refreshRows();
}

// A minus is written only to the line it was made on: the article's line in that unit.
void ReplenishmentSteps::writeDelayed(const Key &key)
{
    // The entry leaves the map first, so the refresh in afterWrite() shows what the cart really
    // holds, even if the line was left alone.
    writePending(key);
    m_hooks.cartChanged();
    afterWrite();
}

bool ReplenishmentSteps::writePending(const Key &key)
{
    const double quantity = m_pending.take(key).quantity;
    const auto line = VariantLines::variantLineIndex(m_coupons.data(), key.first, QString(), QString());
    if (!line || m_coupons.data().cartLines.at(*line).unidadmedida != key.second)
        return false;
    VariantLines::writeVariantQuantity(m_coupons.sales,
                                       {key.first, QString(), QString(), QString(), QString(), key.second}, quantity);
    return true;
}

// Calcula. An article sold without variants has both variant codes empty.
void ReplenishmentSteps::write(const Key &key, double quantity)
{
    VariantLines::writeVariantQuantity(m_coupons.sales,
                                       {key.first, QString(), QString(), QString(), QString(), key.second}, quantity);
    m_hooks.cartChanged();
}

void ReplenishmentSteps::afterWrite()
{
    m_hooks.refreshRows();
    if (shouldShowCoupons(m_coupons.app(), m_coupons.data()))
        static_cast<void>(CouponApplication::updateApplied(m_coupons)); // a refresh: nothing to tell
}

void ReplenishmentSteps::cancel(const Key &key)
{
    const auto found = m_pending.find(key);
    if (found == m_pending.end())
        return;
    if (found->timer != 0)
        m_callbacks.cancel(found->timer);
    m_pending.erase(found);
}

void ReplenishmentSteps::flush()
{
    bool written = false;
    // The keys are copied because the loop takes entries out of the map as it goes.
    const QList<Key> keys = m_pending.keys();
    for (const Key &key : keys) {
        const TimerId timer = m_pending.value(key).timer;
        if (timer == 0) {
            m_pending.remove(key); // a coupon question still open: nothing was agreed
            continue;
        }
        m_callbacks.cancel(timer);
        // The call stands left of the || so that it runs for each key; the other way round, one
        // successful write would skip those after it.
        written = writePending(key) || written;
    }
    if (written && shouldShowCoupons(m_coupons.app(), m_coupons.data()))
        static_cast<void>(CouponApplication::updateApplied(m_coupons)); // a refresh: nothing to tell
}

void ReplenishmentSteps::forget(const QString &article)
{
    const QList<Key> keys = m_pending.keys();
    for (const Key &key : keys) {
        // The unit is part of the key, so one article can have several entries waiting.
        if (key.first == article)
            cancel(key);
    }
}
