#pragma once

#include <array>
#include <optional>

struct AppState;
struct CatalogueSettings;

// The catalogue's three ways of showing its articles. The edition's settings, the list of views
// the edition offers and the view chooser's answer carry a view as its number (tipoCatalogo 1,
// 2 or 3); the catalogue turns the number into a kind as it reads it and back as it stores it.
enum class CatalogueViewKind { List = 1, Grid = 2, Replenishment = 3 };

namespace CatalogueViews {

// The view a stored number stands for; none for a number that names no view (its article rows
// then show nothing, and it is laid out as the list).
std::optional<CatalogueViewKind> fromStored(int stored);
int toStored(CatalogueViewKind view);

// The view the catalogue shows now (settings.tipoCatalogo), and its change.
std::optional<CatalogueViewKind> current(const AppState &app);
void setCurrent(AppState &app, CatalogueViewKind view);

// Whether the edition offers `view`.
bool isOffered(const CatalogueSettings &settings, CatalogueViewKind view);

// The views in the order they are tried for a chosen one: the chosen one first, then the
// others (the list first when the choice names no view).
std::array<CatalogueViewKind, 3> preference(std::optional<CatalogueViewKind> chosen);

// The view the habitual products open in: replenishment when offered, else the list, else the
// image grid, else replenishment anyway.
CatalogueViewKind habitualView(const CatalogueSettings &settings);

} // namespace CatalogueViews
