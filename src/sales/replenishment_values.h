#pragma once

#include "data/records_catalogue.h"
#include "sales/sales_context.h"

#include <QString>

// What a replenishment row shows of an article, worked out at each draw from the article's
// record and its cart lines: the unit it is sold in now, the step of its plus and minus, its
// prices, and its quantity and amount in the cart.
struct ReplenishmentValues
{
    QString unit;            // the current unit: the line's, else the chosen one, else the article's
    QString unitDescription; // the unit's name in `unidadmedida`
    double step = 1;         // what plus adds and minus takes away
    double unitPrice = 0;
    double priceBeforeDiscount = 0;
    bool withVariants = false;
    double cartQuantity = 0;
    double cartAmount = 0;
    int cartLine = -1; // the article's first counting line, -1 none
    // The price per base unit the settings ask to show instead (mostrarPrecioUnidadBase,
    // mostrarStrUMPrecioTarifa), with the name of its unit; no name when neither is set.
    double basePrice = 0;
    QString baseUnitName;
    // mostrarEquivalenciaUMReposicion: the current unit's content in the base unit, 0 none.
    double equivalence = 0;
    QString equivalenceUnit;
};

namespace Replenishment {

// The values of the row; the cart is read only for a signed-in user.
ReplenishmentValues valuesFor(SalesContext &context, const Article &article);

// The quantity the row's step leads to: up adds the step, down takes it away but stops at 0.
double steppedQuantity(double quantity, double step, bool up);

} // namespace Replenishment
