#pragma once

#include "app/app_state.h"
#include "modules/scene_params/catalogue_params.h"

#include <QString>

// The catalogue's own filters (beside the shared ones of AppState: the category, the habitual
// filter, the search text and the stock switches) and the rules that read and clear them.
struct CatalogueFilters
{
    bool favourites = false; // filtreFavorit
    bool article = false;    // filtreProducte
    bool supplier = false;   // filtreProveidor
    bool brand = false;      // filtreMarca
    bool tag = false;        // filtreEtiqueta
    bool promotions = false; // filtrePromocions
    QString value;           // valorFiltre: the value the article, supplier, brand or tag filter compares
    bool isFiltering = false;

    bool anyFlag() const { return favourites || article || supplier || brand || tag || promotions; }
    void clearFlags() { favourites = article = supplier = brand = tag = promotions = false; }
};

namespace CatalogueFiltering {

// The habitual filter cannot be left: a signed-in user and an edition that always filters by
// habitual products.
bool habitualsMandatory(const AppState &app);

// A search text filters unless it is empty, blank, the placeholder "Buscar" or "text" (which the
// search drops), so no remove-filter bar stands for a filter that filters nothing.
bool isTextActive(const QString &text);

// getIsFiltering: notes in `filters` whether any filter is on, and answers whether the
// catalogue counts as filtered (also when the habitual filter is mandatory or the whole
// catalogue is hidden).
bool updateIsFiltering(CatalogueFilters &filters, const AppState &app);

// resetFilters: every filter off but the mandatory habitual one; the stock switches stay.
void resetFilters(CatalogueFilters &filters, AppState &app);

// Whether the remove-filter bar belongs on screen.
bool wantsRemoveFilterBar(CatalogueFilters &filters, const AppState &app);

// The entry parameters' filters. True when `tipofiltro` named a filter (the caller then
// searches and fills the list); false without one. "habituales" also picks the view.
bool applyParams(CatalogueFilters &filters, AppState &app, const CatalogueParams &params);

} // namespace CatalogueFiltering
