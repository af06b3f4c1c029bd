/*
 * Installs an edition's settings in the state and derives the dependent values from them. The
 * settings are moved in first, and every later step reads them from the state. The view list can
 * be rebuilt alone, since it depends on nothing but the three visibility switches and the text
 * lookup.
 */
#include "app/edition_configuration.h"

#include "engine/platform/preferences.h"

void updateCatalogueViews(AppState &state, const TextLookup &text)
{
    const EditionSettings &settings = state.settings;
    // Starting from empty lets a second run drop hidden views without doubling the others.
    state.catalogueViews.clear();
    if (settings.productListVisible)
        state.catalogueViews.append({1, text(QStringLiteral("nav_catalog_type_list"))});
    if (settings.imagesCatalogueVisible)
        state.catalogueViews.append({2, text(QStringLiteral("nav_catalog_type_image"))});
    if (settings.repositionVisible)
        state.catalogueViews.append({3, text(QStringLiteral("nav_catalog_type_replenishment"))});
}

void loadEditionConfiguration(AppState &state, const Preferences &preferences, const TextLookup &text,
                              EditionSettings edition)
{
    state.settings = std::move(edition);
    EditionSettings &settings = state.settings;

    // The edition writes the form description with single quotes so it reads well in a
    // table; JSON wants double ones.
    settings.regExtraFields.replace(QLatin1Char('\''), QLatin1Char('"'));

    // This only ever switches the information on; with all three fields off, the edition's own
    // value stands.
    if (settings.visualizarFechaEntrega || settings.visualizarDirEntrega || settings.visualizarObservaciones)
        settings.mostrarInfoPedidoEntrega = true;

    updateCatalogueViews(state, text);

    // Reset first, so a value saved by an earlier load does not survive when its rule is now off.
    // The two rules are independent, and either may leave its part empty.
    state.savedEditionValues = {};
    if (settings.catalogoHabitualesSiConcertados) {
        state.savedEditionValues.ocultarAccesoCatalogoEntero = settings.ocultarAccesoCatalogoEntero;
        state.savedEditionValues.filtrarSiemprePorHabituales = settings.filtrarSiemprePorHabituales;
    }
    if (settings.colorHabitualesSiConcertados)
        state.savedEditionValues.colorHabituales = settings.colorHabituales;

    preferences.setValue(QStringLiteral("app"), QStringLiteral("client"), settings.codicClient);

    state.hooks = thisEditionHooks();
}
