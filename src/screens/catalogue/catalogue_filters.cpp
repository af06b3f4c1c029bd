/*
 * Reads, sets and clears the catalogue's filters, which are split between CatalogueFilters and the
 * shared AppState. The mandatory habitual filter runs through all of it: resetting and applying
 * parameters both put it back instead of switching it off.
 */
#include "screens/catalogue/catalogue_filters.h"

#include "screens/catalogue/catalogue_view_kind.h"

namespace CatalogueFiltering {

bool habitualsMandatory(const AppState &app)
{
    return !app.user.isEmpty() && app.settings.filtrarSiemprePorHabituales;
}

bool isTextActive(const QString &text)
{
    return !text.trimmed().isEmpty() && text != QLatin1String("Buscar") && text != QLatin1String("text");
}

// The stored flag is narrower than the answer: with only the mandatory habitual rule or the hidden
// catalogue in force, isFiltering may be false while the result is true.
bool updateIsFiltering(CatalogueFilters &filters, const AppState &app)
{
    filters.isFiltering = isTextActive(app.searchText) || app.habitualFilter || !app.categoryFilter.isEmpty()
        || filters.anyFlag() || !filters.value.isEmpty();
    return filters.isFiltering || habitualsMandatory(app) || app.settings.ocultarAccesoCatalogoEntero;
}

void resetFilters(CatalogueFilters &filters, AppState &app)
{
    app.searchText.clear();
    app.habitualFilter = habitualsMandatory(app);
    filters.isFiltering = app.habitualFilter;
    app.categoryFilter.clear();
    filters.clearFlags();
    filters.value.clear();
}

// Also refreshes filters.isFiltering. As the two forced cases are excluded, the bar shows exactly
// when that flag is on, in editions that let the user leave the filter.
bool wantsRemoveFilterBar(CatalogueFilters &filters, const AppState &app)
{
    return updateIsFiltering(filters, app) && !app.settings.ocultarAccesoCatalogoEntero && !habitualsMandatory(app);
}

// The flags, the habitual filter and the search text are reset before the kind is looked at, so
// this happens even when the result is false. The category filter is not touched.
bool applyParams(CatalogueFilters &filters, AppState &app, const CatalogueParams &params)
{
    const QString &kind = params.tipofiltro;
    filters.clearFlags();
    app.habitualFilter = habitualsMandatory(app);
    app.searchText.clear();
    if (kind == QLatin1String("categoria")) {
        filters.value.clear(); // the sender has set the category filter itself
    } else if (kind == QLatin1String("favoritos")) {
        filters.favourites = true;
        filters.value = params.valor;
    } else if (kind == QLatin1String("habituales")) {
        app.habitualFilter = true;
        filters.value.clear();
        CatalogueViews::setCurrent(app, CatalogueViews::habitualView(app.settings));
    } else if (kind == QLatin1String("filtroarticulo")) {
        filters.article = true;
        filters.value = params.valor;
    } else if (kind == QLatin1String("filtroetiqueta")) {
        filters.tag = true;
        filters.value = params.valor;
    } else if (kind == QLatin1String("filtroproveedor")) {
        filters.supplier = true;
        filters.value = params.valor;
    } else if (kind == QLatin1String("filtromarca")) {
        filters.brand = true;
        filters.value = params.valor;
    } else if (kind == QLatin1String("buscar")) {
        app.searchText = params.valor;
    } else if (kind == QLatin1String("promociones")) {
        filters.promotions = true;
    } else {
        return false;
    }
    return true;
}

} // namespace CatalogueFiltering
