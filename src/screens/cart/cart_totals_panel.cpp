/*
 * Builds the text lines of the totals panel from either a stored document or the cart being built.
 * The source is first reduced to one set of plain amounts, in which whatever the source lacks
 * stays zero, so the same sums serve both cases. Shipping is added ahead of them by its own rules,
 * and nothing is drawn or changed here.
 */
#include "screens/cart/cart_totals_panel.h"

#include "app/value_conversions.h"
#include "lang/lang.h"
#include "sales/order_payment.h"
#include "sales/sales_numbers.h"

namespace {

QString text(const char *key)
{
    return Lang::text(QString::fromLatin1(key));
}

QString amount(double value)
{
    return SalesNumbers::amountText(value);
}

// The common form of both sources. The zero defaults matter: a document fills in three amounts
// only, so its discounts and coupon drop out of the sums.
struct Amounts
{
    double total = 0;
    double descPP = 0;
    double descCial = 0;
    double iva = 0;
    double importeTotal = 0;
    double couponDiscount = 0;
    double couponTax = 0;
    QString couponCode;
};

Amounts amountsOf(const DataState &data, const std::optional<CartTotalsPanel::DocumentAmounts> &document)
{
    Amounts amounts;
    if (document) {
        amounts.total = document->total;
        amounts.iva = document->total_iva;
        amounts.importeTotal = document->Importe_total;
        return amounts;
    }
    const CartHeader &header = data.cartHeader;
    amounts.total = header.total;
    amounts.descPP = header.total_descPP;
    amounts.descCial = header.total_descCIAL;
    amounts.iva = header.total_iva;
    amounts.importeTotal = header.Importe_total;
    if (data.appliedCoupon) {
        const OrderPayment::CouponDeduction deduction = OrderPayment::couponDeduction(data);
        amounts.couponDiscount = deduction.discount;
        amounts.couponTax = deduction.taxes;
        amounts.couponCode = data.appliedCoupon->Codigo;
    }
    return amounts;
}

// A document gets one line, and only if it carries a shipping amount; a stored zero still counts
// as one. The cart gets two lines when the edition charges shipping, both zero while the charge
// does not apply.
void addShipping(QList<CartTotalsPanel::Line> &lines, const AppState &app, const DataState &data,
                 const std::optional<CartTotalsPanel::DocumentAmounts> &document)
{
    using CartTotalsPanel::Entry;
    const QString label = text("document_detail_shipping_costs");
    if (document) {
        if (document->shipping)
            lines.append({Entry::Shipping, label + QStringLiteral(" impuestos incl."), amount(*document->shipping)});
        return;
    }
    if (!app.settings.pagoPortesAgencia)
        return;
    const ShippingCharges &shipping = data.shippingCharges;
    QString suffix;
    if (shipping.importe_limite != 0)
        suffix = QStringLiteral(" (") + text("amount_lower_than_lowercase") + QLatin1Char(' ')
            + Values::valueText(shipping.importe_limite) + QStringLiteral(" €)");
    // In cents, as the order's total takes the shipping: the rows add up to it.
    lines.append(
        {Entry::Shipping, label + suffix, amount(shipping.aplica ? SalesNumbers::roundedAmount(shipping.base) : 0)});
    // The tax is the difference of two rounded amounts, not a rounded difference. For a base of
    // 4.136 and 5.00456 with tax, the lines are 4.14 and 0.86, which add up to 5.00; rounding the
    // tax by itself would give 0.87 and a sum of 5.01.
    lines.append({Entry::ShippingTaxes, text("document_detail_shipping_taxes"),
                  amount(shipping.aplica ? SalesNumbers::roundedAmount(shipping.importe)
                                 - SalesNumbers::roundedAmount(shipping.base)
                                         : 0)});
}

} // namespace

namespace CartTotalsPanel {

QList<Line> lines(const AppState &app, const DataState &data, const std::optional<DocumentAmounts> &document,
                  bool withEuro)
{
    const Amounts a = amountsOf(data, document);
    QList<Line> result;
    addShipping(result, app, data, document);
    // The header's total is already net of both discounts, so they are added back. With a total of
    // 90 and discounts of 4 and 6 the subtotal is 100; a coupon of 10 makes the discounts 20 and
    // the base 80.
    result.append({Entry::Subtotal, text("document_detail_subtotal"), amount(a.total + a.descPP + a.descCial)});
    if (a.couponDiscount > 0) {
        result.append({Entry::Discounts,
                       text("document_detail_discounts") + QStringLiteral(" + ") + text("common_coupon")
                           + QLatin1Char(' ') + a.couponCode,
                       amount(a.descPP + a.descCial + a.couponDiscount), true});
    } else {
        result.append({Entry::Discounts, text("document_detail_discounts"), amount(a.descPP + a.descCial)});
    }
    result.append({Entry::Base, text("document_detail_base"), amount(a.total - a.couponDiscount)});
    result.append({Entry::Taxes, text("document_detail_taxes"), amount(a.iva - a.couponTax)});
    // The coupon's discount and its tax both come off. Continuing with tax of 18.9, a final amount
    // of 108.9 and a coupon tax of 2.1, the taxes line shows 16.8 and the total 96.8, which is
    // base plus taxes.
    QString total = amount(a.importeTotal - a.couponDiscount - a.couponTax);
    if (withEuro)
        total += QStringLiteral(" €");
    result.append({Entry::Total, text("docuemnt_detail_total_uppercase") + QStringLiteral(" :"), total});
    return result;
}

} // namespace CartTotalsPanel
