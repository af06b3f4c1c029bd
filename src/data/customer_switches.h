#pragma once

#include "app/app_state.h"
#include "data/data_state.h"

#include <QString>

// Decisions that depend on who is signed in and on the back office's configuration row, taken
// in one place for every screen.

// Where coupons may be offered.
enum class CouponPlace { Anywhere, List, Cart };

// shouldShowCoupons: nobody signed in offers none; otherwise the configuration's
// VisualizacionCupon ("invisible", "list", "cart", "list_and_cart") decides, and when it is
// empty the edition's ShowCupones gives "list" or "invisible". Anywhere is true unless the mode
// is "invisible" (an unknown mode offers coupons anywhere but in neither named place).
bool shouldShowCoupons(const AppState &app, const DataState &data, CouponPlace place = CouponPlace::Anywhere);
// The same rule on a configuration row that is not yet the app's (the package merge decides on
// the row its package brings): `user` is usuario, `showCupones` the edition's ShowCupones.
bool shouldShowCoupons(const QString &user, bool showCupones, const RowRecord &configuration,
                       CouponPlace place = CouponPlace::Anywhere);

// Whether the signed-in customer has agreed prices (its row's Concertados by the flag rule).
bool customerHasAgreedPrices(const AppState &app, const DataState &data);

// updateCatalogoHabitualesSiConcertados: with CatalogoHabitualesSiConcertados on, a customer
// with agreed prices sees only the habitual products (OcultarAccesoCatalogoEntero and
// FiltrarSiemprePorHabituales true); anyone else gets the edition's values back
// (app.savedEditionValues; a rule switched on after the edition loaded saves the values in force
// as it first applies, so that lifting it restores them).
void applyAgreedProductsCatalogue(AppState &app, const DataState &data);
// updateColorHabitualesSiConcertados: the same rule for ColorHabituales (black for them).
void applyAgreedProductsColour(AppState &app, const DataState &data);

// updateExistHighlights: existHighlights is whether a HIGHLIGHTS table exists and has a row.
void updateExistHighlights(AppState &app, DataState &data);
