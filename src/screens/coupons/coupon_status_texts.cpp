/*
 * Turns a coupon's limits, use counts and objective into the sentences of its detail page, and
 * pairs the rule sentences with whether they allow the coupon. It keeps no state: each function
 * works from its arguments and looks its words up by key. Both use counts go through one helper
 * that words the remaining uses, and the objective sentence relies on the same test that decides
 * on the add-products button.
 */
#include "screens/coupons/coupon_status_texts.h"

#include "app/value_conversions.h"
#include "lang/lang.h"
#include "sales/coupon_records.h"

namespace CouponStatusTexts {

namespace {

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

// "C/N <label>: <remark>" for a limit N above 0 with C uses made.
Status limited(qint64 limit, qint64 made, const QString &label, const char *lastUse, const char *lastUses,
               const QString &ranOut)
{
    // With a limit of 5 and 3 uses made, the text starts "3/5" and 2 uses are left. At 4 made the
    // last-use wording appears; at 5 or more nothing is left, and the status no longer allows the
    // coupon.
    const qint64 left = limit - made;
    const QString head = QStringLiteral("%1/%2 ").arg(made).arg(limit) + label + QStringLiteral(": ");
    if (left == 1)
        return {head + text(lastUse), true};
    if (left > 1)
        return {head + Lang::format(QString::fromLatin1(lastUses), {QString::number(left)}), true};
    return {head + ranOut, false};
}

// A value of the objective as the sentence shows it: whole numbers plainly, amounts with two
// decimals.
QString objectiveValue(const Coupon &coupon, double value)
{
    // With kind "2" a value of 12.5 reads "12.50". Otherwise up to 12 significant digits are shown
    // without trailing zeros, so 3.0 reads "3" and 2.5 stays "2.5".
    if (coupon.TipoObjetivo == QLatin1String("2"))
        return QString::number(value, 'f', 2);
    return QString::number(value, 'g', 12);
}

} // namespace

Status customerUses(const Coupon &coupon, bool serverConfigured)
{
    const QString label = text("coupon_individual_uses");
    // Tested before the limit, so with a server an unknown count blocks even a coupon that has no
    // limit on its uses.
    if (!coupon.countUsos && serverConfigured)
        return {label + QStringLiteral(": ") + text("coupon_error_network_uses"), false};
    if (coupon.NumeroUsos > 0) {
        return limited(coupon.NumeroUsos, coupon.countUsos.value_or(0), label, "coupon_uses_info_individual_last_use",
                       "coupon_uses_info_individual_last_uses",
                       text("coupon_error_ran_out_individual_uses") + QLatin1Char('.'));
    }
    return {label + QStringLiteral(": ") + text("coupon_no_limit_on_usage"), true};
}

std::optional<Status> globalUses(const Coupon &coupon)
{
    // Zero and negative limits differ here: 0 gives no row at all, while a negative value falls
    // through to the sentence that there is no limit.
    if (coupon.NumeroUsosGlobal == 0)
        return std::nullopt;
    const QString label = text("coupon_global_uses");
    if (coupon.NumeroUsosGlobal > 0) {
        // A missing global count reads as 0 uses made.
        return limited(coupon.NumeroUsosGlobal, coupon.countUsosGlobal.value_or(0), label,
                       "coupon_uses_info_global_last_use", "coupon_uses_info_global_last_uses",
                       text("coupon_error_ran_out_global_uses"));
    }
    return Status{label + QStringLiteral(": ") + text("coupon_no_limit_on_usage"), true};
}

bool choosesArticles(const Coupon &coupon)
{
    const QString detail = CouponRecords::objectiveDetailKind(coupon.TipoObjetivo);
    // The order of the tests matters: first() may only be called on a list that has an entry.
    return !detail.isEmpty() && !coupon.Objetivo.isEmpty() && coupon.Objetivo.first().Tipo == detail;
}

QString objective(const Coupon &coupon, const ObjectiveStatus &status)
{
    const QString &kind = coupon.TipoObjetivo;
    QString pattern;
    if (kind == QLatin1String("1-1") || kind == QLatin1String("2") || kind == QLatin1String("3")) {
        // The key is the kind without its hyphen, so "1-1" looks up coupon_requirements_op11. The
        // kind is copied first because remove() changes the string it is called on.
        pattern = Lang::text(QStringLiteral("coupon_requirements_op") + QString(kind).remove(QLatin1Char('-')));
    } else if (choosesArticles(coupon)) {
        // These kinds have up to two wordings under one key: the first for a single listed entry,
        // the second for several. If there is only one, it serves both.
        const QStringList pair =
            Lang::texts(QStringLiteral("coupon_requirements_op") + QString(kind).remove(QLatin1Char('-')));
        if (!pair.isEmpty())
            pattern = coupon.Objetivo.size() > 1 && pair.size() > 1 ? pair.at(1) : pair.first();
    }
    if (pattern.isEmpty())
        return {};
    return Lang::fillPlaceholders(
        pattern, {objectiveValue(coupon, status.countObjetivosOK), objectiveValue(coupon, status.valorObjetivo)});
}

Status oneCoupon(const Coupon &coupon, const QString &appliedCode)
{
    if (appliedCode.isEmpty())
        return {text("coupon_unic_info_can_apply"), true};
    if (appliedCode == coupon.Codigo)
        return {text("coupon_unic_info_applied"), true};
    return {text("coupon_unic_info_cant_apply"), false};
}

QString applyLabel(const Coupon &coupon, const QString &appliedCode)
{
    // The same three cases as in oneCoupon: no coupon applied, this one applied, another one
    // applied.
    const char *key = appliedCode.isEmpty() ? "coupon_action_apply_coupon"
        : appliedCode == coupon.Codigo      ? "coupon_action_edit"
                                            : "coupon_action_error_not_applicable";
    return Lang::upper(text(key));
}

} // namespace CouponStatusTexts
