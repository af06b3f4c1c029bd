#include "screens/catalogue/catalogue_screens.h"

#include "ui/screen_context.h"

namespace CatalogueScreens {

// No scene of this folder is built yet; screen tests open its names as recording stubs.
void registerScreens(const ScreenContext &)
{
}

} // namespace CatalogueScreens
