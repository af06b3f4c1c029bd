/*
 * Turns stored view numbers into view kinds and back, and settles which view can be shown. A
 * chosen number passes through fromStored and preference; the scene then stores the first
 * candidate that isOffered accepts, using setCurrent. The number in the settings is the only
 * state.
 */
#include "screens/catalogue/catalogue_view_kind.h"

#include "app/app_state.h"

namespace CatalogueViews {

std::optional<CatalogueViewKind> fromStored(int stored)
{
    switch (stored) {
    case 1:
        return CatalogueViewKind::List;
    case 2:
        return CatalogueViewKind::Grid;
    case 3:
        return CatalogueViewKind::Replenishment;
    default:
        return std::nullopt;
    }
}

// The enumerators must keep the values 1, 2 and 3 that fromStored reads, or a saved view would
// come back as another.
int toStored(CatalogueViewKind view)
{
    return static_cast<int>(view);
}

std::optional<CatalogueViewKind> current(const AppState &app)
{
    return fromStored(app.settings.tipoCatalogo);
}

void setCurrent(AppState &app, CatalogueViewKind view)
{
    app.settings.tipoCatalogo = toStored(view);
}

bool isOffered(const CatalogueSettings &settings, CatalogueViewKind view)
{
    switch (view) {
    case CatalogueViewKind::List:
        return settings.productListVisible;
    case CatalogueViewKind::Grid:
        return settings.imagesCatalogueVisible;
    case CatalogueViewKind::Replenishment:
        return settings.repositionVisible;
    }
    return false;
}

std::array<CatalogueViewKind, 3> preference(std::optional<CatalogueViewKind> chosen)
{
    using enum CatalogueViewKind;
    // No choice counts as List: a stored 7 becomes nullopt and gives List, Grid, Replenishment.
    switch (chosen.value_or(List)) {
    case Grid:
        return {Grid, List, Replenishment};
    case Replenishment:
        return {Replenishment, List, Grid};
    case List:
        break;
    }
    return {List, Grid, Replenishment};
}

CatalogueViewKind habitualView(const CatalogueSettings &settings)
{
    if (settings.repositionVisible)
        return CatalogueViewKind::Replenishment;
    if (settings.productListVisible)
        return CatalogueViewKind::List;
    if (settings.imagesCatalogueVisible)
        return CatalogueViewKind::Grid;
    // With no view offered the answer is still Replenishment, so callers must not take it as proof
    // that the view is offered.
    return CatalogueViewKind::Replenishment;
}

} // namespace CatalogueViews
