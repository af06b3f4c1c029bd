#include "sales/order_totals.h"

#include "sales/cart_line_store.h"
#include "sales/line_pricing.h"
#include "sales/line_recalculation.h"
#include "sales/sales_numbers.h"
#include "sales/taxes_shipping.h"

namespace {

struct LineSums
{
    double importe = 0;
    double earlyPayment = 0;
    double commercial = 0;
    double quantity = 0;
    QList<TaxGroup> tax1Groups;
    QList<TaxGroup> tax2Groups;
};

LineSums sumLines(const QList<CartLine> &lines)
{
    LineSums sums;
    for (const CartLine &line : lines) {
        if (line.Cantidad == 0)
            continue;
        sums.importe += line.Importe;
        sums.earlyPayment += line.Importe_DtoPP;
        sums.commercial += line.importe_dtocom;
        sums.quantity += line.Cantidad;
        // A line without tax 1 adds to no tax total, not even with its tax 2.
        if (line.Tpc_impost1 > 0)
            addToTaxGroups(sums.tax1Groups, sums.tax2Groups, line.Tpc_impost1, line.Tpc_impost2, line.Importe_impost1,
                           line.Importe_impost2);
    }
    return sums;
}

double roundedGroupsTotal(const QList<TaxGroup> &groups)
{
    double total = 0;
    for (const TaxGroup &group : groups)
        total += SalesNumbers::roundedAmount(group.imp);
    return total;
}

// Sets the header's commercial discount; true when it changed, and so every line must be
// recalculated with it.
bool commercialDiscountChanged(SalesContext &context, double importeSum)
{
    CartHeader &header = context.data.cartHeader;
    const double customerDiscount = customerCommercialDiscount(context);
    const OrderingSettings &settings = context.app.settings;
    if (!(settings.descuentoAplicado > 0)) {
        header.TPC_descCIAL = customerDiscount;
        return false;
    }
    const double previous = header.TPC_descCIAL;
    header.TPC_descCIAL =
        settings.importeParaDescuento <= importeSum ? settings.descuentoAplicado + customerDiscount : customerDiscount;
    return header.TPC_descCIAL != previous;
}

// Every line again with the new commercial discount, without repricing, each row rewritten.
// Recalculating a line would compute the totals each time; those totals find the discount
// unchanged (a line's Importe does not depend on it) and the last of them is the one that
// stands, so they are computed once, after every line.
void recalculateEveryLine(SalesContext &context)
{
    CartLineStore::RowRewriteBatch rewrites(context);
    for (CartLine &line : context.data.cartLines) {
        recomputeLine(context, line, Repricing::Keep);
        CartLineStore::updateLine(context, line);
    }
}

void writeHeader(SalesContext &context, const LineSums &sums)
{
    DataState &data = context.data;
    const double tax1 = roundedGroupsTotal(sums.tax1Groups);
    const double tax2 = roundedGroupsTotal(sums.tax2Groups);
    CartHeader &header = data.cartHeader;
    header.total = SalesNumbers::roundedAmount(sums.importe - sums.earlyPayment - sums.commercial);
    header.base = SalesNumbers::roundedAmount(sums.importe);
    header.Importe_Impost1 = SalesNumbers::roundedAmount(tax1);
    header.Importe_Impost2 = SalesNumbers::roundedAmount(tax2);
    header.total_descPP = SalesNumbers::roundedAmount(sums.earlyPayment);
    header.total_descCIAL = SalesNumbers::roundedAmount(sums.commercial);
    header.total_iva = SalesNumbers::roundedAmount(tax1 + tax2);
    // The sum of the rounded base and taxes, not the rounded sum of the unrounded ones: the
    // total the customer reads is the sum of the rows shown above it.
    header.Importe_total = SalesNumbers::roundedAmount(header.total + header.total_iva);
    header.totuds = SalesNumbers::roundedAmount(sums.quantity);
    header.cost = 0;
    header.TPC_ecoterm = 0;
    header.total_ivainclos = 0;
    header.TPC_descPP = data.earlyPaymentDiscountPercent;

    data.shippingCharges.aplica = shippingChargeApplies(context.app.settings, header, data.shippingCharges);
    if (data.shippingCharges.aplica) {
        header.Importe_total = SalesNumbers::roundedAmount(header.Importe_total
                                                           + SalesNumbers::roundedAmount(data.shippingCharges.importe));
        header.importe_portes = data.shippingCharges.importe;
    } else {
        header.importe_portes = 0;
    }
}

} // namespace

void recalculateTotals(SalesContext &context)
{
    const LineSums sums = sumLines(context.data.cartLines);
    if (commercialDiscountChanged(context, sums.importe)) {
        recalculateEveryLine(context);
        writeHeader(context, sumLines(context.data.cartLines));
        return;
    }
    writeHeader(context, sums);
}

void connectOrderTotals(SalesContext &context)
{
    context.data.hooks.recalculateTotals = [&context] { recalculateTotals(context); };
}
