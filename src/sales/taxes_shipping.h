#pragma once

#include "app/edition_settings_ordering.h"
#include "data/records_cart.h"
#include "data/records_delivery.h"

#include <QList>

// Tax groups and the shipping charge, applied by the order totals on every recalculation.

// One tax rate of the order and the lines' tax amounts at that rate, added up, so each rate's
// total is rounded once.
struct TaxGroup
{
    double tpc = 0;
    double imp = 0;
};

// ColocaImpostos: adds the tax 1 amount to the tax-1 group of its exact percentage and the
// tax 2 amount likewise, appending a group for a percentage not seen yet (groups keep the order
// in which their percentages first appeared).
void addToTaxGroups(QList<TaxGroup> &tax1Groups, QList<TaxGroup> &tax2Groups, double tax1Percent, double tax2Percent,
                    double tax1Amount, double tax2Amount);

// BoolGastosEnvio: with shipping charges on (pagoPortesAgencia) and an order amount above 0,
// whether the amount with taxes stays below the free-shipping limit. A limit of 0 charges no one.
bool shippingChargeApplies(const OrderingSettings &settings, const CartHeader &header, const ShippingCharges &charges);
