/*
 * Adds up tax amounts per percentage in lists the caller owns, and compares an order's taxed total
 * with the shipping limit.
 */
#include "sales/taxes_shipping.h"

namespace {

void addToGroups(QList<TaxGroup> &groups, double percent, double amount)
{
    for (TaxGroup &group : groups) {
        if (group.tpc == percent) {
            group.imp += amount;
            return;
        }
    }
    groups.append({percent, amount});
}

} // namespace

void addToTaxGroups(QList<TaxGroup> &tax1Groups, QList<TaxGroup> &tax2Groups, double tax1Percent, double tax2Percent,
                    double tax1Amount, double tax2Amount)
{
    addToGroups(tax1Groups, tax1Percent, tax1Amount);
    addToGroups(tax2Groups, tax2Percent, tax2Amount);
}

bool shippingChargeApplies(const OrderingSettings &settings, const CartHeader &header, const ShippingCharges &charges)
{
    if (!settings.pagoPortesAgencia || !(header.total > 0))
        return false;
    // The limit itself is already free: with a limit of 60, 50 plus 10 of tax is not charged,
    // while 49 plus 10 is.
    return header.total + header.total_iva < charges.importe_limite;
}
