#pragma once

#include "data/records_catalogue.h"
#include "data/records_coupons.h"
#include "sales/sales_context.h"

#include <QList>
#include <QString>

// The articles the coupon selector offers (SearchValors): for the objective step the articles
// of the coupon's objective details, for the gifts step its gift articles ("RP").
struct CouponCandidate
{
    Article article;
    double preu = 0;                 // the coupon price (CampoLibre1), 0 for none
    double CANTIDAD = 0;             // the step's target
    bool seleccionado = false;       // the coupon has a working row of the step's kind for it
    double CantidadSeleccionada = 0; // objective step: the article's chosen quantity
};

namespace CouponCandidates {

enum class Step { Objective, Gifts };

// The objective step lists, for each detail in order, every article of the catalogue whose
// code ("OP"), family ("OF") or supplier ("OPR") it names (an article named twice comes twice),
// largest chosen quantity first; the gifts step the first article of each "RP" detail.
// Articles that left the catalogue are simply not among them.
QList<CouponCandidate> search(SalesContext &context, const Coupon &coupon, Step step);

// The target of a step as a whole number of units: ValorObjetivo or ValorRegalo; a value that
// is not a finite number above 0 gives 0 (a step that cannot be finished).
double target(const Coupon &coupon, Step step);

// The price a row shows: the coupon price, else the tariff, else the article's price list row.
double shownPrice(SalesContext &context, const CouponCandidate &candidate);

} // namespace CouponCandidates
