#include "screens/account/account_screens.h"

#include "ui/screen_context.h"

namespace AccountScreens {

// No scene of this folder is built yet; screen tests open its names as recording stubs.
void registerScreens(const ScreenContext &)
{
}

} // namespace AccountScreens
