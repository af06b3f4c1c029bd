#pragma once

#include "app/app_state.h"

#include <QString>

#include <functional>

// Loading this edition's configuration into the state, once at start-up, and the list of
// catalogue views that follows from the settings.

// The text of a language key in the current language (the language module's lookup).
using TextLookup = std::function<QString(const QString &key)>;

// Sets every setting to this edition's value and derives what follows from them: the
// registration form text gets double quotes, the delivery information is shown when any
// delivery field is, the catalogue views are built, the values the agreed-products rules
// change are saved, the edition code is stored as the preference "app"/"client", and the
// edition hooks are installed. The language module must be loaded before (for the view
// captions); handing it the offered languages comes after, as the preference is then set.
// The edition's values are those of EditionSettings; deployment values go into them before the
// call, so that what is derived here sees them:
//     EditionSettings edition;
//     SettingsRegistry::applyDeploymentValues(edition, deploymentJson);
//     loadEditionConfiguration(state, engine.preferences(), text, edition);
void loadEditionConfiguration(AppState &state, const Preferences &preferences, const TextLookup &text,
                              EditionSettings edition = {});

// Rebuilds state.catalogueViews from productListVisible, imagesCatalogueVisible and
// repositionVisible, in the order list, image grid, replenishment. Run at load and again
// after the configuration table has hidden views.
void updateCatalogueViews(AppState &state, const TextLookup &text);
