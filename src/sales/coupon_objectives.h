#pragma once

#include "data/records_coupons.h"
#include "sales/sales_context.h"

#include <QString>

// Whether a coupon's objective is met by the cart being built, and the objective working rows
// (LINCUPONESTEMP, tipo_linea "O") that pre-fill the article selector.
//
// Objective kinds (TipoObjetivo): "1-1" units of the whole cart, gift lines included; "1-2",
// "1-3", "1-4" units of the non-gift lines of the listed articles ("OP"), families ("OF") or
// suppliers ("OPR"), a line counting once per detail row it matches; "2" the order's total
// before taxes and before the coupon's separate discount; "3" any non-gift purchase.

// GetEstadoObjetivo's result, in the order of its four positions.
struct ObjectiveStatus
{
    bool estado = false;         // the objective is met
    double countObjetivosOK = 0; // current units or amount
    double valorObjetivo = 0;    // the target
    bool quedanUsos = false;     // uses left for this user and over all users
};

namespace CouponObjectives {

// GetEstadoObjetivo. For kind "2" the order totals are recalculated first. A kind outside the
// list is never met and counts 0.
ObjectiveStatus status(SalesContext &context, const Coupon &coupon);

// Uses left: each limit is 0 (none) or above the uses made (missing counts 0).
bool hasUsesLeft(const Coupon &coupon);

// GetAticuloEsObjetivo: whether the article counts for the applied coupon's objective: always
// for "1-1"; for "1-2" to "1-4" when a non-gift cart line of the article matches the objective
// rows; never otherwise, nor without an applied coupon.
bool articleCounts(const SalesContext &context, const QString &article);

// InsertLinesObjetivo: for kinds "1-2" to "1-4", replaces the coupon's "O" working rows by one
// row per matching non-gift cart line (largest quantity first), then reloads the cart lines.
void insertObjectiveRows(SalesContext &context, const Coupon &coupon);

} // namespace CouponObjectives
